#include "ui/ReportView.h"

#include "ui/ReportList.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Rows measured for a column besides the longest text; enough to find the usual width.
constexpr int kSampledRows = 200;
// Room around a cell's text: the item margins of the style on both sides.
constexpr int kCellPadding = 12;

// Every row is as high as a line of text or a check box, whichever is higher. The
// view takes one row's height for all (uniform heights keep long lists fast), and
// that must not depend on which row happens to come first.
class RowHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QStyle* style = option.widget ? option.widget->style() : nullptr;
        const int indicator = style ? style->pixelMetric(QStyle::PM_IndicatorHeight) : 0;
        const int line = std::max(option.fontMetrics.height(), indicator) + 4;
        size.setHeight(std::max(size.height(), line));
        return size;
    }
};

} // namespace

ReportView::ReportView(QWidget* parent)
    : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    connect(header(), &QHeaderView::sectionClicked, this, &ReportView::headerClicked);
    setItemDelegate(new RowHeightDelegate(this));
}

void ReportView::setModel(QAbstractItemModel* model) {
    QTreeView::setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::columnsInserted, this, &ReportView::applyColumnWidths);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &ReportView::applyColumnWidths);
    connect(model, &QAbstractItemModel::modelReset, this, &ReportView::applyColumnWidths);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &ReportView::applyColumnWidths);
    applyColumnWidths();
}

int ReportView::currentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void ReportView::fitColumnsToContent() {
    auto* list = qobject_cast<ReportList*>(model());
    if (!list)
        return;
    const QFontMetrics cellMetrics(font());
    const QFontMetrics titleMetrics(header()->font());
    const int rows = list->rowCount();
    const int step = std::max(1, rows / kSampledRows);
    const int checkBox =
        list->isCheckable() ? style()->pixelMetric(QStyle::PM_IndicatorWidth) + kCellPadding : 0;
    for (int column = 0; column < list->columnCount(); ++column) {
        if (list->columnWidth(column) <= 0)
            continue;
        int width = titleMetrics.horizontalAdvance(list->columnTitle(column));
        QString longest;
        for (int row = 0; row < rows; ++row) {
            const QString cell = list->cell(row, column);
            if (cell.size() > longest.size())
                longest = cell;
            if (row % step == 0)
                width = std::max(width, cellMetrics.horizontalAdvance(cell));
        }
        width = std::max(width, cellMetrics.horizontalAdvance(longest));
        list->setColumnWidth(column, width + kCellPadding + (column == 0 ? checkBox : 0));
    }
}

void ReportView::setFillsWidth(bool fill) {
    fills = fill;
    applyColumnWidths();
}

void ReportView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    if (fills)
        applyColumnWidths();
}

void ReportView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    emit rowRightClicked(index.row());
    event->accept();
}

void ReportView::applyColumnWidths() {
    const auto* list = qobject_cast<const ReportList*>(model());
    if (!list)
        return;
    double listWidth = 0;
    for (int column = 0; column < list->columnCount(); ++column)
        listWidth += std::max(0, list->columnWidth(column));
    const double scale = fills && listWidth > 0 ? viewport()->width() / listWidth : 1.0;
    for (int column = 0; column < list->columnCount(); ++column) {
        const int width = list->columnWidth(column);
        header()->setSectionHidden(column, width <= 0);
        if (width > 0)
            header()->resizeSection(
                column, std::max(int(width * scale), header()->sectionSizeHint(column)));
    }
}
