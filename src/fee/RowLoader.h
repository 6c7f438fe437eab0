#pragma once

#include "core/TemplateBlock.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

// What one read of the templates gives the page.
struct RowsRead {
    // The rows as the store holds them now: the same blocks as the answer before
    // when nothing changed. After a failure, the blocks last read.
    TemplateBlocks blocks;
    // Why the rows could not be read now; empty when they are current.
    QString failure;
    // The failure is a server that is away, and being connected to again.
    bool connectionLost = false;
    // Templates another program keeps locked: each keeps the rows read before.
    QStringList locked;
};

// Reads the templates' rows on a thread of its own, so that the window never
// waits on the store: not at start, not while another program holds a table, not
// while a server is away or a burst of changes arrives. On a server it listens for
// the store's notices, takes those of a burst together and rereads what they name,
// with the catalogue; it asks now and then whether the link still answers, and
// after a lost or silent link connects again, waiting longer after each failed
// try, and rereads what changed meanwhile.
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
    void read(const RowsRead& rows);
    // The catalogue changed (another seat, or this program, added, renamed or
    // removed a template): the names, read by the reading thread, which reads the
    // rows of these templates from then on.
    void catalogueRead(const QStringList& templateNames);

private:
    class Worker;
    QThread thread;
    Worker* worker;
    int pendingRequests = 0;
    // The last catalogue the reading thread sent: names asked for before it came
    // are out of date there.
    int catalogueNumber = 0;
};
