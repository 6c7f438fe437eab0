#include "core/TemplateRowCache.h"

#include "core/Connection.h"
#include "core/DatabaseLocation.h"
#include "core/DatabaseReasons.h"
#include "core/RowReader.h"
#include "core/StorageError.h"
#include "core/TemplateStatements.h"
#include "core/Texts.h"

#include <QFileInfo>
#include <QSet>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>

namespace {

// The names of a catalogue, in the order asked.
QStringList presentIn(const QStringList& catalogue, const QStringList& names) {
    QStringList present;
    for (const QString& name : names)
        if (catalogue.contains(name))
            present << name;
    return present;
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

// A server that has not answered a question of the reader within this long is
// taken as gone: the link went silent without closing.
constexpr int kAnswerLimitMs = 4000;

} // namespace

TemplateRowCache::TemplateRowCache(QString databasePath, Locked locked)
    : databasePath(std::move(databasePath))
    , whenLocked(locked) {}

TemplateRowCache::~TemplateRowCache() = default;

template <typename Work> decltype(auto) TemplateRowCache::connected(Work work) {
    try {
        if (!connection)
            connect();
        return work();
    } catch (...) {
        // The rows read stay: they are those of the loaded state, which the next
        // call compares as before.
        disconnect();
        throw;
    }
}

const TemplateBlocks& TemplateRowCache::blocks(const QStringList& templateNames) {
    const auto read = [this](const QStringList& names) -> const TemplateBlocks& {
        return connected([&]() -> const TemplateBlocks& {
            return connection->isServer() ? serverBlocks(names) : fileBlocks(names);
        });
    };
    try {
        return read(templateNames);
    } catch (const StorageError&) {
        // A template another program deleted since the caller read its catalogue is
        // left out of the answer rather than failing it; asked only after a failure,
        // so that no read pays for the catalogue.
        std::optional<QStringList> present;
        try {
            present = presentIn(catalogue(), templateNames);
        } catch (const StorageError&) {
        }
        if (!present || present->size() == templateNames.size())
            throw;
        return read(*present);
    }
}

QStringList TemplateRowCache::catalogue() {
    return connected([&] { return readCatalogue(*connection, texts::kQueryFailed); });
}

void TemplateRowCache::checkLink() {
    if (connection && connection->isServer())
        connected(
            [&] { connection->answerWithin("SELECT 1", kAnswerLimitMs, texts::kQueryFailed); });
}

void TemplateRowCache::connect() {
    connection = std::make_unique<Connection>(databasePath);
    if (connection->isServer())
        connection->run(QStringLiteral("LISTEN ") +
                            statements::quoteIdentifier(statements::kChangeChannel),
                        {}, texts::kQueryFailed);
    else
        // Reading the file through a memory map spares a copy of every page.
        sqlite3_exec(connection->sqliteHandle(), "PRAGMA mmap_size = 268435456", nullptr, nullptr,
                     nullptr);
}

void TemplateRowCache::disconnect() {
    connection.reset();
    locked.clear();
    // Notices sent while no connection listens are lost; the snapshots tell instead.
    noticed.clear();
}

const TemplateBlocks& TemplateRowCache::fileBlocks(const QStringList& templateNames) {
    const QFileInfo file(databasePath);
    FileState state{file.lastModified(), file.size(), -1, -1};
    // A file replaced under the same name needs a connection of its own.
    if (!file.isFile() || (loadedFile && (loadedFile->modified != state.modified ||
                                          loadedFile->size != state.size))) {
        disconnect();
        connect();
    }
    sqlite3* database = connection->sqliteHandle();
    // data_version changes whenever another connection has written to the file.
    state.dataVersion = pragmaValue(database, "PRAGMA data_version");
    state.schemaVersion = pragmaValue(database, "PRAGMA schema_version");
    if (state == loadedFile && loadedFor(templateNames))
        return loaded;
    // One read transaction: every template is read from the same state of the file.
    const Transaction snapshot(*connection, Transaction::Mode::Read, texts::kQueryFailed);
    loaded = RowReader(*connection).readBlocks(templateNames);
    loadedFile = state;
    return loaded;
}

const TemplateBlocks& TemplateRowCache::serverBlocks(const QStringList& templateNames) {
    // The server sends its notices between transactions: those sent before this
    // query have arrived when it is answered.
    const ServerSnapshot current = serverSnapshot();
    keepNotices();
    // While a template is locked, each use asks whether it still is.
    if (current == loadedSnapshot && loadedFor(templateNames) && locked.isEmpty())
        return loaded;
    // The rows are those of the read's own snapshot, taken first in its transaction.
    const Transaction transaction(*connection, Transaction::Mode::Read, texts::kQueryFailed);
    const ServerSnapshot now = serverSnapshot();
    // A template another program locks would hold up the read of every template:
    // it keeps the rows read before, and the others are read.
    QSet<QString> lockedTables;
    if (whenLocked == Locked::KeepRows) {
        QSqlQuery query =
            connection->run(statements::exclusivelyLockedTables(), {}, texts::kQueryFailed);
        while (query.next())
            lockedTables.insert(query.value(0).toString());
    }
    QStringList lockedNow;
    QStringList readable;
    for (const QString& name : templateNames)
        (lockedTables.contains(name) ? lockedNow : readable) << name;
    RowReader reader(*connection);
    std::optional<QStringList> changed = announcedSince(now);
    // A first read reads every template: no fingerprint need tell which.
    if (!changed && !loadedSnapshot)
        changed = readable;
    if (!changed) {
        const QHash<QString, QString> fingerprints = reader.readFingerprints(readable);
        changed.emplace();
        for (const QString& name : std::as_const(readable))
            if (!loadedFingerprints.contains(name) ||
                loadedFingerprints[name] != fingerprints.value(name))
                *changed << name;
    }
    // What changed while locked may have gone unannounced to this read.
    for (const QString& name : std::as_const(locked))
        if (!lockedNow.contains(name))
            *changed << name;
    QHash<QString, std::shared_ptr<const TemplateBlock>> kept;
    for (const std::shared_ptr<const TemplateBlock>& block : std::as_const(loaded))
        if (!changed->contains(block->name()) || lockedNow.contains(block->name()))
            kept.insert(block->name(), block);
    QStringList toRead;
    for (const QString& name : std::as_const(readable))
        if (!kept.contains(name))
            toRead << name;
    const TemplateBlocks read = reader.readBlocks(toRead);
    TemplateBlocks blocks;
    blocks.reserve(templateNames.size());
    for (const QString& name : templateNames)
        // A locked template never read is left out until it can be read.
        if (std::shared_ptr<const TemplateBlock> block =
                kept.value(name, read.value(toRead.indexOf(name))))
            blocks << block;
    for (const QString& name : std::as_const(toRead))
        loadedFingerprints.insert(name, reader.fingerprintsRead().value(name));
    loaded = std::move(blocks);
    loadedSnapshot = now;
    locked = lockedNow;
    // Notices of what this read already holds are done with.
    for (auto it = noticed.begin(); it != noticed.end();)
        it = now.sees(it.key()) ? noticed.erase(it) : std::next(it);
    return loaded;
}

std::optional<QStringList> TemplateRowCache::announcedSince(const ServerSnapshot& now) const {
    if (!loadedSnapshot)
        return std::nullopt;
    const std::optional<QList<quint64>> between = committedBetween(*loadedSnapshot, now);
    if (!between)
        return std::nullopt;
    QStringList changed;
    for (quint64 transaction : *between) {
        const auto named = noticed.constFind(transaction);
        // A transaction no notice named may be another program's change, or one of
        // another database of the server.
        if (named == noticed.constEnd())
            return std::nullopt;
        changed << *named;
    }
    return changed;
}

ServerSnapshot TemplateRowCache::serverSnapshot() const {
    // The first question of every read: a silent link is found here, in time.
    const std::optional<ServerSnapshot> snapshot = ServerSnapshot::parse(connection->answerWithin(
        "SELECT pg_current_snapshot()::text", kAnswerLimitMs, texts::kQueryFailed));
    if (!snapshot)
        throw StorageError(texts::kQueryFailed);
    return *snapshot;
}

int TemplateRowCache::serverSocket() const {
    return connection && connection->isServer() ? PQsocket(connection->serverHandle()) : -1;
}

QStringList TemplateRowCache::takeNotices() {
    if (!connection || !connection->isServer())
        return {};
    pg_conn* server = connection->serverHandle();
    if (!PQconsumeInput(server) || PQstatus(server) != CONNECTION_OK) {
        const StorageError lost = dbreasons::failure(texts::kQueryFailed, QStringLiteral("08006"),
                                                     QString::fromUtf8(PQerrorMessage(server)));
        disconnect();
        throw lost;
    }
    return keepNotices();
}

QStringList TemplateRowCache::keepNotices() {
    pg_conn* server = connection->serverHandle();
    QStringList unread;
    while (PGnotify* notice = PQnotifies(server)) {
        // "<transaction> <template name>"
        const QString payload = QString::fromUtf8(notice->extra);
        PQfreemem(notice);
        const qsizetype space = payload.indexOf(QLatin1Char(' '));
        bool numbered = false;
        const quint64 transaction = payload.left(space).toULongLong(&numbered);
        if (!numbered || space < 0)
            continue;
        if (loadedSnapshot && loadedSnapshot->sees(transaction))
            continue;
        const QString name = payload.mid(space + 1);
        noticed[transaction] << name;
        if (!unread.contains(name))
            unread << name;
    }
    return unread;
}

bool TemplateRowCache::loadedFor(const QStringList& templateNames) const {
    if (loaded.size() != templateNames.size())
        return false;
    for (qsizetype i = 0; i < loaded.size(); ++i)
        if (loaded[i]->name() != templateNames[i])
            return false;
    return true;
}
