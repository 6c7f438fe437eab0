#include "fee/DestinationLookup.h"

#include "db/Connection.h"
#include "db/TemplateLayout.h"
#include "db/TemplateStatements.h"
#include "fee/FeeLists.h"
#include "fee/LikeMatch.h"
#include "ui/ReportList.h"

#include <QFileInfo>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>

// The lookup runs at every keystroke over every template: it filters rows kept in
// memory and reads the templates again only after the file has changed. That
// reading goes through SQLite's own calls on the connection's handle, each field
// decoded once from its stored UTF-8: Qt's record sets would turn every field into
// a QVariant through an extra UTF-16 copy.

namespace fee {

namespace {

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
    bool isText(int column) const {
        return column >= 0 && sqlite3_column_type(statement, column) != SQLITE_NULL;
    }
    // The field's bytes as SQLite stores them (UTF-8), valid until the next step.
    std::string_view bytes(int column) const {
        if (column < 0)
            return {};
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return utf8 ? std::string_view(utf8, size_t(sqlite3_column_bytes(statement, column)))
                    : std::string_view();
    }

private:
    sqlite3_stmt* statement = nullptr;
};

// Decodes field texts, giving equal texts one shared string. Templates repeat the
// same few values (increments of 0, prices, contacts) in thousands of cells, and
// sharing them saves an allocation and a decoding for nearly every cell.
class TextPool {
public:
    QString text(std::string_view utf8) {
        const auto found = texts.find(utf8);
        if (found != texts.end())
            return found->second;
        const QString decoded = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        texts.emplace(std::string(utf8), decoded);
        return decoded;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> texts;
};

// The rows of one template, each ending with the template's name, or nothing
// when it cannot be read. Fields are found by name, so the columns of the table
// may stand in any order.
std::optional<QList<TemplateRowCache::Row>>
readTemplate(sqlite3* database, const QString& templateName, TextPool& pool) {
    Statement query(database, statements::selectAll(templateName));
    if (!query.isValid())
        return std::nullopt;
    QList<int> fieldPositions;
    for (const QString& name : layout::columnNames())
        fieldPositions << query.columnPosition(name);
    const int regionPosition = fieldPositions[layout::kRegion];
    QList<TemplateRowCache::Row> rows;
    int status = SQLITE_ROW;
    while ((status = query.step()) == SQLITE_ROW) {
        QStringList cells;
        cells.reserve(kMatchColumnCount);
        for (int position : fieldPositions)
            cells << pool.text(query.bytes(position));
        cells << templateName;
        const QString region = cells[layout::kRegion];
        rows.append({cells, statements::foldAsciiCase(region), query.isText(regionPosition)});
    }
    if (status != SQLITE_DONE)
        return std::nullopt;
    return rows;
}

qint64 pragmaValue(sqlite3* database, const char* pragma) {
    sqlite3_stmt* statement = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(database, pragma, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

} // namespace

TemplateRowCache::TemplateRowCache(QString databasePath)
    : databasePath(std::move(databasePath)) {}

TemplateRowCache::~TemplateRowCache() = default;

std::optional<TemplateRowCache::FileState> TemplateRowCache::currentState() {
    const QFileInfo file(databasePath);
    if (!file.isFile()) {
        connection.reset();
        return std::nullopt;
    }
    FileState state{file.lastModified(), file.size()};
    // A file replaced under the same name needs a connection of its own.
    if (loadedState && (loadedState->modified != state.modified || loadedState->size != state.size))
        connection.reset();
    if (!connection)
        connection = std::make_unique<Connection>(databasePath);
    sqlite3* database = connection->isOpen() ? connection->sqliteHandle() : nullptr;
    if (!database)
        return std::nullopt;
    // data_version changes whenever another connection has written to the file.
    state.dataVersion = pragmaValue(database, "PRAGMA data_version");
    state.schemaVersion = pragmaValue(database, "PRAGMA schema_version");
    return state;
}

const QList<TemplateRowCache::Row>& TemplateRowCache::rows(const QStringList& templateNames) {
    const std::optional<FileState> state = currentState();
    if (!state) {
        loadedState.reset();
        loadedRows.clear();
    } else if (state != loadedState || templateNames != loadedNames) {
        reload(templateNames);
        loadedState = state;
    }
    loadedNames = templateNames;
    return loadedRows;
}

void TemplateRowCache::reload(const QStringList& templateNames) {
    loadedRows.clear();
    sqlite3* database = connection->sqliteHandle();
    // Reading the file through a memory map spares a copy of every page.
    sqlite3_exec(database, "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    // One read transaction: every template is read from the same state of the file.
    const Transaction snapshot(*connection, Transaction::Mode::Read);
    TextPool pool;
    for (const QString& name : templateNames)
        loadedRows << readTemplate(database, name, pool).value_or(QList<Row>());
}

void lookupDestination(TemplateRowCache& cache, const QStringList& templateNames,
                       const QString& destination, ReportList& matchList) {
    const ContainsLike like(destination);
    QList<QStringList> matches;
    for (const TemplateRowCache::Row& row : cache.rows(templateNames))
        if (row.hasRegion && like.matches(row.foldedRegion))
            matches << row.cells;
    matchList.clearRows();
    matchList.appendRows(matches);
}

void lookupDestination(const QString& databasePath, const QStringList& templateNames,
                       const QString& destination, ReportList& matchList) {
    TemplateRowCache cache(databasePath);
    lookupDestination(cache, templateNames, destination, matchList);
}

} // namespace fee
