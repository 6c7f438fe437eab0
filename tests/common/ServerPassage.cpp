#include "ServerPassage.h"

#include <QLocalSocket>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QtEndian>

namespace {

// The requests a client may send before its startup message: TLS and GSS
// encryption, which the passage declines as a server without them does.
constexpr quint32 kSslRequest = 80877103;
constexpr quint32 kGssRequest = 80877104;

// A server's ErrorResponse message of severity FATAL.
QByteArray fatalError(const char* code, const char* message) {
    QByteArray fields;
    for (const auto& [type, value] : {std::pair{'S', "FATAL"}, std::pair{'V', "FATAL"},
                                      std::pair{'C', code}, std::pair{'M', message}})
        fields += type + QByteArray(value) + '\0';
    fields += '\0';
    QByteArray length(4, '\0');
    qToBigEndian<quint32>(quint32(fields.size() + 4), length.data());
    return 'E' + length + fields;
}

} // namespace

ServerPassage::ServerPassage(const QString& address) {
    QUrl url(address);
    // The server's Unix socket, in the folder the address names, on the default port.
    serverSocket =
        QUrlQuery(url).queryItemValue(QStringLiteral("host")) + QStringLiteral("/.s.PGSQL.5432");
    connect(&listener, &QTcpServer::newConnection, this, &ServerPassage::accept);
    open();
    port = listener.serverPort();
    url.setQuery(QString());
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port);
    passageAddress = url.toString();
}

ServerPassage::~ServerPassage() {
    cut();
}

void ServerPassage::closeClients() {
    for (QTcpSocket* client : std::as_const(clients))
        client->abort();
    qDeleteAll(clients);
    clients.clear();
}

void ServerPassage::cut() {
    listener.close();
    closeClients();
}

void ServerPassage::stall() {
    state = State::Stalled;
}

void ServerPassage::restart() {
    state = State::Restarting;
    for (QTcpSocket* client : std::as_const(clients)) {
        client->write(fatalError("57P01", "terminating connection due to administrator command"));
        client->flush();
    }
    closeClients();
}

void ServerPassage::open() {
    if (state == State::Stalled)
        closeClients();
    state = State::Open;
    if (!listener.isListening())
        QVERIFY(listener.listen(QHostAddress::LocalHost, port));
}

void ServerPassage::accept() {
    while (QTcpSocket* client = listener.nextPendingConnection()) {
        client->setParent(nullptr);
        clients << client;
        if (state == State::Restarting)
            answerAsStarting(client);
        else if (state == State::Open)
            relay(client);
    }
}

void ServerPassage::relay(QTcpSocket* client) {
    auto* server = new QLocalSocket(client);
    server->connectToServer(serverSocket);
    if (!server->waitForConnected(5000)) {
        client->abort();
        return;
    }
    // While stalled nothing is read, so nothing passes; what waits is dropped with
    // the connection when the passage opens again.
    const auto forward = [this](QIODevice* from, QIODevice* to) {
        if (state == State::Open)
            to->write(from->readAll());
    };
    connect(client, &QTcpSocket::readyRead, server, [=] { forward(client, server); });
    connect(server, &QLocalSocket::readyRead, client, [=] { forward(server, client); });
    connect(server, &QLocalSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    connect(client, &QTcpSocket::disconnected, server, &QLocalSocket::disconnectFromServer);
    forward(client, server);
}

void ServerPassage::answerAsStarting(QTcpSocket* client) {
    // Each message of the client is its length (4 bytes, counting itself), then its
    // body; the startup message is answered with the server's refusal.
    const auto answer = [client] {
        while (client->bytesAvailable() >= 8) {
            const QByteArray head = client->peek(8);
            const quint32 length = qFromBigEndian<quint32>(head.constData());
            const quint32 request = qFromBigEndian<quint32>(head.constData() + 4);
            if (client->bytesAvailable() < length)
                return;
            client->read(length);
            if (length == 8 && (request == kSslRequest || request == kGssRequest)) {
                client->write("N");
                continue;
            }
            client->write(fatalError("57P03", "the database system is starting up"));
            client->disconnectFromHost();
            return;
        }
    };
    connect(client, &QTcpSocket::readyRead, client, answer);
    answer();
}
