#pragma once
#include <QString>
#include <QUrl>
#include <exception>

// Why a sync, or a question to the server, failed.
enum class SyncFailureKind {
    Cancelled,
    Unreachable, // no connection, refused, name unknown
    TimedOut,
    UntrustedCertificate, // `detail` is its SHA-256 fingerprint
    RefusedPassword,
    Forbidden,
    NotFound,
    ServerFault, // 5xx
    UnexpectedStatus,
    RedirectedElsewhere, // `detail` is where to
    RedirectLoop,
    UnreadableAnswer, // `detail` says what was wrong with it
    AnswerTooLarge,   // `detail` is the limit in megabytes
    LocalFile,        // the database file; `detail` is the data layer's message
};

// A failed sync as a value. The words the user reads are made where it is
// shown; the retry policy reads the kind.
struct SyncFailure {
    SyncFailureKind kind = SyncFailureKind::Unreachable;
    QString server; // host, and port when not the scheme's
    QUrl url;       // what was asked for, without user info
    int status = 0; // the HTTP status, when there was one
    QString detail; // the network's own words, a fingerprint, an address
    // Unreachable: QNetworkReply's error code, for words of our own (the
    // network's are English).
    int networkError = 0;
};

// Thrown by the DAV client and the sync.
class SyncError : public std::exception {
public:
    explicit SyncError(SyncFailure failure) : m_failure(std::move(failure)) {}
    const SyncFailure &failure() const { return m_failure; }
    const char *what() const noexcept override { return "CardDAV sync failed"; }

private:
    SyncFailure m_failure;
};

// The pause before trying again after `failures` failed syncs in a row:
// half a minute, doubled each time, at most half an hour.
int retryPauseMs(int failures);

// Whether trying again later may help: a refused password, an untrusted
// certificate or a redirect elsewhere wait for the user instead.
bool retryMayHelp(SyncFailureKind kind);
