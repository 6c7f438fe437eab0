#include "core/TemplateRowCache.h"

#include "core/Connection.h"
#include "core/DatabaseLocation.h"
#include "core/RowReader.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"
#include "core/Texts.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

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

TemplateRowCache::FileState TemplateRowCache::currentState() {
    // A server's connection is kept; it has no file whose state tells a change.
    if (location::isServer(databasePath)) {
        if (!connection)
            connection = std::make_unique<Connection>(databasePath);
        return {};
    }
    const QFileInfo file(databasePath);
    FileState state{file.lastModified(), file.size()};
    // A file replaced under the same name needs a connection of its own.
    if (!file.isFile() || (loadedState && (loadedState->modified != state.modified ||
                                           loadedState->size != state.size)))
        connection.reset();
    if (!connection)
        connection = std::make_unique<Connection>(databasePath);
    sqlite3* database = connection->sqliteHandle();
    // data_version changes whenever another connection has written to the file.
    state.dataVersion = pragmaValue(database, "PRAGMA data_version");
    state.schemaVersion = pragmaValue(database, "PRAGMA schema_version");
    return state;
}

const QList<TemplateRowCache::Row>& TemplateRowCache::rows(const QStringList& templateNames) {
    try {
        const FileState state = currentState();
        if (connection->isServer() || state != loadedState || templateNames != loadedNames) {
            reload(templateNames);
            loadedState = state;
            loadedNames = templateNames;
        }
    } catch (...) {
        // Nothing half-read stays behind: the next call reads everything again.
        connection.reset();
        loadedState.reset();
        loadedRows.clear();
        throw;
    }
    return loadedRows;
}

void TemplateRowCache::reload(const QStringList& templateNames) {
    loadedRows.clear();
    // Reading the file through a memory map spares a copy of every page.
    if (!connection->isServer())
        sqlite3_exec(connection->sqliteHandle(), "PRAGMA mmap_size = 268435456", nullptr, nullptr,
                     nullptr);
    // One read transaction: every template is read from the same state of the file.
    const Transaction snapshot(*connection, Transaction::Mode::Read, texts::kQueryFailed);
    RowReader reader(*connection);
    for (const QString& name : templateNames) {
        for (LayoutRow& row : reader.readLayoutRows(name)) {
            row.cells << name;
            const QString folded = statements::foldAsciiCase(row.cells[layout::kRegion]);
            loadedRows.append({std::move(row.cells), folded, row.hasRegion});
        }
    }
}
