#include "maintain/ContactAndName.h"

#include "db/Catalogue.h"
#include "db/Connection.h"
#include "db/TemplateLayout.h"
#include "db/TemplateStatements.h"
#include "maintain/CellUpdates.h"

namespace {

// SQLite compares table names with the Latin letters folded to lower case.
QString sqliteNameKey(const QString& name) {
    QString key = name;
    for (QChar& c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return key;
}

} // namespace

bool updateContactForRow(const QString& databasePath, const QString& table, ReportList& list,
                         const QString& rowId, const QString& contact) {
    return updateRowCells(databasePath, table, list, rowId, {layout::kContact}, {contact});
}

bool updateContactForAllRows(const QString& databasePath, const QString& table, ReportList& list,
                             const QString& contact) {
    return updateEveryRow(databasePath, table, list, {layout::kContact}, {contact});
}

NameCheck checkNewName(const QString& databasePath, const QString& oldName,
                       const QString& newName) {
    if (newName.trimmed().isEmpty())
        return NameCheck::Empty;
    const QString key = sqliteNameKey(newName);
    for (const QString& name : catalogue::listTemplates(databasePath).value_or(QStringList()))
        if (name != oldName && sqliteNameKey(name) == key)
            return NameCheck::Taken;
    return NameCheck::Acceptable;
}

bool renameTemplate(const QString& databasePath, const QString& oldName, const QString& newName) {
    if (newName == oldName)
        return catalogue::listTemplates(databasePath).value_or(QStringList()).contains(oldName);
    const Connection connection(databasePath);
    return statements::execute(connection, statements::renameTable(oldName, newName));
}
