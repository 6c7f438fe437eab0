#include "core/DatabaseReasons.h"

#include "core/Texts.h"

#include <QSqlError>

namespace dbreasons {

namespace {

// A common failure: the codes and the words of the text that name it, and the
// sentence the seller reads. The first that fits is taken, so a more particular
// one stands before a more general one (a refused login is reported by a text
// that also says the connection failed).
struct KnownReason {
    std::initializer_list<const char*> codes;
    std::initializer_list<const char*> words;
    const QString& sentence;
};

// The words are those of the English texts and of the Chinese ones libpq, the C
// library and the server give on a desktop (or server) set to Chinese.
const KnownReason kKnownReasons[] = {
    {{"28P01", "28000"},
     {"password authentication failed", "authentication failed", "no password supplied",
      "pg_hba.conf", "认证失败"},
     texts::kReasonLoginRefused},
    // Two seats creating one name at once: the loser hears of the catalogue's index.
    {{}, {"pg_type_typname_nsp_index"}, texts::kReasonMadeByOtherSeat},
    {{"42P07"}, {"already exists"}, texts::kReasonNameTaken},
    {{"5", "6", "55P03", "57014"},
     {"database is locked", "database table is locked", "lock timeout"},
     texts::kReasonLocked},
    {{"13", "53100"},
     {"database or disk is full", "No space left on device"},
     texts::kReasonDiskFull},
    {{"8", "25006"}, {"readonly database", "read-only transaction"}, texts::kReasonReadOnly},
    {{"26"}, {"file is not a database"}, texts::kReasonNotDatabase},
    {{},
     {"permission denied for schema", "permission denied for database"},
     texts::kReasonCannotCreate},
    {{"42501"}, {"permission denied", "must be owner"}, texts::kReasonNoPermission},
    {{"42P01"}, {"no such table"}, texts::kReasonNoSuchTable},
    // A server that is starting or stopping refuses new connections for a while.
    {{"57P03"}, {"the database system is"}, texts::kReasonServerRestarting},
    {{"57P01", "57P02", "08003", "08006"},
     {"server closed the connection", "terminating connection", "no connection to the server",
      "connection not open", "database not open", "could not receive data", "could not send data",
      "connection to server was lost", "SSL SYSCALL error", "SSL connection has been closed",
      "服务器意外地关闭了联接", "中断联接", "没有到服务器的联接", "无法从服务器接收数据",
      "无法向服务器发送数据"},
     texts::kReasonConnectionLost},
    {{"08001", "08004"},
     {"could not connect", "Connection refused", "Is the server running",
      "could not translate host name", "timeout expired", "No route to host",
      "Network is unreachable", "服务器是否在", "拒绝连接", "无法解释主机名", "超时满",
      "没有到主机的路由", "网络不可达"},
     texts::kReasonServerUnreachable},
};

bool fits(const KnownReason& known, const QString& code, const QString& text) {
    for (const char* knownCode : known.codes)
        if (code == QLatin1String(knownCode))
            return true;
    for (const char* words : known.words)
        if (text.contains(QString::fromUtf8(words), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

QString sellerReason(const QString& code, const QString& databaseText) {
    for (const KnownReason& known : kKnownReasons)
        if (fits(known, code, databaseText))
            return known.sentence;
    return {};
}

StorageError failure(const QString& failureText, const QString& code, const QString& databaseText) {
    // A server's message begins with its severity and ends with a newline, one
    // about a statement goes on to repeat it, and Qt adds the code in brackets: the
    // message alone is kept.
    QString text = databaseText.section(QStringLiteral("\nLINE "), 0, 0).trimmed();
    if (const QString codeSuffix = QLatin1Char('(') + code + QLatin1Char(')');
        !code.isEmpty() && text.endsWith(codeSuffix))
        text = text.chopped(codeSuffix.size()).trimmed();
    for (const QLatin1String severity : {QLatin1String("ERROR:"), QLatin1String("FATAL:")})
        if (text.startsWith(severity))
            text = text.mid(severity.size()).trimmed();
    return StorageError(failureText, sellerReason(code, text), text);
}

StorageError failure(const QString& failureText, const QSqlError& error) {
    return failure(failureText, error.nativeErrorCode(),
                   error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

StorageError forAction(const StorageError& failure, const QString& actionText) {
    if (failure.message() == texts::kConnectFailed && failure.reason() == texts::kReasonLocked)
        return StorageError(actionText, failure.reason(), failure.detail());
    return failure;
}

} // namespace dbreasons
