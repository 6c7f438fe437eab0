#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QLocalSocket;
class QTcpSocket;

// A way to the tests' server over TCP on 127.0.0.1 that the test can cut and
// open again, as a server restart or a network outage does to a seat: each
// connection is relayed to the server's Unix socket. While cut, every relayed
// connection is closed and new ones are refused. Relays on the test's own thread,
// so only connections made on other threads may pass through it.
class ServerPassage : public QObject {
    Q_OBJECT

public:
    // The passage to the database at `address` (an address of TestServerDatabase).
    explicit ServerPassage(const QString& address);
    ~ServerPassage() override;

    // The database's address through the passage.
    const QString& address() const { return passageAddress; }
    void cut();
    void open();

private:
    void relay();

    QTcpServer listener;
    quint16 port = 0;
    QString serverSocket;
    QString passageAddress;
    QList<QTcpSocket*> clients;
};
