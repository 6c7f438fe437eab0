#include "app/DataLocation.h"

#include "app/ProgramFiles.h"
#include "core/DatabaseLocation.h"
#include "core/TemplateStore.h"

#include <QDir>
#include <QFileInfo>

QString defaultDatabasePath(const QString& programFolder) {
    // An installed copy run by root could write into its own bin folder; the
    // seller's data belongs in the user's folder all the same.
    if (!programfiles::isInstalled(programFolder) && QFileInfo(programFolder).isWritable())
        return QDir(programFolder).filePath(TemplateStore::kDefaultFileName);
    const QString dataFolder = location::userDataFolder();
    QDir().mkpath(dataFolder);
    return QDir(dataFolder).filePath(TemplateStore::kDefaultFileName);
}
