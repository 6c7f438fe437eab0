#include "fee/RowLoader.h"

#include "core/StorageError.h"
#include "core/TemplateRowCache.h"
#include "core/Texts.h"

#include <QSocketNotifier>
#include <QTimer>
#include <memory>

namespace {

// How long the reader waits before connecting to a server again: twice as long
// after each failed try, up to the longest wait.
constexpr int kFirstRetryMs = 500;
constexpr int kLongestRetryMs = 10000;
// While idle the reader looks this often for changes that sent no notice, and for
// a connection that died without closing its socket.
constexpr int kIdleCheckMs = 10000;

bool isConnectionLost(const StorageError& failure) {
    return failure.reason() == texts::kReasonConnectionLost ||
           failure.reason() == texts::kReasonServerUnreachable;
}

} // namespace

// The part that lives on the reading thread, with the cache and its connection.
class RowLoader::Worker : public QObject {
public:
    Worker(RowLoader& loader, const QString& databasePath)
        : loader(loader)
        , cache(databasePath) {
        // Children move to the reading thread with the worker.
        retry.setParent(this);
        idleCheck.setParent(this);
        retry.setSingleShot(true);
        QObject::connect(&retry, &QTimer::timeout, this, [this] { readNow(); });
        idleCheck.setInterval(kIdleCheckMs);
        QObject::connect(&idleCheck, &QTimer::timeout, this, [this] { readNow(); });
    }

    // Runs on the reading thread: answers every request made so far with one read.
    void readRequested(const QStringList& names, int requests) {
        templateNames = names;
        answered += requests;
        scheduleRead();
    }

private:
    void readNow() {
        readScheduled = false;
        retry.stop();
        QString failure;
        bool connectionLost = false;
        try {
            given = cache.blocks(templateNames);
            retryMs = kFirstRetryMs;
        } catch (const StorageError& error) {
            // The cache closed its connection; a new one may get the same socket
            // number, so the notifier goes with the old one.
            notifier.reset();
            failure = error.fullText();
            connectionLost = isConnectionLost(error);
            if (connectionLost || wasLost) {
                retry.start(retryMs);
                retryMs = std::min(retryMs * 2, kLongestRetryMs);
            }
        }
        // A reconnected seat hears of changes again, and shows a new catalogue.
        const bool reconnected = wasLost && failure.isEmpty();
        wasLost = connectionLost;
        watchSocket();
        idleCheck.start();
        const int requests = std::exchange(answered, 0);
        QMetaObject::invokeMethod(
            &loader,
            [loader = &loader, blocks = given, failure, connectionLost, requests, reconnected] {
                loader->pendingRequests -= requests;
                if (reconnected)
                    emit loader->storeChanged();
                emit loader->read(blocks, failure, connectionLost);
            },
            Qt::QueuedConnection);
    }

    // Listens on the server's socket for notices, and for the socket closing.
    void watchSocket() {
        const int socket = cache.serverSocket();
        if (notifier && notifier->socket() == socket)
            return;
        notifier.reset();
        if (socket < 0)
            return;
        notifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, this,
                         [this] { takeNotices(); });
    }

    void takeNotices() {
        try {
            if (cache.takeNotices().isEmpty())
                return;
            QMetaObject::invokeMethod(
                &loader, [loader = &loader] { emit loader->storeChanged(); }, Qt::QueuedConnection);
        } catch (const StorageError&) {
            // The socket closed: the read that follows says so and connects again.
            notifier.reset();
        }
        scheduleRead();
    }

    void scheduleRead() {
        if (readScheduled)
            return;
        readScheduled = true;
        QMetaObject::invokeMethod(
            this, [this] { readNow(); }, Qt::QueuedConnection);
    }

    RowLoader& loader;
    TemplateRowCache cache;
    QStringList templateNames;
    TemplateBlocks given;
    std::unique_ptr<QSocketNotifier> notifier;
    QTimer retry;
    QTimer idleCheck;
    int retryMs = kFirstRetryMs;
    int answered = 0;
    bool readScheduled = false;
    bool wasLost = false;
};

RowLoader::RowLoader(const QString& databasePath, QObject* parent)
    : QObject(parent)
    , worker(new Worker(*this, databasePath)) {
    worker->moveToThread(&thread);
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start();
}

RowLoader::~RowLoader() {
    thread.quit();
    thread.wait();
}

void RowLoader::request(const QStringList& templateNames) {
    ++pendingRequests;
    QMetaObject::invokeMethod(
        worker, [worker = worker, templateNames] { worker->readRequested(templateNames, 1); },
        Qt::QueuedConnection);
}
