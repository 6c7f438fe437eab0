#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Connection;

// A template row with its cells in the order of the template layout.
struct LayoutRow {
    QStringList cells; // the 41 fields; a column the table lacks reads as empty
    bool hasRegion;    // false for a NULL 地区, which no destination matches
};

// Reads template rows through SQLite's own calls on the connection's handle, each
// field decoded once from its stored UTF-8: the fee lookup rereads every template
// after a change, and Qt's record sets would turn every field into a QVariant
// through an extra UTF-16 copy. Equal texts across the templates read by one
// reader share one string.
class LayoutRowReader {
public:
    explicit LayoutRowReader(const Connection& connection);
    ~LayoutRowReader();
    LayoutRowReader(const LayoutRowReader&) = delete;
    LayoutRowReader& operator=(const LayoutRowReader&) = delete;

    // The template's rows in table order; fields are found by name, so the table's
    // columns may stand in any order. Throws StorageError("查询信息失败！", reason).
    QList<LayoutRow> read(const QString& templateName);

private:
    class TextPool;
    const Connection& connection;
    std::unique_ptr<TextPool> pool;
};
