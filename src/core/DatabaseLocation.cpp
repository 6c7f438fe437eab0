#include "core/DatabaseLocation.h"

#include <QFileInfo>
#include <QUrl>

namespace location {

bool isServer(const QString& location) {
    return location.startsWith(QLatin1String("postgresql://")) ||
           location.startsWith(QLatin1String("postgres://"));
}

QString shown(const QString& location) {
    if (!isServer(location))
        return QFileInfo(location).absoluteFilePath();
    QUrl url(location);
    url.setPassword({});
    return url.toString();
}

} // namespace location
