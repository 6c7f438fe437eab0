#include "maintain/ContactAndName.h"

#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"
#include "core/TemplateStore.h"
#include "maintain/CellUpdates.h"

void updateContactForRow(const TemplateStore& store, const QString& table, ReportList& list,
                         std::optional<qint64> rowId, const QString& contact) {
    updateRowCells(store, table, list, rowId, {layout::kContact}, {contact});
}

void updateContactForAllRows(const TemplateStore& store, const QString& table, ReportList& list,
                             const QString& contact) {
    updateEveryRow(store, table, list, {layout::kContact}, {contact});
}

NameCheck checkNewName(const TemplateStore& store, const QString& oldName, const QString& newName) {
    if (newName.trimmed().isEmpty())
        return NameCheck::Empty;
    const QString key = statements::foldAsciiCase(newName);
    for (const QString& name : store.templateNames())
        if (name != oldName && statements::foldAsciiCase(name) == key)
            return NameCheck::Taken;
    return NameCheck::Acceptable;
}
