/*
 * A table model whose rows either own their texts or, after showSourceRows, are sourced. A sourced
 * row holds only a key and reads every cell from the shared RowSource through cellOf and cellsOf.
 * Steps that edit a row's cells, its item value or the set of columns first call ownCells, which
 * copies the source's texts into the row, so an edit never reaches the shared source. Changes
 * reach attached views through begin/end pairs, dataChanged or resets. clear, clearRows and
 * setContents also release the source.
 */
#include "ui/ReportList.h"

ReportList::ReportList(QObject* parent)
    : QAbstractTableModel(parent) {}

int ReportList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows.size());
}

int ReportList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns.size());
}

QVariant ReportList::data(const QModelIndex& index, int role) const {
    // Out-of-range rows or columns give an empty QVariant. So does every role except display and
    // tooltip, and except the check state for column 0 of a checkable list.
    if (!index.isValid() || !validRow(index.row()) || index.column() >= columns.size())
        return {};
    const Row& row = rows[index.row()];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return cellOf(row, index.column());
    if (role == Qt::CheckStateRole && checkable && index.column() == 0)
        return row.checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

QVariant ReportList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columns[section].title;
    return {};
}

void ReportList::setCheckable(bool value) {
    beginResetModel();
    checkable = value;
    endResetModel();
}

void ReportList::insertColumnAt(int position, const QString& title, int width) {
    // Out-of-range positions are clamped: -3 inserts at the front, and any position past the end
    // appends.
    position = std::clamp(position, 0, int(columns.size()));
    beginInsertColumns({}, position, position);
    columns.insert(position, ReportColumn{title, width});
    for (Row& row : rows) {
        ownCells(row);
        row.cells.insert(position, QString());
    }
    endInsertColumns();
}

void ReportList::appendColumn(const QString& title, int width) {
    insertColumnAt(int(columns.size()), title, width);
}

void ReportList::removeColumnAt(int position) {
    if (position < 0 || position >= columns.size())
        return;
    beginRemoveColumns({}, position, position);
    // Rows take their own cells while columns still has its full count, so a sourced row copies
    // every cell and then loses the one at position.
    for (Row& row : rows) {
        ownCells(row);
        row.cells.removeAt(position);
    }
    columns.removeAt(position);
    endRemoveColumns();
}

QString ReportList::columnTitle(int column) const {
    return column >= 0 && column < columns.size() ? columns[column].title : QString();
}

QStringList ReportList::columnTitles() const {
    QStringList titles;
    for (const ReportColumn& column : columns)
        titles << column.title;
    return titles;
}

int ReportList::columnWidth(int column) const {
    return column >= 0 && column < columns.size() ? columns[column].width : 0;
}

