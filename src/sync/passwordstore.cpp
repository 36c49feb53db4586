/*
 * Keeps passwords in the desktop's secret store, with a copy in memory for those written in this
 * run. The asynchronous keychain jobs are waited for in runToEnd(). Once the store proves
 * unusable, m_hasStore goes false and stays so for the life of the object, and only the memory
 * copy is used.
 */
#include "passwordstore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// Runs a job to its end. The store answers over D-Bus within moments, or
// once the user has answered its own prompt (a keyring to unlock or
// create); one that never answers counts as none.
bool runToEnd(QKeychain::Job &job)
{
    // The job lives on the caller's stack, so it must not delete itself. Without the insecure
    // fallback, the library does not resort to storing the password in plain text.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    job.start();
    // User input is held back during the wait, so the window cannot start another action in the
    // middle of this one.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done;
}

// EntryNotFound is not among these: a password that was never saved does not switch the store off.
bool storeMissing(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
           || error == QKeychain::OtherError || error == QKeychain::AccessDenied
           || error == QKeychain::AccessDeniedByUser;
}

} // namespace

QString PasswordStore::service()
{
    return QStringLiteral("Nomirad");
}

std::optional<QString> PasswordStore::read(const QString &key)
{
    if (const auto kept = m_thisRun.constFind(key); kept != m_thisRun.cend())
        return *kept;
    if (!m_hasStore)
        return std::nullopt;
    QKeychain::ReadPasswordJob job(service());
    job.setKey(key);
    if (!runToEnd(job)) {
        m_hasStore = false;
        return std::nullopt;
    }
    if (job.error() == QKeychain::NoError)
        return job.textData();
    if (storeMissing(job.error()))
        m_hasStore = false;
    return std::nullopt;
}

bool PasswordStore::write(const QString &key, const QString &password)
{
    // Stored in memory first, so read() finds the password even when the store fails below.
    m_thisRun.insert(key, password);
    if (!m_hasStore)
        return false;
    QKeychain::WritePasswordJob job(service());
    job.setKey(key);
    job.setTextData(password);
    if (runToEnd(job) && job.error() == QKeychain::NoError)
        return true;
    m_hasStore = false;
    return false;
}

void PasswordStore::remove(const QString &key)
{
    m_thisRun.remove(key);
    if (!m_hasStore)
        return;
    QKeychain::DeletePasswordJob job(service());
    job.setKey(key);
    runToEnd(job);
}
