#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QLocalSocket;
class QTcpSocket;

// A way to the tests' server over TCP on 127.0.0.1 that the test can cut, stall,
// restart and open again, as a server restart or a network outage does to a seat:
// each connection is relayed to the server's Unix socket. Relays on the test's own
// thread, so only connections made on other threads may pass through it.
class ServerPassage : public QObject {
    Q_OBJECT

public:
    // The passage to the database at `address` (an address of TestServerDatabase).
    explicit ServerPassage(const QString& address);
    ~ServerPassage() override;

    // The database's address through the passage.
    const QString& address() const { return passageAddress; }
    // Every relayed connection is closed and new ones are refused.
    void cut();
    // Nothing passes any more either way, and nothing is closed: a switch or a
    // wireless link that drops. New connections are taken and never answered.
    void stall();
    // As a server that restarts: every relayed connection is ended with the
    // server's "terminating connection" error, and a new one is answered with
    // "the database system is starting up" (SQLSTATE 57P03) and closed.
    void restart();
    // Relays again; connections left from a stall are closed, as their seat has
    // given them up.
    void open();

private:
    enum class State { Open, Stalled, Restarting };
    void accept();
    void relay(QTcpSocket* client);
    void answerAsStarting(QTcpSocket* client);
    void closeClients();

    QTcpServer listener;
    quint16 port = 0;
    QString serverSocket;
    QString passageAddress;
    State state = State::Open;
    QList<QTcpSocket*> clients;
};
