/*
 * Checks dbreasons, which turns a database failure into a StorageError. That error carries the
 * action's message, a Chinese reason and the database's own text. failure() must pick the reason
 * from both the code and the text, because one code can cover several reasons and failed
 * connections arrive with no code. forAction() then restates a failure for the action that met it.
 * The last test fixes how the server's text is cut down before it is kept as detail.
 */
#include "core/DatabaseReasons.h"
#include "core/Texts.h"

#include <QTest>

// The common failures of SQLite and of the server, as they word them, reach the
// seller in Chinese, with the database's own text kept beside it.
class DatabaseReasonsTest : public QObject {
    Q_OBJECT

private slots:
    void commonFailuresAreSaidInChinese_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        // The code column holds the database's own error code. For SQLite it is a number, for the
        // server a five-character state, and it is empty when no connection was made, so those
        // rows must be matched on text alone.
        QTest::newRow("file locked")
            << QStringLiteral("5") << QStringLiteral("database is locked") << texts::kReasonLocked;
        QTest::newRow("server lock timeout")
            << QStringLiteral("55P03") << QStringLiteral("canceling statement due to lock timeout")
            << texts::kReasonLocked;
        QTest::newRow("server statement timeout")
            << QStringLiteral("57014")
            << QStringLiteral("canceling statement due to statement timeout")
            << texts::kReasonLocked;
        // This row and file: no such table both use code 1, so for SQLite only the text tells the
        // two reasons apart.
        QTest::newRow("file: name taken")
            << QStringLiteral("1") << QStringLiteral("table \"汇通快递\" already exists")
            << texts::kReasonNameTaken;
        QTest::newRow("server: name taken")
            << QStringLiteral("42P07") << QStringLiteral("relation \"汇通快递\" already exists")
            << texts::kReasonNameTaken;
        // A unique-key clash on the catalogue's type names is read as another seat having just
        // made the table, a reason of its own rather than name taken.
        QTest::newRow("server: name just taken by another seat")
            << QStringLiteral("23505")
            << QStringLiteral(
                   "duplicate key value violates unique constraint \"pg_type_typname_nsp_index\"")
            << texts::kReasonMadeByOtherSeat;
        QTest::newRow("file: no such table")
            << QStringLiteral("1") << QStringLiteral("no such table: 汇通快递")
            << texts::kReasonNoSuchTable;
        QTest::newRow("server: no such table")
            << QStringLiteral("42P01") << QStringLiteral("relation \"汇通快递\" does not exist")
            << texts::kReasonNoSuchTable;
        // Code 42501 appears twice: permission denied on a table means changes are not allowed,
        // while on the schema it means tables cannot be created.
        QTest::newRow("server: may not change")
            << QStringLiteral("42501") << QStringLiteral("permission denied for table 汇通快递")
            << texts::kReasonNoPermission;
        QTest::newRow("server: may not create")
            << QStringLiteral("42501") << QStringLiteral("permission denied for schema public")
            << texts::kReasonCannotCreate;
        QTest::newRow("file: disk full")
            << QStringLiteral("13") << QStringLiteral("database or disk is full")
            << texts::kReasonDiskFull;
        QTest::newRow("file: read-only")
            << QStringLiteral("8") << QStringLiteral("attempt to write a readonly database")
            << texts::kReasonReadOnly;
        QTest::newRow("file: no database")
            << QStringLiteral("26") << QStringLiteral("file is not a database")
            << texts::kReasonNotDatabase;
        // The address and port stay in the detail, which equals the text. The reason comes only
        // from the wording around them.
        QTest::newRow("server unreachable")
            << QStringLiteral("")
            << QStringLiteral(
                   "connection to server at \"192.168.1.10\", port 5432 failed: Connection "
                   "refused\n"
                   "\tIs the server running on that host and accepting TCP/IP connections?")
            << texts::kReasonServerUnreachable;
        // The text begins just like an unreachable server's, so the wording after failed: must
        // decide that the login was refused.
        QTest::newRow("login refused")
            << QStringLiteral("")
            << QStringLiteral(
                   "connection to server at \"192.168.1.10\", port 5432 failed: FATAL:  password "
                   "authentication failed for user \"kuaidi\"")
            << texts::kReasonLoginRefused;
        QTest::newRow("connection lost")
            << QStringLiteral("57P01")
            << QStringLiteral("terminating connection due to administrator command")
            << texts::kReasonConnectionLost;
        // Starting up and shutting down both map to the server restarting, one with no code and
        // one with its own code.
        QTest::newRow("server starting up")
            << QStringLiteral("")
            << QStringLiteral("connection to server at \"192.168.1.10\", port 5432 failed: FATAL:  "
                              "the database system is starting up")
            << texts::kReasonServerRestarting;
        QTest::newRow("server shutting down")
            << QStringLiteral("57P03") << QStringLiteral("the database system is shutting down")
            << texts::kReasonServerRestarting;
        // A timed-out link counts as a lost connection, the same as the server ending it.
        QTest::newRow("link timed out")
            << QStringLiteral("")
            << QStringLiteral("could not receive data from server: Connection timed out")
            << texts::kReasonConnectionLost;
        // libpq, the C library and the server on a desktop set to Chinese.
        QTest::newRow("server unreachable, in Chinese")
            << QStringLiteral("")
            << QStringLiteral("连接到\"192.168.1.10\"上的服务器，端口5432失败：拒绝连接\n"
                              "\t服务器是否在该主机上运行并接受TCP/IP连接?")
            << texts::kReasonServerUnreachable;
        // A missing local socket counts as an unreachable server, just as a refused TCP port does.
        QTest::newRow("socket without server, in Chinese")
            << QStringLiteral("")
            << QStringLiteral("连接到套接字\"/run/postgresql/.s.PGSQL.5432\"上的服务器失败:"
                              "没有那个文件或目录\n"
                              "\t服务器是否在本地运行并接受该套接字上的连接?")
            << texts::kReasonServerUnreachable;
        // A host name that cannot be resolved is also reported as unreachable.
        QTest::newRow("host unknown, in Chinese")
            << QStringLiteral("")
            << QStringLiteral("无法解释主机名 \"db.shop.lan\" 到地址: 未知的名称或服务")
            << texts::kReasonServerUnreachable;
        QTest::newRow("login refused, in Chinese")
            << QStringLiteral("")
            << QStringLiteral("连接到\"192.168.1.10\"上的服务器，端口5432失败：FATAL:  用户 "
                              "\"kuaidi\" Password 认证失败")
            << texts::kReasonLoginRefused;
        QTest::newRow("connection lost, in Chinese")
            << QStringLiteral("")
            << QStringLiteral("服务器意外地关闭了联接\n\t这种现象通常意味着服务器在处理请求之前")
            << texts::kReasonConnectionLost;
        // A text with no known meaning gets an empty reason, and the full text then leaves the
        // reason part out.
        QTest::newRow("none of the common ones")
            << QStringLiteral("1") << QStringLiteral("near \"x\": syntax error") << QString();
    }
    void commonFailuresAreSaidInChinese() {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        // A newline is appended to the text, so the detail check below proves that trailing
        // newlines are trimmed.
        const StorageError failure =
            dbreasons::failure(texts::kQueryFailed, code, text + QLatin1Char('\n'));
        QCOMPARE(failure.message(), texts::kQueryFailed);
        QCOMPARE(failure.reason(), reason);
        QCOMPARE(failure.detail(), text);
        const QString colon = QStringLiteral(": ");
        // The full text joins message, reason and detail with a colon and space, and skips the
        // reason when it is empty. For the syntax-error row that gives the message, a colon, then
        // the database's text.
        QCOMPARE(failure.fullText(),
                 reason.isEmpty() ? QString(texts::kQueryFailed + colon + text)
                                  : QString(texts::kQueryFailed + colon + reason + colon + text));
    }

    // A database held by another program fails the action that met it, even while
    // the connection was made; every other failure keeps its own text.
    void failuresAreToldAsTheActionMetThem_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("told");
        // A locked database met while connecting is reported as the action's failure, here the
        // change, not as a failed connection.
        QTest::newRow("held while connecting")
            << texts::kConnectFailed << texts::kReasonLocked << texts::kChangeFailed;
        // A connect failure for any other reason keeps its connect text.
        QTest::newRow("no file") << texts::kConnectFailed << QStringLiteral("找不到数据库文件 x")
                                 << texts::kConnectFailed;
        QTest::newRow("server unreachable")
            << texts::kConnectFailed << texts::kReasonServerUnreachable << texts::kConnectFailed;
        // Only a lock met while connecting is restated. A lock met while deleting keeps the delete
        // text, even though the action passed in is a change.
        QTest::newRow("held while deleting")
            << texts::kDeleteFailed << texts::kReasonLocked << texts::kDeleteFailed;
    }
    void failuresAreToldAsTheActionMetThem() {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QFETCH(QString, told);
        // The detail is the same in every row, so only message and reason drive the choice.
        const StorageError met(text, reason, QStringLiteral("database is locked"));
        const StorageError shown = dbreasons::forAction(met, texts::kChangeFailed);
        QCOMPARE(shown.message(), told);
        QCOMPARE(shown.reason(), reason);
        // Reason and detail pass through unchanged; only the message may be swapped.
        QCOMPARE(shown.detail(), met.detail());
    }

    // A server's failure as Qt words it keeps only the server's message: not its
    // severity, nor the statement it repeats, nor the code Qt adds in brackets.
    void serverTextKeepsItsMessageAlone_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        // The severity prefix, the LINE echo of the statement with its caret line, and the
        // bracketed code at the end are all dropped.
        QTest::newRow("a statement repeated")
            << QStringLiteral("42501")
            << QStringLiteral("ERROR:  permission denied for schema public\nLINE 1: CREATE TABLE "
                              "\"汇通快递\" (\"ID\" TEXT)\n                     ^\n(42501)")
            << QStringLiteral("permission denied for schema public");
        QTest::newRow("the code in brackets")
            << QStringLiteral("57014")
            << QStringLiteral("ERROR:  canceling statement due to statement timeout\n(57014)")
            << QStringLiteral("canceling statement due to statement timeout");
        // A DETAIL line is part of the server's message and is kept, together with its newline.
        QTest::newRow("a detail line kept")
            << QStringLiteral("23505")
            << QStringLiteral("ERROR:  duplicate key value violates unique constraint \"k\"\n"
                              "DETAIL:  Key (id)=(1) already exists.\n(23505)")
            << QStringLiteral("duplicate key value violates unique constraint \"k\"\n"
                              "DETAIL:  Key (id)=(1) already exists.");
    }
    void serverTextKeepsItsMessageAlone() {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, detail);
        // Only detail() is checked here, with the code passed as Qt reports it beside the text.
        QCOMPARE(dbreasons::failure(texts::kQueryFailed, code, text).detail(), detail);
    }
};

QTEST_GUILESS_MAIN(DatabaseReasonsTest)
#include "tst_databasereasons.moc"
