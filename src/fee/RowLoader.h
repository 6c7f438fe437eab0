#pragma once

#include "core/TemplateBlock.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

// Reads the templates' rows on a thread of its own, so that the window never
// waits on the store: not at start, not while another program holds a table, not
// while a server is away. On a server it listens for the store's notices and
// rereads what they name; after a lost connection it connects again, waiting
// longer after each failed try, and rereads what changed meanwhile.
class RowLoader : public QObject {
    Q_OBJECT

public:
    explicit RowLoader(const QString& databasePath, QObject* parent = nullptr);
    ~RowLoader() override;

    // Asks for the rows of these templates as the store holds them now; read()
    // answers. Asks made while one is being answered are answered together.
    void request(const QStringList& templateNames);
    // True from a request until its answer.
    bool isReading() const { return pendingRequests > 0; }

signals:
    // The rows as the store holds them now: the same blocks as the answer before
    // when nothing changed. A failure gives the blocks last read and its text;
    // `connectionLost` when a server is away and being connected to again.
    void read(const TemplateBlocks& blocks, const QString& failure, bool connectionLost);
    // Another seat, or this program, wrote to the server's templates.
    void storeChanged();

private:
    class Worker;
    QThread thread;
    Worker* worker;
    int pendingRequests = 0;
};
