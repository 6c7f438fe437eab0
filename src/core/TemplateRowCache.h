#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Connection;

// The rows of the templates, read once and kept while the database file stays
// unchanged, so that each keystroke of a destination only filters rows in memory.
// Any change to the file, by this program or another, makes the next use read
// the templates again; the rows found are always those the file holds. On a
// server the connection stays open and each use compares the server's current
// snapshot with the one the rows were read in: equal snapshots see the same
// committed data, and any write since, by any seat or program, makes them
// differ. A lost connection fails that use and the next one connects again.
class TemplateRowCache {
public:
    explicit TemplateRowCache(QString databasePath);
    ~TemplateRowCache();
    TemplateRowCache(const TemplateRowCache&) = delete;
    TemplateRowCache& operator=(const TemplateRowCache&) = delete;

    struct Row {
        QStringList cells;         // the 41 fields, the template's name, the tier prices
        QList<double> tierWeights; // the template's tier weights, rising
        QString foldedRegion;      // 地区 with ASCII letters in lower case
        bool hasRegion;            // false for a NULL 地区, which no destination matches
    };
    // The rows of every template, block by block in the order of the names, each
    // block in table order. A file or template that cannot be read throws a
    // StorageError, and the next call tries again.
    const QList<Row>& rows(const QStringList& templateNames);
    // Calls `changed` each time a store writes to the server's templates, while
    // the cache's connection is open (from the first rows() on; the event loop
    // delivers the calls). A file gives no calls: its changes are found by rows().
    void setChangeListener(std::function<void()> changed);

private:
    struct FileState {
        QDateTime modified;
        qint64 size = -1;
        qint64 dataVersion = -1;
        qint64 schemaVersion = -1;
        QString serverSnapshot; // pg_current_snapshot() on a server
        bool operator==(const FileState&) const = default;
    };
    FileState currentState();
    QString serverSnapshot() const;
    // Reads the rows; on a server, sets the state's snapshot to the read's own.
    void reload(const QStringList& templateNames, FileState& state);

    void connect();

    QString databasePath;
    std::function<void()> changeListener;
    std::unique_ptr<Connection> connection;
    std::optional<FileState> loadedState;
    QStringList loadedNames;
    QList<Row> loadedRows;
};
