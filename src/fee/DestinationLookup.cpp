#include "fee/DestinationLookup.h"

#include "db/Connection.h"
#include "db/TemplateLayout.h"
#include "db/TemplateStatements.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

#include <QSqlDriver>
#include <optional>
#include <sqlite3.h>

// The lookup runs at every keystroke over every template. Qt's record sets turn
// each field of each row into a QVariant through a UTF-16 copy made by SQLite,
// which costs more than a frame for a few thousand matching rows; so the rows
// are read here with SQLite's own calls on the connection's handle, each field
// decoded once from its stored UTF-8.

namespace fee {

namespace {

// The SQLite database under a connection of the QSQLITE driver, or null.
sqlite3* sqliteHandle(const Connection& connection) {
    const QVariant handle = connection.database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// One prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3* database, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        if (sqlite3_prepare_v2(database, utf8.constData(), int(utf8.size()), &statement, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(statement);
            statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const { return statement != nullptr; }
    bool bind(int position, const QByteArray& utf8) {
        return sqlite3_bind_text(statement, position, utf8.constData(), int(utf8.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    // Position of the result column with that name, or -1.
    int columnPosition(const QString& name) const {
        const QByteArray utf8 = name.toUtf8();
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            if (utf8 == sqlite3_column_name(statement, column))
                return column;
        return -1;
    }
    // Moves to the next row: SQLITE_ROW, SQLITE_DONE after the last, or an error code.
    int step() { return sqlite3_step(statement); }
    QString text(int column) const {
        if (column < 0)
            return {};
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(utf8, sqlite3_column_bytes(statement, column));
    }

private:
    sqlite3_stmt* statement = nullptr;
};

// The matching rows of one template, each ending with the template's name, or
// nothing when its query fails. Fields are found by name, so the columns of the
// table may stand in any order.
std::optional<QList<QStringList>> readMatches(sqlite3* database, const QString& templateName,
                                              const QByteArray& pattern) {
    Statement query(database, statements::findByRegion(templateName));
    if (!query.isValid() || !query.bind(1, pattern))
        return std::nullopt;
    QList<int> fieldPositions;
    for (const QString& name : layout::columnNames())
        fieldPositions << query.columnPosition(name);
    QList<QStringList> rows;
    int status = SQLITE_ROW;
    while ((status = query.step()) == SQLITE_ROW) {
        QStringList cells;
        cells.reserve(kMatchColumnCount);
        for (int position : fieldPositions)
            cells << query.text(position);
        cells << templateName;
        rows << cells;
    }
    if (status != SQLITE_DONE)
        return std::nullopt;
    return rows;
}

} // namespace

void lookupDestination(const QString& databasePath, const QStringList& templateNames,
                       const QString& destination, ReportList& matchList) {
    matchList.clearRows();
    const Connection connection(databasePath);
    sqlite3* database = connection.isOpen() ? sqliteHandle(connection) : nullptr;
    if (!database)
        return;
    // One read transaction: every template is read from the same state of the file,
    // and the file is locked once rather than once per template.
    const Transaction snapshot(connection);
    const QByteArray pattern = statements::containsPattern(destination).toUtf8();
    for (const QString& name : templateNames)
        for (const QStringList& row :
             readMatches(database, name, pattern).value_or(QList<QStringList>()))
            matchList.appendRow(row);
}

} // namespace fee
