#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <memory>

// A column of a report list: its title and display width (0 hides it).
struct ReportColumn {
    QString title;
    int width = 0;
};

// Rows whose cells another object keeps and gives when asked, so that a list of
// many rows holds no copies of them.
class RowSource {
public:
    virtual ~RowSource() = default;
    // The cell in `column` of the row that `key` names; empty beyond its cells.
    virtual QString cell(qint64 key, int column) const = 0;
};

// A report list: titled columns with a display width (0 hides the column) and
// rows of texts, each row with an integer item value and an optional check mark.
// The operations of the pages work on these objects, with or without a view.
class ReportList : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ReportList(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Rows show a check box in front of their first cell. Only the program sets the
    // check marks; a click on a box does not.
    void setCheckable(bool checkable);
    bool isCheckable() const { return checkable; }

    // Columns. A position beyond the last column appends.
    void insertColumnAt(int position, const QString& title, int width);
    void appendColumn(const QString& title, int width);
    void removeColumnAt(int position);
    QString columnTitle(int column) const;
    QStringList columnTitles() const;
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    // Removes every row and every column.
    void clear();
    // Removes every row and every column, then appends these columns.
    void setColumns(const QList<ReportColumn>& columns);
    // Replaces columns and rows at once, with one reset of the views: rows with
    // their item values in row order, 0 where none is given.
    void setContents(const QList<ReportColumn>& columns, const QList<QStringList>& rows,
                     const QList<qint64>& itemValues = {});

    // Rows. Missing cells are empty; cells beyond the last column are dropped.
    int appendRow(const QStringList& cells = {}, qint64 itemValue = 0);
    // Appends many rows with one notification to the views; item values in row
    // order, 0 where none is given.
    void appendRows(const QList<QStringList>& rows, const QList<qint64>& itemValues = {});
    // Appends one row for each key, its cells given by the source and the key as
    // its item value. The list keeps the source while it shows such rows; rows of
    // another source are replaced by these.
    void showSourceRows(std::shared_ptr<const RowSource> source, const QList<qint64>& keys);
    void removeRowAt(int row);
    void clearRows();
    QStringList rowCells(int row) const;
    // The cells of every row, in row order.
    QList<QStringList> allRows() const;
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // The same text in one column of every row, with one notification to the views.
    void setColumnText(int column, const QString& text);
    qint64 itemValue(int row) const;
    void setItemValue(int row, qint64 value);
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    void clearChecks();
    // Puts the rows in a new order: row p becomes the former row order[p].
    void reorderRows(const QList<int>& order);

private:
    struct Row {
        QStringList cells; // empty for a row of the source
        qint64 itemValue = 0;
        bool checked = false;
        bool sourced = false;
    };
    bool validRow(int row) const { return row >= 0 && row < rows.size(); }
    Row fitted(const QStringList& cells, qint64 itemValue) const;
    QString cellOf(const Row& row, int column) const;
    QStringList cellsOf(const Row& row) const;
    // Gives a row of the source cells of its own, before they change.
    void ownCells(Row& row) const;

    QList<ReportColumn> columns;
    QList<Row> rows;
    std::shared_ptr<const RowSource> source;
    bool checkable = false;
};
