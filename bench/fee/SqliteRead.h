#pragma once

#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"

#include <QStringList>
#include <sqlite3.h>
#include <string>
#include <vector>

// A template as a plain C++ program holds it: its name and its rows, every field a
// std::string, with the rows' 地区 side by side for a scan.
struct PlainTemplate {
    std::string name;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> regions;
};

// The floor of reading the templates: every column of every row of each template,
// each field copied into a std::string, read with SQLite's C API in one read
// transaction and with none of the program's own work. A failure ends the program.
inline std::vector<PlainTemplate> readRowsWithSqlite(const QString& databasePath,
                                                     const QStringList& templateNames) {
    sqlite3* database = nullptr;
    const auto check = [&](int result) {
        if (result != SQLITE_OK && result != SQLITE_DONE)
            qFatal("reading %s failed: %s", qPrintable(databasePath), sqlite3_errmsg(database));
    };
    check(sqlite3_open_v2(databasePath.toUtf8().constData(), &database, SQLITE_OPEN_READONLY,
                          nullptr));
    check(sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr));
    std::vector<PlainTemplate> templates;
    templates.reserve(size_t(templateNames.size()));
    for (const QString& name : templateNames) {
        PlainTemplate& plain = templates.emplace_back();
        plain.name = name.toStdString();
        const QByteArray select =
            (QStringLiteral("SELECT * FROM ") + statements::quoteIdentifier(name)).toUtf8();
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(database, select.constData(), int(select.size()), &statement,
                                 nullptr));
        const int columns = sqlite3_column_count(statement);
        int result;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string>& row = plain.rows.emplace_back();
            row.reserve(size_t(columns));
            for (int column = 0; column < columns; ++column) {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row.emplace_back(text ? text : "", size_t(sqlite3_column_bytes(statement, column)));
            }
            plain.regions.push_back(row[layout::kRegion]);
        }
        check(result);
        sqlite3_finalize(statement);
    }
    check(sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(database);
    return templates;
}
