#include "TestDatabase.h"

#include "db/Catalogue.h"
#include "db/Connection.h"
#include "db/TemplateLayout.h"
#include "db/TemplateStatements.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

TestDatabase::TestDatabase()
    : filePath(dir.filePath(catalogue::kDatabaseFileName)) {
    catalogue::ensureDatabaseFile(filePath);
}

void TestDatabase::createTemplate(const QString& name, const QList<QStringList>& rows) {
    Connection connection(filePath);
    QVERIFY(statements::execute(connection, statements::createTable(name, layout::columnNames())));
    for (QStringList row : rows) {
        while (row.size() < layout::kColumnCount)
            row << QString();
        QVERIFY(statements::execute(connection, statements::insertRow(name, layout::columnNames()),
                                    row.mid(0, layout::kColumnCount)));
    }
}

QList<QStringList> TestDatabase::rows(const QString& table) const {
    Connection connection(filePath);
    QSqlQuery query = connection.prepare(statements::selectAll(table));
    QList<QStringList> result;
    if (!query.exec())
        return result;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i).toString();
        result << row;
    }
    return result;
}

QStringList TestDatabase::columns(const QString& table) const {
    Connection connection(filePath);
    QStringList names;
    const QSqlRecord record = connection.database().record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

QStringList TestDatabase::tables() const {
    return catalogue::templateNames(filePath);
}

void TestDatabase::exec(const QString& statement) const {
    Connection connection(filePath);
    QSqlQuery query(connection.database());
    if (!query.exec(statement))
        QFAIL(qPrintable(query.lastError().text()));
}

QStringList templateRow(const QString& id, const QString& region, const QString& first,
                        const QString& extra, const QString& fee20To30, const QString& fee30To50,
                        const QString& other, const QString& arrival) {
    QStringList row{id,    region,    QString(), QString(), first,
                    extra, fee20To30, fee30To50, other,     QString()};
    for (int i = layout::kFirstIncrement; i < layout::kArrival; ++i)
        row << layout::kNoAmount;
    row << arrival;
    return row;
}
