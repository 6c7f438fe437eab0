#include "ui/ReportView.h"

#include "ui/ReportList.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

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

QList<int> fittedWidths(int room, const QList<int>& least, const QList<double>& wanted,
                        const QList<double>& shares) {
    double wantedTotal = 0;
    double shareTotal = 0;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        wantedTotal += wanted[i];
        shareTotal += shares[i];
    }
    QList<int> widths;
    if (wantedTotal <= room) {
        // Every text fits: the room left over goes by the shares.
        for (qsizetype i = 0; i < wanted.size(); ++i)
            widths << int(wanted[i] +
                          (shareTotal > 0 ? (room - wantedTotal) * shares[i] / shareTotal : 0));
        return widths;
    }
    // Too little room: each column gives up the same part of what it wants, down to
    // its title. The columns held at their title are found first.
    QList<bool> atLeast(wanted.size(), false);
    double scale = 0;
    for (bool changed = true; changed;) {
        changed = false;
        double fixed = 0;
        double scalable = 0;
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            if (atLeast[i])
                fixed += least[i];
            else
                scalable += wanted[i];
        }
        scale = scalable > 0 ? std::max(0.0, (room - fixed) / scalable) : 0;
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            if (!atLeast[i] && wanted[i] * scale < least[i]) {
                atLeast[i] = true;
                changed = true;
            }
        }
    }
    for (qsizetype i = 0; i < wanted.size(); ++i)
        widths << (atLeast[i] ? least[i] : int(wanted[i] * scale));
    return widths;
}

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
    // The texts are measured again after a change of the list, not at every resize.
    const auto remeasure = [this] {
        measuredWidths.clear();
        applyColumnWidths();
    };
    const auto remeasureLater = [this] {
        measuredWidths.clear();
        scheduleColumnWidths();
    };
    connect(model, &QAbstractItemModel::columnsInserted, this, remeasure);
    connect(model, &QAbstractItemModel::columnsRemoved, this, remeasure);
    connect(model, &QAbstractItemModel::modelReset, this, remeasure);
    connect(model, &QAbstractItemModel::headerDataChanged, this, remeasure);
    connect(model, &QAbstractItemModel::rowsInserted, this, remeasureLater);
    connect(model, &QAbstractItemModel::rowsRemoved, this, remeasureLater);
    connect(model, &QAbstractItemModel::dataChanged, this, remeasureLater);
    remeasure();
}

int ReportView::currentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

int ReportView::contentWidth(const ReportList& list, int column) const {
    const QFontMetrics cellMetrics(font());
    const QFontMetrics titleMetrics(header()->font());
    const int rows = list.rowCount();
    const int step = std::max(1, rows / kSampledRows);
    const int checkBox =
        list.isCheckable() ? style()->pixelMetric(QStyle::PM_IndicatorWidth) + kCellPadding : 0;
    int width = titleMetrics.horizontalAdvance(list.columnTitle(column));
    QString longest;
    for (int row = 0; row < rows; ++row) {
        const QString cell = list.cell(row, column);
        if (cell.size() > longest.size())
            longest = cell;
        if (row % step == 0)
            width = std::max(width, cellMetrics.horizontalAdvance(cell));
    }
    width = std::max(width, cellMetrics.horizontalAdvance(longest));
    return width + kCellPadding + (column == 0 ? checkBox : 0);
}

void ReportView::fitColumnsToContent() {
    auto* list = qobject_cast<ReportList*>(model());
    if (!list)
        return;
    for (int column = 0; column < list->columnCount(); ++column)
        if (list->columnWidth(column) > 0)
            list->setColumnWidth(column, contentWidth(*list, column));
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
    widthsPending = false;
    const auto* list = qobject_cast<const ReportList*>(model());
    if (!list)
        return;
    QList<int> shown;
    for (int column = 0; column < list->columnCount(); ++column) {
        header()->setSectionHidden(column, list->columnWidth(column) <= 0);
        if (list->columnWidth(column) > 0)
            shown << column;
    }
    if (!fills) {
        for (int column : shown)
            header()->resizeSection(
                column, std::max(list->columnWidth(column), header()->sectionSizeHint(column)));
        return;
    }
    QList<int> least;
    QList<double> shares;
    const bool measured = measuredWidths.size() == shown.size();
    for (int column : shown) {
        least << header()->sectionSizeHint(column);
        shares << list->columnWidth(column);
        if (!measured)
            measuredWidths << std::max(least.last(), contentWidth(*list, column));
    }
    const QList<int> widths = fittedWidths(viewport()->width(), least, measuredWidths, shares);
    for (qsizetype i = 0; i < shown.size(); ++i)
        header()->resizeSection(shown[i], widths[i]);
}

void ReportView::scheduleColumnWidths() {
    // Rows come one at a time or by the thousand: the widths are measured once after.
    if (!fills || std::exchange(widthsPending, true))
        return;
    QMetaObject::invokeMethod(this, &ReportView::applyColumnWidths, Qt::QueuedConnection);
}
