#include "ui/ReportView.h"

#include "ui/ReportList.h"

#include <QContextMenuEvent>
#include <QHeaderView>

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
    for (int column = 0; column < list->columnCount(); ++column) {
        const int width = list->columnWidth(column);
        header()->setSectionHidden(column, width <= 0);
        if (width > 0)
            header()->resizeSection(column, width);
    }
}
