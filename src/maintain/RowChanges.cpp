/*
 * Adds, rewrites and deletes single template rows, and sets one tier column on every row, each
 * writing the store before the list. Typed prices, tier prices included, pass through readPrices
 * before anything is stored. Empty cells are filled with fixed markers: kNotFilled for editor
 * fields when adding, and kEmptyCell through stored otherwise.
 */
#include "maintain/RowChanges.h"

#include "core/RegionTable.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "maintain/CellUpdates.h"
#include "ui/ReportList.h"

#include <algorithm>

namespace {

// Empty text becomes the empty-cell marker; any other text is kept.
QString stored(const QString& cell) {
    return cell.isEmpty() ? layout::kEmptyCell : cell;
}

// Replaces the editor's prices and fees, its tier prices among them, by the numbers
// they hold (see typedPrices); a box holding anything else throws and changes nothing.
void readPrices(const ReportList& list, EditorFields& fields) {
    QList<QString*> boxes{&fields.firstWeight, &fields.extraWeight, &fields.fee20To30,
                          &fields.fee30To50, &fields.otherFee};
    QList<int> columns{layout::kFirstWeight, layout::kExtraWeight, layout::kFee20To30,
                       layout::kFee30To50, layout::kOtherFee};
    const QList<int> tiers = tierColumns(list);
    // Tiers are resized to the tier count before any pointer into them is taken, so the pointers
    // stay valid; extra typed tiers are dropped, and missing ones read empty.
    fields.tiers.resize(tiers.size());
    for (qsizetype i = 0; i < tiers.size(); ++i) {
        boxes << &fields.tiers[i];
        columns << tiers[i];
    }
    QStringList typed;
    for (const QString* box : boxes)
        typed << *box;
    const QStringList prices = typedPrices(list, columns, typed);
    // Prices are written back only after all of them have passed, so a throw leaves the other
    // boxes as typed.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        *boxes[i] = prices[i];
}

} // namespace

AddResult addRow(const TemplateStore& store, const QString& table, ReportList& list,
                 EditorFields& fields) {
    if (fields.region.isEmpty())
        return AddResult::RegionMissing;
    readPrices(list, fields);
    for (const EditorBinding& binding : kEditorBindings)
        if ((fields.*binding.field).isEmpty())
            fields.*binding.field = layout::kNotFilled;
    for (QString& tier : fields.tiers)
        if (tier.isEmpty())
            tier = layout::kNotFilled;

    QStringList cells(layout::kColumnCount);
    for (const EditorBinding& binding : kEditorBindings)
        cells[binding.column] = fields.*binding.field;
    const std::optional<Region> region = regionFor(fields.region);
    // A region that regionFor does not know still gets a row, with the unknown-region marker as
    // its province.
    cells[layout::kProvince] = region ? region->province : layout::kUnknownRegion;
    // Every layout cell still empty, meaning those no binding covers, becomes the empty-cell
    // marker.
    std::transform(cells.begin(), cells.end(), cells.begin(), stored);
    const QList<int> tiers = tierColumns(list);
    cells << fields.tiers;

    const StoredRow row = store.appendRow(table, cells, storedColumnNames(list, tiers));
    // The list holds the table's columns: the tier prices go under their titles.
    QStringList listCells = row.cells.mid(0, layout::kColumnCount);
    // For example, with 41 layout columns and tiers at list columns 41 and 42, listCells grows to
    // 43 and takes row.cells[41] and row.cells[42] there.
    listCells.resize(std::max(list.columnCount(), layout::kColumnCount));
    for (qsizetype i = 0; i < tiers.size(); ++i)
        listCells[tiers[i]] = row.cells[layout::kColumnCount + i];
    list.appendRow(listCells, row.rowId);
    return AddResult::Added;
}

void modifyRow(const TemplateStore& store, const QString& table, ReportList& list,
               std::optional<qint64> rowId, const EditorFields& typed) {
    QStringList cells = list.rowCells(heldRow(list, rowId, texts::kChangeFailed));
    EditorFields fields = typed;
    readPrices(list, fields);
    // A list row narrower than the layout is widened so that the binding columns can be written.
    cells.resize(std::max<qsizetype>(cells.size(), layout::kColumnCount));
    for (const EditorBinding& binding : kEditorBindings)
        cells[binding.column] = fields.*binding.field;
    QList<int> columns;
    QStringList values;
    const int last = layout::kColumnCount - 1;
    for (int column = layout::kId + 1; column <= last; ++column) {
        columns << column;
        // The last layout column is written as it stands, even when it is empty.
        values << (column == last ? cells[column] : stored(cells[column]));
    }
    const QList<int> tiers = tierColumns(list);
    for (qsizetype i = 0; i < tiers.size(); ++i) {
        columns << tiers[i];
        values << stored(fields.tiers[i]);
    }
    updateRowCells(store, table, list, rowId, columns, values);
}

void updateTierForAllRows(const TemplateStore& store, const QString& table, ReportList& list,
                          int column, const QString& price) {
    updateEveryRow(store, table, list, {column}, typedPrices(list, {column}, {price}));
}

void deleteRow(const TemplateStore& store, const QString& table, ReportList& list,
               std::optional<qint64> rowId) {
    const int row = heldRow(list, rowId, texts::kDeleteFailed);
    store.deleteRow(table, *rowId);
    list.removeRowAt(row);
}
