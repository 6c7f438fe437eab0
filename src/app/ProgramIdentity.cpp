#include "app/ProgramIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <algorithm>

namespace identity {

namespace {

// Where Qt kept the settings of a program that set no organisation of its own.
const QString kFormerOrganization = QStringLiteral("Unknown Organization");

// Moves the settings file of the former organisation to the place of now, unless
// settings are kept there already; the former folder goes when it is left empty.
void moveFormerSettings() {
    const QString formerFile =
        QSettings(kFormerOrganization, QCoreApplication::applicationName()).fileName();
    const QString currentFile = QSettings().fileName();
    if (!QFileInfo::exists(formerFile) || QFileInfo::exists(currentFile))
        return;
    QDir().mkpath(QFileInfo(currentFile).path());
    if (QFile::rename(formerFile, currentFile))
        QDir().rmdir(QFileInfo(formerFile).path());
}

} // namespace

QString applicationId() {
    return QStringLiteral(KUAIDI_APP_ID);
}

void useProgramIdentity() {
    const QStringList parts = applicationId().split(QLatin1Char('.'));
    QStringList domain = parts.mid(0, parts.size() - 1);
    std::reverse(domain.begin(), domain.end());
    QCoreApplication::setApplicationName(parts.last());
    QCoreApplication::setOrganizationName(parts.at(parts.size() - 2));
    QCoreApplication::setOrganizationDomain(domain.join(QLatin1Char('.')));
    moveFormerSettings();
}

} // namespace identity
