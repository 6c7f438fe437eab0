#include "app/ProgramFiles.h"

#include <QDir>

namespace programfiles {

namespace {

const QString kHelpPage = QStringLiteral("help.html");

// The installed folders relative to the bin folder, from the install rules.
const QString kModuleDirFromBin = QStringLiteral(KUAIDI_MODULE_DIR_FROM_BIN);
const QString kShareDirFromBin = QStringLiteral(KUAIDI_SHARE_DIR_FROM_BIN);

// The folder of one kind of the program's files: its installed folder for an
// installed copy, else the program's own folder.
QString folderOf(const QString& programFolder, const QString& installedFolder) {
    const QDir folder(programFolder);
    return isInstalled(programFolder) ? QDir::cleanPath(folder.filePath(installedFolder))
                                      : folder.path();
}

} // namespace

bool isInstalled(const QString& programFolder) {
    return QDir(programFolder).exists(kShareDirFromBin);
}

QString moduleFolder(const QString& programFolder) {
    return folderOf(programFolder, kModuleDirFromBin);
}

QString helpPage(const QString& programFolder) {
    return QDir(folderOf(programFolder, kShareDirFromBin)).filePath(kHelpPage);
}

} // namespace programfiles
