#include "fee/RowLoader.h"

#include "core/StorageError.h"
#include "core/TemplateRowCache.h"
#include "core/Texts.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

namespace {

// How long the reader waits before connecting to a server again: twice as long
// after each failed try, up to the longest wait.
constexpr int kFirstRetryMs = 500;
constexpr int kLongestRetryMs = 10000;
// While idle the reader looks this often for changes that sent no notice.
constexpr int kIdleCheckMs = 10000;
// While connected to a server the reader asks this often whether the link still
// answers; with the time an answer is waited for, a silent link is found within
// 10 s.
constexpr int kLinkCheckMs = 3000;
// Notices that follow one another this closely are read together: a burst of
// changes costs a read now and then rather than one per change.
constexpr int kNoticeGatherMs = 200;

bool isConnectionLost(const StorageError& failure) {
    return failure.reason() == texts::kReasonConnectionLost ||
           failure.reason() == texts::kReasonServerUnreachable ||
           failure.reason() == texts::kReasonServerRestarting;
}

} // namespace

// The part that lives on the reading thread, with the cache and its connection.
class RowLoader::Worker : public QObject {
public:
    Worker(RowLoader& loader, const QString& databasePath)
        : loader(loader)
        , cache(databasePath, TemplateRowCache::Locked::KeepRows) {
        // Children move to the reading thread with the worker.
        for (QTimer* timer : {&retry, &idleCheck, &linkCheck, &gather})
            timer->setParent(this);
        retry.setSingleShot(true);
        gather.setSingleShot(true);
        QObject::connect(&retry, &QTimer::timeout, this, [this] { readNow(); });
        QObject::connect(&gather, &QTimer::timeout, this, [this] { readNow(); });
        idleCheck.setInterval(kIdleCheckMs);
        QObject::connect(&idleCheck, &QTimer::timeout, this, [this] { readNow(); });
        linkCheck.setInterval(kLinkCheckMs);
        QObject::connect(&linkCheck, &QTimer::timeout, this, [this] { checkLink(); });
        sinceRead.start();
    }

    // Runs on the reading thread: answers every request made so far with one read.
    // Names given before the catalogue this thread read last are out of date.
    void readRequested(const QStringList& names, int catalogue, int requests) {
        if (catalogue == catalogueNumber)
            templateNames = names;
        answered += requests;
        scheduleRead();
    }

private:
    void readNow() {
        readScheduled = false;
        retry.stop();
        gather.stop();
        sinceRead.restart();
        std::optional<QStringList> catalogue;
        try {
            if (std::exchange(catalogueDue, false)) {
                const QStringList names = cache.catalogue();
                if (names != templateNames)
                    catalogue = templateNames = names;
            }
            given = cache.blocks(templateNames);
            retryMs = kFirstRetryMs;
        } catch (const StorageError& error) {
            fail(error);
            return;
        }
        answer(RowsRead{given, {}, false, cache.lockedTemplates()}, catalogue);
        // Notices that came in with the read's own answers wake no socket watch.
        takeNotices();
    }

    // The rows could not be read: the page keeps those read before, and a lost
    // server is connected to again after a wait, the catalogue read first.
    void fail(const StorageError& error) {
        // The cache closed its connection; a new one may get the same socket
        // number, so the notifier goes with the old one.
        notifier.reset();
        const bool lost = isConnectionLost(error);
        if (lost)
            catalogueDue = true;
        if (lost || wasLost) {
            retry.start(retryMs);
            retryMs = std::min(retryMs * 2, kLongestRetryMs);
        }
        answer(RowsRead{given, error.fullText(), lost, {}}, std::nullopt);
    }

    void answer(const RowsRead& rows, const std::optional<QStringList>& catalogue) {
        wasLost = rows.connectionLost;
        watchSocket();
        idleCheck.start();
        const int requests = std::exchange(answered, 0);
        if (catalogue)
            ++catalogueNumber;
        QMetaObject::invokeMethod(
            &loader,
            [loader = &loader, rows, catalogue, number = catalogueNumber, requests] {
                loader->pendingRequests -= requests;
                if (catalogue) {
                    loader->catalogueNumber = number;
                    emit loader->catalogueRead(*catalogue);
                }
                emit loader->read(rows);
            },
            Qt::QueuedConnection);
    }

    // Listens on the server's socket for notices, and for the socket closing.
    void watchSocket() {
        const int socket = cache.serverSocket();
        if (socket < 0)
            linkCheck.stop();
        else if (!linkCheck.isActive())
            linkCheck.start();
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
        } catch (const StorageError& error) {
            // The socket closed: said at once, then connected to again.
            fail(error);
            return;
        }
        // A template may have been added or renamed.
        catalogueDue = true;
        if (readScheduled || gather.isActive())
            return;
        gather.start(int(std::max<qint64>(0, kNoticeGatherMs - sinceRead.elapsed())));
    }

    void checkLink() {
        if (readScheduled)
            return;
        try {
            cache.checkLink();
        } catch (const StorageError& error) {
            fail(error);
        }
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
    // Counts the catalogues this thread has read and sent to the window.
    int catalogueNumber = 0;
    TemplateBlocks given;
    std::unique_ptr<QSocketNotifier> notifier;
    QTimer retry;
    QTimer idleCheck;
    QTimer linkCheck;
    QTimer gather;
    QElapsedTimer sinceRead;
    int retryMs = kFirstRetryMs;
    int answered = 0;
    bool readScheduled = false;
    bool catalogueDue = false;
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
        worker,
        [worker = worker, templateNames, catalogue = catalogueNumber] {
            worker->readRequested(templateNames, catalogue, 1);
        },
        Qt::QueuedConnection);
}
