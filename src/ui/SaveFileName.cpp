/*
 * Takes the first "*.ending" of a name filter; none gives empty text.
 */
#include "ui/SaveFileName.h"

#include <QRegularExpression>

QString filterSuffix(const QString& nameFilter) {
    static const QRegularExpression firstEnding(QStringLiteral("\\*\\.(\\w+)"));
    return firstEnding.match(nameFilter).captured(1);
}
