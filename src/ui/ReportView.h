#pragma once

#include <QTreeView>

class ReportList;

// A report-style list view over a ReportList: column widths come from the list
// (width 0 hides a column), each column at least as wide as its title; a right-click
// selects the row under the pointer and reports it, a header click reports the column.
class ReportView : public QTreeView {
    Q_OBJECT
    // The shown columns share the view's whole width in the proportions of the list's
    // widths, so that a narrow list shows them all.
    Q_PROPERTY(bool fillsWidth READ fillsWidth WRITE setFillsWidth)

public:
    explicit ReportView(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    // The row of the current index, or -1.
    int currentRow() const;
    // Makes each shown column of the list wide enough for its title and its texts.
    // The longest text of each column and an even sample of rows are measured, so a
    // list of thousands of rows is fitted at once.
    void fitColumnsToContent();
    bool fillsWidth() const { return fills; }
    void setFillsWidth(bool fill);

signals:
    void rowRightClicked(int row);
    void headerClicked(int column);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColumnWidths();

    bool fills = false;
};
