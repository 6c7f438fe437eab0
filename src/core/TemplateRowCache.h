#pragma once

#include "core/ServerSnapshot.h"
#include "core/TemplateBlock.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>

class Connection;

// The rows of the templates, read once and kept while the store stays unchanged,
// so that each keystroke of a destination only filters rows in memory. Any change
// to a file, by this program or another, makes the next use read the templates
// again. On a server the connection stays open; each use compares the server's
// current snapshot with the one the rows were read in, and rereads what changed:
// the templates that the store's notices named, when they name every transaction
// in between; otherwise (another program's change, or notices missed while no
// connection listened) those whose table fingerprint changed. A lost connection
// fails that use, keeps the rows read, and the next use connects again; so does a
// server that leaves a question unanswered for 4 s.
class TemplateRowCache {
public:
    // What a read does about a template another program keeps locked on a server.
    enum class Locked {
        Wait,     // waits as long as any statement, then fails with the lock's reason
        KeepRows, // reads the others, and keeps the rows read before (lockedTemplates)
    };
    explicit TemplateRowCache(QString databasePath, Locked locked = Locked::Wait);
    ~TemplateRowCache();
    TemplateRowCache(const TemplateRowCache&) = delete;
    TemplateRowCache& operator=(const TemplateRowCache&) = delete;

    // The blocks of the templates, in the order of the names, as the store holds
    // them now. A store or template that cannot be read throws a StorageError, and
    // the next call tries again.
    const TemplateBlocks& blocks(const QStringList& templateNames);

    // The template names of the store, in catalogue order.
    QStringList catalogue();
    // On a server: asks whether the open connection still answers, within the time
    // a silent link is given. A link that does not answer is closed and throws a
    // StorageError, as a lost one does.
    void checkLink();

    // On a server: the templates of the last use that another program kept locked,
    // in catalogue order. Each keeps the rows read before it was locked; one never
    // read is left out of the blocks.
    const QStringList& lockedTemplates() const { return locked; }

    // While a server connection is open: the socket on which its notices arrive,
    // else -1.
    int serverSocket() const;
    // Takes in what arrived on the server's socket. Gives the templates named by
    // notices of changes that the rows read do not hold yet; a lost connection is
    // closed and throws a StorageError.
    QStringList takeNotices();

private:
    struct FileState {
        QDateTime modified;
        qint64 size = -1;
        qint64 dataVersion = -1;
        qint64 schemaVersion = -1;
        bool operator==(const FileState&) const = default;
    };
    void connect();
    void disconnect();
    // Runs the work on the connection, connecting first when none is open; a
    // failure closes the connection, so that the next use connects again.
    template <typename Work> decltype(auto) connected(Work work);
    const TemplateBlocks& fileBlocks(const QStringList& templateNames);
    const TemplateBlocks& serverBlocks(const QStringList& templateNames);
    ServerSnapshot serverSnapshot() const;
    // The names the notices gave for the transactions between the loaded snapshot
    // and `now`; null unless they named each of them.
    std::optional<QStringList> announcedSince(const ServerSnapshot& now) const;
    // Keeps the notices libpq has received by transaction; gives the templates they
    // name that the rows read do not hold yet.
    QStringList keepNotices();
    // Whether the blocks loaded are those of these templates, in this order.
    bool loadedFor(const QStringList& templateNames) const;

    QString databasePath;
    Locked whenLocked;
    std::unique_ptr<Connection> connection;
    std::optional<FileState> loadedFile;
    std::optional<ServerSnapshot> loadedSnapshot;
    QHash<quint64, QStringList> noticed;        // template names by transaction
    QHash<QString, QString> loadedFingerprints; // by template name
    QStringList locked;
    TemplateBlocks loaded;
};
