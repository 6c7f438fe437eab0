#include "core/TemplateRowCache.h"

#include "core/Connection.h"
#include "core/DatabaseLocation.h"
#include "core/RowReader.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"
#include "core/Texts.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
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
    // A server's connection is kept open between lookups.
    if (location::isServer(databasePath)) {
        if (!connection)
            connect();
        return {{}, -1, -1, -1, serverSnapshot()};
    }
    const QFileInfo file(databasePath);
    FileState state{file.lastModified(), file.size(), -1, -1, {}};
    // A file replaced under the same name needs a connection of its own.
    if (!file.isFile() || (loadedState && (loadedState->modified != state.modified ||
                                           loadedState->size != state.size)))
        connection.reset();
    if (!connection)
        connect();
    sqlite3* database = connection->sqliteHandle();
    // data_version changes whenever another connection has written to the file.
    state.dataVersion = pragmaValue(database, "PRAGMA data_version");
    state.schemaVersion = pragmaValue(database, "PRAGMA schema_version");
    return state;
}

const QList<TemplateRowCache::Row>& TemplateRowCache::rows(const QStringList& templateNames) {
    try {
        FileState state = currentState();
        if (state != loadedState || templateNames != loadedNames) {
            reload(templateNames, state);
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

void TemplateRowCache::setChangeListener(std::function<void()> changed) {
    changeListener = std::move(changed);
}

void TemplateRowCache::connect() {
    connection = std::make_unique<Connection>(databasePath);
    if (!connection->isServer())
        return;
    QSqlDriver* driver = connection->database().driver();
    driver->subscribeToNotification(statements::kChangeChannel);
    // Queued: the listener reads rows, which may drop this connection, and must
    // not do so inside the driver's own handling of the notice.
    QObject::connect(
        driver, &QSqlDriver::notification, driver,
        [this] {
            if (changeListener)
                changeListener();
        },
        Qt::QueuedConnection);
}

QString TemplateRowCache::serverSnapshot() const {
    QSqlQuery query = connection->run(QStringLiteral("SELECT pg_current_snapshot()::text"), {},
                                      texts::kQueryFailed);
    return query.next() ? query.value(0).toString() : QString();
}

void TemplateRowCache::reload(const QStringList& templateNames, FileState& state) {
    loadedRows.clear();
    // Reading the file through a memory map spares a copy of every page.
    if (!connection->isServer())
        sqlite3_exec(connection->sqliteHandle(), "PRAGMA mmap_size = 268435456", nullptr, nullptr,
                     nullptr);
    // One read transaction: every template is read from the same state of the file.
    const Transaction snapshot(*connection, Transaction::Mode::Read, texts::kQueryFailed);
    // On a server the rows are those of the read's own snapshot.
    if (connection->isServer())
        state.serverSnapshot = serverSnapshot();
    RowReader reader(*connection);
    for (const QString& name : templateNames) {
        QList<double> tierWeights;
        for (LayoutRow& row : reader.readLayoutRows(name, &tierWeights)) {
            row.cells.insert(layout::kColumnCount, name);
            const QString folded = statements::foldAsciiCase(row.cells[layout::kRegion]);
            loadedRows.append({std::move(row.cells), tierWeights, folded, row.hasRegion});
        }
    }
}
