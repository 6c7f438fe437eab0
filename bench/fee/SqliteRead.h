#pragma once

#include "core/TemplateStatements.h"

#include <QList>
#include <QStringList>
#include <sqlite3.h>

// The floor of reading the templates: every column of every row of each template,
// each field decoded into a QString, read with SQLite's C API in one read
// transaction and with none of the program's own work. A failure ends the program.
inline QList<QStringList> readRowsWithSqlite(const QString& databasePath,
                                             const QStringList& templateNames) {
    sqlite3* database = nullptr;
    const auto check = [&](int result) {
        if (result != SQLITE_OK && result != SQLITE_DONE)
            qFatal("reading %s failed: %s", qPrintable(databasePath), sqlite3_errmsg(database));
    };
    check(sqlite3_open_v2(databasePath.toUtf8().constData(), &database, SQLITE_OPEN_READONLY,
                          nullptr));
    check(sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr));
    QList<QStringList> rows;
    for (const QString& name : templateNames) {
        const QByteArray select =
            (QStringLiteral("SELECT * FROM ") + statements::quoteIdentifier(name)).toUtf8();
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(database, select.constData(), int(select.size()), &statement,
                                 nullptr));
        const int columns = sqlite3_column_count(statement);
        int result;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            QStringList row;
            row.reserve(columns);
            for (int column = 0; column < columns; ++column) {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row << QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
            }
            rows << row;
        }
        check(result);
        sqlite3_finalize(statement);
    }
    check(sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(database);
    return rows;
}
