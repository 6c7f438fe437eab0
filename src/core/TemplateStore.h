#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A row of a template as the table holds it, with the database's identity of the
// row: the row is changed and deleted by that identity alone, so a row whose ID is
// blank-padded or shared with another row is still changed alone.
struct StoredRow {
    qint64 rowId = 0;
    QStringList cells;
};

// A template as the table stands: its columns in table order and its rows, each
// field as display text (see FieldText.h).
struct StoredTable {
    QStringList columns;
    QList<StoredRow> rows;
};

// Reports how many of the rows have been written: `done` of `total`.
using SaveProgress = std::function<void(int done, int total)>;

// The courier templates of one database, a file or a PostgreSQL server (see
// DatabaseLocation.h): every read and write of the pages and the command line goes
// through here, and none of them knows which one it is. Each call connects, does
// its work and disconnects; a change of several rows happens whole or not at all.
// Every failure throws a StorageError with the text the seller sees and the
// database's reason; a change that changes no row is a failure too, and so is a
// table another program keeps locked for longer than the wait (see Connection.cpp).
class TemplateStore {
public:
    // The file name of the database beside the program.
    inline static const QString kDefaultFileName = QStringLiteral("kuaidishuju.mdb");

    // A file path or a postgresql:// address.
    explicit TemplateStore(QString path);
    const QString& path() const { return file; }

    // Creates an empty database file when none is at the path; an existing file,
    // whatever it holds, is left untouched. A server's database is only connected to.
    void createIfMissing() const;

    // The template names (the user tables) in the order SQLite lists them; on a
    // server, the current schema's tables in the order they were made.
    QStringList templateNames() const;
    // The template's columns and rows, in table order.
    StoredTable readTable(const QString& name) const;
    // The template's rows with their cells in the order of the template layout,
    // found by column name (a column the table lacks reads as empty), then the
    // prices of its weight tiers; the tier weights, rising, go to `tierWeights`
    // when given.
    QList<QStringList> readLayoutRows(const QString& name,
                                      QList<double>* tierWeights = nullptr) const;

    // Appends a row of the template layout, followed by cells of the table's further
    // columns named in `extraColumns` (its weight tiers). Its ID is the next one free
    // among the template's IDs, chosen while the table is locked so that two programs
    // never take the same. Gives the row as stored: the layout cells, then the others.
    StoredRow appendRow(const QString& name, QStringList layoutCells,
                        const QStringList& extraColumns = {}) const;
    // Writes values into columns of the template layout of one row or of every row.
    void updateRow(const QString& name, qint64 rowId, const QList<int>& columns,
                   const QStringList& values) const;
    void updateEveryRow(const QString& name, const QList<int>& columns,
                        const QStringList& values) const;
    // The same for columns named by their titles, the layout's or a table's own.
    void updateNamedColumns(const QString& name, qint64 rowId, const QStringList& columns,
                            const QStringList& values) const;
    void updateNamedColumnsOfEveryRow(const QString& name, const QStringList& columns,
                                      const QStringList& values) const;
    void deleteRow(const QString& name, qint64 rowId) const;
    // Renames a template; renaming it to its own name only checks that it exists. A
    // new name no store may hold fails with "更改数据失败" and why.
    void renameTemplate(const QString& from, const QString& to) const;
    // Removes a template with all its rows. Only a template of exactly that name is
    // removed: the database would take a name that differs in the case of Latin
    // letters for it.
    void deleteTemplate(const QString& name) const;
    // A new template table with these TEXT columns holding these rows, created in
    // one transaction: the table with every row, or nothing. The file is created
    // when missing. A name already taken fails with "保存失败，请查看快递模板是否重名！",
    // a name no store may hold (templateNameProblem) with "保存失败！" and why.
    void createTemplate(const QString& name, const QStringList& columns,
                        const QList<QStringList>& rows, const SaveProgress& progress = {}) const;
    // Copies every template, its columns and its field texts, into another store
    // in one transaction there: every template or none. Before anything is written,
    // the copy is refused with the list of what the target cannot take (see
    // copyConflicts in the source). A missing target file is created. Gives the
    // names copied.
    QStringList copyTemplatesTo(const TemplateStore& target) const;

private:
    // appendRow's work, every failure headed by the duplicate-name text.
    StoredRow appendLockedRow(const QString& name, QStringList layoutCells,
                              const QStringList& extraColumns) const;

    QString file;
};

// A template name as typed, as it is stored: without blanks at either end, which
// would make names that look alike everywhere and are yet two templates.
QString storedTemplateName(const QString& typed);

// The longest name in UTF-8 bytes a server holds (it cuts longer ones); a file
// keeps to it too, so that every template can be copied to a server.
constexpr int kMaxNameBytes = 63;
// Why no store may hold the template name, or nothing: a control character (a
// line break would print one name as two), more than kMaxNameBytes, or a name
// a database keeps for itself. Saving, renaming, importing and copying refuse it.
std::optional<QString> templateNameProblem(const QString& name);

// Why no store may hold the column title, or nothing: more than kMaxNameBytes,
// which a server cuts, or a name a database keeps for its own columns (a server's
// system columns, the server's identity column of the store, SQLite's names of
// the row identity). Importing and copying refuse it.
std::optional<QString> columnTitleProblem(const QString& title);

// The ID of a new row among the IDs in use: their count plus 1 unless that ID is
// taken, else one more than the largest numeric ID, so it never repeats an ID.
QString newRowId(const QStringList& ids);
