#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Connection;

// The rows of the templates, read once and kept while the database file stays
// unchanged, so that each keystroke of a destination only filters rows in memory.
// Any change to the file, by this program or another, makes the next use read
// the templates again; the rows found are always those the file holds. On a
// server every use reads the rows again over the connection kept open, so a
// change by another seat is always seen; a lost connection fails that use and
// the next one connects again.
class TemplateRowCache {
public:
    explicit TemplateRowCache(QString databasePath);
    ~TemplateRowCache();
    TemplateRowCache(const TemplateRowCache&) = delete;
    TemplateRowCache& operator=(const TemplateRowCache&) = delete;

    struct Row {
        QStringList cells;    // the 41 fields and the template's name
        QString foldedRegion; // 地区 with ASCII letters in lower case
        bool hasRegion;       // false for a NULL 地区, which no destination matches
    };
    // The rows of every template, block by block in the order of the names, each
    // block in table order. A file or template that cannot be read throws a
    // StorageError, and the next call tries again.
    const QList<Row>& rows(const QStringList& templateNames);

private:
    struct FileState {
        QDateTime modified;
        qint64 size = -1;
        qint64 dataVersion = -1;
        qint64 schemaVersion = -1;
        bool operator==(const FileState&) const = default;
    };
    FileState currentState();
    void reload(const QStringList& templateNames);

    QString databasePath;
    std::unique_ptr<Connection> connection;
    std::optional<FileState> loadedState;
    QStringList loadedNames;
    QList<Row> loadedRows;
};
