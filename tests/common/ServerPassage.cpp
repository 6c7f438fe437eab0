#include "ServerPassage.h"

#include <QLocalSocket>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

ServerPassage::ServerPassage(const QString& address) {
    QUrl url(address);
    // The server's Unix socket, in the folder the address names, on the default port.
    serverSocket =
        QUrlQuery(url).queryItemValue(QStringLiteral("host")) + QStringLiteral("/.s.PGSQL.5432");
    connect(&listener, &QTcpServer::newConnection, this, &ServerPassage::relay);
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

void ServerPassage::cut() {
    listener.close();
    for (QTcpSocket* client : std::as_const(clients))
        client->abort();
    qDeleteAll(clients);
    clients.clear();
}

void ServerPassage::open() {
    QVERIFY(listener.listen(QHostAddress::LocalHost, port));
}

void ServerPassage::relay() {
    while (QTcpSocket* client = listener.nextPendingConnection()) {
        client->setParent(nullptr);
        clients << client;
        auto* server = new QLocalSocket(client);
        server->connectToServer(serverSocket);
        if (!server->waitForConnected(5000)) {
            client->abort();
            continue;
        }
        const auto forward = [](QIODevice* from, QIODevice* to) { to->write(from->readAll()); };
        connect(client, &QTcpSocket::readyRead, server, [=] { forward(client, server); });
        connect(server, &QLocalSocket::readyRead, client, [=] { forward(server, client); });
        connect(server, &QLocalSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        connect(client, &QTcpSocket::disconnected, server, &QLocalSocket::disconnectFromServer);
        forward(client, server);
    }
}
