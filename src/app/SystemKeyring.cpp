#include "app/PasswordKeeper.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

// The keyring's name for the program's entries.
const QString kService = QStringLiteral("kuaidi");

// Runs a keyring job to its end; the calls are short, and the seller waits for
// their answer in any case.
void runJob(QKeychain::Job& job, const QString& account) {
    job.setAutoDelete(false);
    // Without a keyring the job fails, rather than writing the password to a file.
    job.setInsecureFallback(false);
    job.setKey(account);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

class SystemKeyring : public PasswordKeeper {
public:
    std::optional<QString> password(const QString& account) override {
        QKeychain::ReadPasswordJob job(kService);
        runJob(job, account);
        if (job.error() != QKeychain::NoError)
            return std::nullopt;
        return job.textData();
    }

    bool keep(const QString& account, const QString& password, QString* reason) override {
        QKeychain::WritePasswordJob job(kService);
        job.setTextData(password);
        runJob(job, account);
        if (job.error() == QKeychain::NoError)
            return true;
        if (reason)
            *reason = job.errorString();
        return false;
    }

    void forget(const QString& account) override {
        QKeychain::DeletePasswordJob job(kService);
        runJob(job, account);
    }
};

} // namespace

std::unique_ptr<PasswordKeeper> systemKeyring() {
    return std::make_unique<SystemKeyring>();
}
