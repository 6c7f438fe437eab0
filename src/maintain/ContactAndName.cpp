#include "maintain/ContactAndName.h"

#include "db/Catalogue.h"
#include "db/Connection.h"
#include "db/TemplateLayout.h"
#include "db/TemplateStatements.h"
#include "maintain/CellUpdates.h"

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
    const QString key = statements::foldAsciiCase(newName);
    for (const QString& name : catalogue::templateNames(databasePath))
        if (name != oldName && statements::foldAsciiCase(name) == key)
            return NameCheck::Taken;
    return NameCheck::Acceptable;
}

bool renameTemplate(const QString& databasePath, const QString& oldName, const QString& newName) {
    if (newName == oldName)
        return catalogue::templateNames(databasePath).contains(oldName);
    const Connection connection(databasePath);
    return statements::execute(connection, statements::renameTable(oldName, newName));
}