void ReportList::setColumnWidth(int column, int width) {
    if (column < 0 || column >= columns.size())
        return;
    columns[column].width = width;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ReportList::clear() {
    beginResetModel();
    rows.clear();
    // The source is dropped together with the rows, which releases the list's share of it.
    source.reset();
    columns.clear();
    endResetModel();
}

ReportList::Row ReportList::fitted(const QStringList& cells, qint64 itemValue) const {
    // Cells are cut or padded to the column count: with 3 columns, {"a"} becomes {"a","",""} and
    // {"a","b","c","d"} becomes {"a","b","c"}.
    Row row{cells.size() == columns.size() ? cells : cells.mid(0, columns.size()), itemValue,
            false};
    while (row.cells.size() < columns.size())
        row.cells << QString();
    return row;
}

void ReportList::setColumns(const QList<ReportColumn>& newColumns) {
    setContents(newColumns, {});
}

void ReportList::setContents(const QList<ReportColumn>& newColumns,
                             const QList<QStringList>& newRows, const QList<qint64>& itemValues) {
    beginResetModel();
    columns = newColumns;
    rows.clear();
    source.reset();
    rows.reserve(newRows.size());
    for (qsizetype i = 0; i < newRows.size(); ++i)
        rows.append(fitted(newRows[i], itemValues.value(i)));
    endResetModel();
}

int ReportList::appendRow(const QStringList& cells, qint64 itemValue) {
    const int position = int(rows.size());
    beginInsertRows({}, position, position);
    rows.append(fitted(cells, itemValue));
    endInsertRows();
    return position;
}

void ReportList::appendRows(const QList<QStringList>& added, const QList<qint64>& itemValues) {
    if (added.isEmpty())
        return;
    const int first = int(rows.size());
    beginInsertRows({}, first, first + int(added.size()) - 1);
    rows.reserve(first + added.size());
    for (qsizetype i = 0; i < added.size(); ++i)
        rows.append(fitted(added[i], itemValues.value(i)));
    endInsertRows();
}

void ReportList::showSourceRows(std::shared_ptr<const RowSource> newSource,
                                const QList<qint64>& keys) {
    // Before a new source replaces the one held, rows of the old source copy their texts, so they
    // keep showing them after that source is released.
    if (source != newSource) {
        for (Row& row : rows)
            ownCells(row);
        source = std::move(newSource);
    }
    // With no keys only the source swap happens, and beginInsertRows is never called with an empty
    // range.
    if (keys.isEmpty())
        return;
    const int first = int(rows.size());
    beginInsertRows({}, first, first + int(keys.size()) - 1);
    rows.reserve(first + keys.size());
    for (qint64 key : keys)
        rows.append({{}, key, false, true});
    endInsertRows();
}

QString ReportList::cellOf(const Row& row, int column) const {
    if (!row.sourced)
        return row.cells.value(column);
    // Columns out of range give an empty text without asking the source.
    return column >= 0 && column < columns.size() ? source->cell(row.itemValue, column) : QString();
}

QStringList ReportList::cellsOf(const Row& row) const {
    if (!row.sourced)
        return row.cells;
    QStringList cells;
    cells.reserve(columns.size());
    for (int column = 0; column < columns.size(); ++column)
        cells << source->cell(row.itemValue, column);
    return cells;
}

void ReportList::ownCells(Row& row) const {
    if (!row.sourced)
        return;
    row.cells = cellsOf(row);
    row.sourced = false;
}

void ReportList::removeRowAt(int row) {
    if (!validRow(row))
        return;
    beginRemoveRows({}, row, row);
    rows.removeAt(row);
    endRemoveRows();
}

void ReportList::clearRows() {
    if (rows.isEmpty())
        return;
    beginRemoveRows({}, 0, int(rows.size()) - 1);
    rows.clear();
    source.reset();
    endRemoveRows();
}

QStringList ReportList::rowCells(int row) const {
    return validRow(row) ? cellsOf(rows[row]) : QStringList();
}

QList<QStringList> ReportList::allRows() const {
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const Row& row : rows)
        cells.append(cellsOf(row));
    return cells;
}

QString ReportList::cell(int row, int column) const {
    return validRow(row) ? cellOf(rows[row], column) : QString();
}

void ReportList::setCell(int row, int column, const QString& text) {
    if (!validRow(row) || column < 0 || column >= columns.size())
        return;
    // A sourced row has an empty cells list, so it must own its cells before one of them is
    // written by index.
    ownCells(rows[row]);
    rows[row].cells[column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

qint64 ReportList::itemValue(int row) const {
    return validRow(row) ? rows[row].itemValue : 0;
}

// No dataChanged is emitted, because data never shows the item value.
void ReportList::setItemValue(int row, qint64 value) {
    if (!validRow(row))
        return;
    // A row of the source is known by its item value.
    ownCells(rows[row]);
    rows[row].itemValue = value;
}

bool ReportList::isChecked(int row) const {
    return validRow(row) && rows[row].checked;
}

void ReportList::setChecked(int row, bool checked) {
    if (!validRow(row))
        return;
    rows[row].checked = checked;
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
}

void ReportList::setColumnText(int column, const QString& text) {
    // An empty list returns early, since index(rows - 1) would be invalid and the dataChanged
    // range would mean nothing.
    if (column < 0 || column >= columns.size() || rows.isEmpty())
        return;
    for (Row& row : rows) {
        ownCells(row);
        row.cells[column] = text;
    }
    emit dataChanged(index(0, column), index(int(rows.size()) - 1, column), {Qt::DisplayRole});
}

void ReportList::clearChecks() {
    // Only rows that were checked are notified, each with its own dataChanged.
    for (int row = 0; row < rows.size(); ++row)
        if (rows[row].checked)
            setChecked(row, false);
}

void ReportList::reorderRows(const QList<int>& order) {
    // An order of the wrong length is ignored; otherwise the rows are rebuilt in one reset rather
    // than moved one by one.
    if (order.size() != rows.size())
        return;
    QList<Row> reordered;
    reordered.reserve(rows.size());
    for (int from : order)
        reordered.append(rows.value(from));
    beginResetModel();
    rows = std::move(reordered);
    endResetModel();
}
