#pragma once

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

// A database file in a temporary folder, with helpers to create template tables
// and read their rows back.
class TestDatabase {
public:
    TestDatabase();
    const QString& path() const { return filePath; }
    QString folder() const { return dir.path(); }

    // A template table with the 41 columns, holding the rows given (short rows are
    // padded with empty cells).
    void createTemplate(const QString& name, const QList<QStringList>& rows = {});
    // Every row of a table, cells in column order, in table order.
    QList<QStringList> rows(const QString& table) const;
    QStringList columns(const QString& table) const;
    QStringList tables() const;
    // Runs one statement; fails the test when it fails.
    void exec(const QString& statement) const;

private:
    QTemporaryDir dir;
    QString filePath;
};

// A template row: ID, region, first-weight and additional-weight prices, the two
// surcharges, the other fee and the arrival time; contact empty, increments "0".
QStringList templateRow(const QString& id, const QString& region, const QString& first,
                        const QString& extra, const QString& fee20To30 = QStringLiteral("0"),
                        const QString& fee30To50 = QStringLiteral("0"),
                        const QString& other = QStringLiteral("0"),
                        const QString& arrival = QStringLiteral("2"));
