#pragma once

#include <QTreeView>

class ReportList;

// A report-style list view over a ReportList: column widths come from the list
// (width 0 hides a column), a right-click selects the row under the pointer and
// reports it, a header click reports the column.
class ReportView : public QTreeView {
    Q_OBJECT

public:
    explicit ReportView(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    // The row of the current index, or -1.
    int currentRow() const;
    // Makes each shown column of the list wide enough for its title and its texts.
    // The longest text of each column and an even sample of rows are measured, so a
    // list of thousands of rows is fitted at once.
    void fitColumnsToContent();

signals:
    void rowRightClicked(int row);
    void headerClicked(int column);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void applyColumnWidths();
};
