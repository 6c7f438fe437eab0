#pragma once

#include "core/TemplateBlock.h"
#include "core/TemplateStore.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

class Connection;

// The statement that reads every field of a table, its rows in table order: on a
// server, in the order they were added where the table has the identity column.
QString selectInTableOrder(const Connection& connection, const QString& table);
// The template names of the store on the connection, in catalogue order (see
// statements::listTables); a failure throws StorageError(failureText, reason).
QStringList readCatalogue(const Connection& connection, const QString& failureText);
// True when the server table has the store's identity column.
bool hasRowIdentity(const Connection& connection, const QString& table);

// Reads template rows. Layout rows are read through the database's own C library
// on the connection's handle (SQLite for a file, libpq for a server), each text
// field decoded once from its UTF-8: the fee lookup rereads templates after a
// change, and Qt's record sets would turn every field into a QVariant through an
// extra UTF-16 copy. The templates read by one reader share one list of distinct
// texts. Tables as they stand (readTable) are read the same way from a file, and
// through Qt's record sets from a server.
class RowReader {
public:
    explicit RowReader(const Connection& connection);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // The template's rows in table order, held compactly; fields are found by name,
    // so the table's columns may stand in any order, and a column the table lacks
    // reads as empty. Throws StorageError("查询信息失败！", reason).
    std::shared_ptr<const TemplateBlock> readBlock(const QString& templateName);
    // The blocks of the templates, in the order of the names. A server sends every
    // statement at once and answers them one after another, so the whole read
    // costs two round trips however many templates there are.
    TemplateBlocks readBlocks(const QStringList& templateNames);
    // On a server, the fingerprint of each template's table by name (see
    // statements::tableFingerprints).
    QHash<QString, QString> readFingerprints(const QStringList& templateNames);
    // On a server, the fingerprints of the tables whose blocks this reader read,
    // taken from the rows read, by template name.
    const QHash<QString, QString>& fingerprintsRead() const { return fingerprints; }
    // The cells of each row of the template's block: the 41 fields, then the prices
    // of its tiers, whose weights, rising, go to `tierWeights` when given.
    QList<QStringList> readLayoutRows(const QString& templateName,
                                      QList<double>* tierWeights = nullptr);
    // The template as its table stands: columns in table order, each field shown by
    // the type its column declares (see FieldText.h), each row with its rowid. On a
    // server the identity column is the row's identity and not one of the columns;
    // a table made by another program gives each row's place instead.
    StoredTable readTable(const QString& templateName);

    // A result of the database's own library, for the reading helpers.
    class Statement;
    class ServerResult;

private:
    TemplateBlocks readServerBlocks(const QStringList& templateNames);
    StoredTable readServerTable(const QString& templateName);
    QString fieldText(const Statement& query, int column, QMetaType::Type type);

    const Connection& connection;
    TextPool pool;
    QHash<QString, QString> fingerprints;
};
