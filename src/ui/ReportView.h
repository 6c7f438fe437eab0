#pragma once

#include <QTreeView>

class ReportList;

// The widths of columns sharing `room`: each column wants its widest text (`wanted`)
// and needs at least its title (`least`). When every text fits, the room left over
// goes to the columns by their shares; when not, each column gives up the same part
// of what it wants, but never its title (the columns then may need more than the room).
QList<int> fittedWidths(int room, const QList<int>& least, const QList<double>& wanted,
                        const QList<double>& shares);

// A report-style list view over a ReportList: column widths come from the list
// (width 0 hides a column), each column at least as wide as its title; a right-click
// selects the row under the pointer and reports it, a header click reports the column.
class ReportView : public QTreeView {
    Q_OBJECT
    // The shown columns share the view's whole width: each as wide as its widest text
    // where there is room, the rest shared in the proportions of the list's widths;
    // with too little room every column gives way alike, down to its title.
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
    void scheduleColumnWidths();
    // The width of a column's widest text, its title too, with the room around it.
    int contentWidth(const ReportList& list, int column) const;

    bool fills = false;
    bool widthsPending = false;
    // The widest text of each shown column, measured since the list last changed.
    QList<double> measuredWidths;
};
