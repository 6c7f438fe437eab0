/*
 * Writes contact details through the CellUpdates helpers, to the held row or to every row, and
 * checks a rename against the template names the store lists.
 */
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
    const QString name = storedTemplateName(newName);
    if (name.isEmpty())
        return NameCheck::Empty;
    const QStringList names = store.templateNames();
    // A vanished old name is reported before any clash, so a template gone from the store is never
    // reported as Taken.
    if (!names.contains(oldName))
        return NameCheck::Gone;
    const QString key = statements::foldAsciiCase(name);
    // The old name itself is skipped, so renaming "abc" to "ABC" is Acceptable.
    for (const QString& other : names)
        if (other != oldName && statements::foldAsciiCase(other) == key)
            return NameCheck::Taken;
    return NameCheck::Acceptable;
}
