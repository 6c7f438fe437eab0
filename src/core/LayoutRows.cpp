#include "core/LayoutRows.h"

#include "core/Connection.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"
#include "core/Texts.h"

#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// One prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3* database, const QString& text)
        : database(database) {
        const QByteArray utf8 = text.toUtf8();
        if (sqlite3_prepare_v2(database, utf8.constData(), int(utf8.size()), &statement, nullptr) !=
            SQLITE_OK)
            fail();
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Position of the result column with that name, or -1.
    int columnPosition(const QString& name) const {
        const QByteArray utf8 = name.toUtf8();
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            if (utf8 == sqlite3_column_name(statement, column))
                return column;
        return -1;
    }
    // Moves to the next row; false after the last. An error throws.
    bool step() {
        const int status = sqlite3_step(statement);
        if (status != SQLITE_ROW && status != SQLITE_DONE)
            fail();
        return status == SQLITE_ROW;
    }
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
    [[noreturn]] void fail() const {
        throw StorageError(texts::kQueryFailed, QString::fromUtf8(sqlite3_errmsg(database)));
    }

    sqlite3* database;
    sqlite3_stmt* statement = nullptr;
};

} // namespace

// Decodes field texts, giving equal texts one shared string. Templates repeat the
// same few values (increments of 0, prices, contacts) in thousands of cells, and
// sharing them saves an allocation and a decoding for nearly every cell.
class LayoutRowReader::TextPool {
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

LayoutRowReader::LayoutRowReader(const Connection& connection)
    : connection(connection)
    , pool(std::make_unique<TextPool>()) {}

LayoutRowReader::~LayoutRowReader() = default;

QList<LayoutRow> LayoutRowReader::read(const QString& templateName) {
    Statement query(connection.sqliteHandle(), statements::selectAll(templateName));
    QList<int> fieldPositions;
    for (const QString& name : layout::columnNames())
        fieldPositions << query.columnPosition(name);
    const int regionPosition = fieldPositions[layout::kRegion];
    QList<LayoutRow> rows;
    while (query.step()) {
        QStringList cells;
        cells.reserve(layout::kColumnCount);
        for (int position : fieldPositions)
            cells << pool->text(query.bytes(position));
        rows.append({cells, query.isText(regionPosition)});
    }
    return rows;
}
