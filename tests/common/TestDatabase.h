#pragma once

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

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

// Holds the write lock of a database file, as another program in the middle of a
// change does, until it goes. Closing any handle of the file in this process drops
// the lock, so read the file before taking it.
class FileLock {
public:
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    QString name;
};

// The file's bytes, to show that a failure left the file as it was.
QByteArray fileBytes(const QString& path);

// What the database file given to the program is when a failure case runs.
enum class FileState { Missing, Folder, Pipe, NotADatabase, Locked, TemplateGone };

// A failure case's file, set up in the test database's folder: the path to give the
// program, the file's bytes before the case ran, and the lock held for Locked
// (taken after the bytes were read). TemplateGone drops the named template.
struct FileCase {
    FileCase(TestDatabase& db, FileState state, const QString& templateName = {});
    QString path;
    QString missingPath; // where Missing points; no case may create it
    QByteArray before;
    std::unique_ptr<FileLock> lock;
};
