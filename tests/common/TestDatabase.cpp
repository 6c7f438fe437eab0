/*
 * Sets up a SQLite database file in a temporary folder and reads it back through connections of
 * the tests' own, each opened for one call under a fresh name and closed and removed when the call
 * ends. TestDatabase first has the store create the file; then createTemplate, rows, columns,
 * tables and exec each open their own RawConnection. FileCase puts the file into one failure
 * state, records its bytes, and only then takes a FileLock, which keeps an exclusive transaction
 * open on a named connection until the lock is destroyed.
 */
#include "TestDatabase.h"

#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"
#include "core/TemplateStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <sys/stat.h>

namespace {

// A plain connection of the tests' own, so that what the tests see of the file
// does not depend on the store they test.
class RawConnection {
public:
    // The counter makes every name unique, so two connections alive at once never clash; the third
    // one made is named "test-3". A failed open is not checked here and shows up as failed
    // statements.
    explicit RawConnection(const QString& path)
        : name(QStringLiteral("test-%1").arg(++counter)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
    }
    // Queries on the connection are declared after it in each caller, so they are gone before
    // removeDatabase runs.
    ~RawConnection() {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase database() const { return QSqlDatabase::database(name, false); }
    // Runs a statement with bound texts; false when it fails.
    bool run(const QString& statement, const QStringList& values = {}) const {
        QSqlQuery query(database());
        if (!query.prepare(statement))
            return false;
        statements::bindTexts(query, values);
        return query.exec();
    }

private:
    inline static int counter = 0;
    QString name;
};

} // namespace

// The temporary folder is declared before filePath, so it exists when the path is built; the store
// then creates the empty database file there.
TestDatabase::TestDatabase()
    : filePath(dir.filePath(TemplateStore::kDefaultFileName)) {
    TemplateStore(filePath).createIfMissing();
}

void TestDatabase::createTemplate(const QString& name, const QList<QStringList>& rows) {
    const RawConnection connection(filePath);
    // One transaction, so that a template of thousands of rows is written at once.
    QVERIFY(connection.database().transaction());
    QVERIFY(connection.run(statements::createTable(name, layout::columnNames(), false)));
    // The row is copied so it can be resized: short rows are padded with empty cells up to
    // kColumnCount, and longer ones are cut.
    for (QStringList row : rows) {
        row.resize(layout::kColumnCount);
        QVERIFY(connection.run(statements::insertRow(name, layout::columnNames()), row));
    }
    QVERIFY(connection.database().commit());
}

QList<QStringList> TestDatabase::rows(const QString& table) const {
    const RawConnection connection(filePath);
    QSqlQuery query(connection.database());
    QList<QStringList> result;
    // A failed select, such as one on a missing table, gives an empty list rather than a failed
    // test.
    if (!query.exec(statements::selectAll(table)))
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
    const RawConnection connection(filePath);
    QStringList names;
    // A table that does not exist has a record with no fields, so the list comes back empty.
    const QSqlRecord record = connection.database().record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

QStringList TestDatabase::tables() const {
    const RawConnection connection(filePath);
    QSqlQuery query(connection.database());
    QStringList names;
    if (query.exec(statements::listTables(false)))
        while (query.next())
            names << query.value(0).toString();
    return names;
}

void TestDatabase::exec(const QString& statement) const {
    const RawConnection connection(filePath);
    QSqlQuery query(connection.database());
    // QFAIL marks the test failed with the database's own text and returns from this helper.
    if (!query.exec(statement))
        QFAIL(qPrintable(query.lastError().text()));
}

QStringList templateRow(const QString& id, const QString& region, const QString& first,
                        const QString& extra, const QString& fee20To30, const QString& fee30To50,
                        const QString& other, const QString& arrival) {
    // The first ten cells are fixed, with three of them empty. The loop then fills each column
    // from kFirstIncrement up to kArrival, not including it, with kNoAmount, and arrival comes
    // last.
    QStringList row{id,    region,    QString(), QString(), first,
                    extra, fee20To30, fee30To50, other,     QString()};
    for (int i = layout::kFirstIncrement; i < layout::kArrival; ++i)
        row << layout::kNoAmount;
    row << arrival;
    return row;
}

// BEGIN EXCLUSIVE takes the file's write lock at once, not at the first write, and keeps it while
// the transaction stays open.
FileLock::FileLock(const QString& path)
    : name(QStringLiteral("lock-") + path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    QVERIFY(db.open());
    QSqlQuery query(db);
    QVERIFY2(query.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(query.lastError().text()));
}

// The inner block drops its copy of the handle before removeDatabase, which needs no copy of the
// connection still in use; the rollback ends the transaction that holds the lock.
FileLock::~FileLock() {
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QByteArray fileBytes(const QString& path) {
    // Opening a pipe would wait for a writer.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

FileCase::FileCase(TestDatabase& db, FileState state, const QString& templateName)
    : path(db.path())
    , missingPath(db.folder() + QStringLiteral("/missing.mdb")) {
    // Each case changes only what it names, leaving path at the real database file unless it
    // points it elsewhere.
    switch (state) {
    case FileState::Missing:
        path = missingPath;
        break;
    case FileState::Folder:
        path = db.folder();
        break;
    // Without the pipe the case cannot run, so the whole test program stops.
    case FileState::Pipe:
        path = db.folder() + QStringLiteral("/pipe.mdb");
        if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            qFatal("cannot make the pipe %s", qPrintable(path));
        break;
    // The real file is overwritten with 4096 'x' bytes, so the path is unchanged but the content
    // is no SQLite database.
    case FileState::NotADatabase: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(4096, 'x')) != 4096)
            qFatal("cannot write %s", qPrintable(path));
        break;
    }
    case FileState::Locked:
        break;
    // The table is dropped through the tests' own connection, with the name quoted as an
    // identifier.
    case FileState::TemplateGone:
        db.exec(QStringLiteral("DROP TABLE ") + statements::quoteIdentifier(templateName));
        break;
    }
    // For Missing, Folder and Pipe this is empty, because fileBytes reads regular files only.
    before = fileBytes(path);
    // Taken after the file was read: closing a file drops the locks this process holds on it.
    if (state == FileState::Locked)
        lock = std::make_unique<FileLock>(path);
}
