#pragma once
#include "sync/cardsync.h"
#include "sync/passwordstore.h"
#include "sync/syncaccount.h"
#include "sync/syncerror.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <functional>
#include <optional>

class QMessageBox;
class QThread;
class QWidget;

// When and how the contacts are synced with the account's address book:
// at start-up, every few minutes, soon after each save and on demand, on a
// thread of its own while the window keeps answering. A fault is told once
// and tried again after a growing pause; the file stays the working copy.
class SyncController : public QObject {
    Q_OBJECT
public:
    // `databasePath` names the file open in the window; only the account's
    // own file is synced. `window` is what questions are asked over.
    SyncController(QWidget *window, std::function<QString()> databasePath, QObject *parent = nullptr);
    ~SyncController() override;

    bool isSetUp() const;
    bool isRunning() const { return m_thread != nullptr; }
    // Starts a sync now (or right after the running one). `byUser`: a
    // missing or refused password is asked for.
    void syncNow(bool byUser = false);
    // A sync a moment from now: several saves in a row make one.
    void syncSoon();
    // The contact being edited in the window (0: none).
    void setContactInEdit(qint64 rowId) { m_inEdit = rowId; }
    // How the user settled a conflict; sent with the next sync.
    void settle(qint64 rowId, Resolution resolution);
    bool isSettled(qint64 rowId) const { return m_resolutions.contains(rowId) || m_sending.contains(rowId); }
    // The account changed (set up, changed or given up).
    void accountChanged();
    PasswordStore &passwords() { return m_passwords; }

    // What the user is told of the sync: when it last ran, what waits,
    // what is wrong.
    QString stateText() const;
    int waiting() const { return m_waiting; }

    static constexpr int IntervalMs = 5 * 60 * 1000;

signals:
    // Contacts came from the server into the file.
    void contactsChanged();
    void conflictsFound(const QList<SyncConflict> &conflicts);
    void stateChanged();

private:
    struct Result {
        std::optional<SyncOutcome> outcome;
        std::optional<SyncFailure> failure; // when there is no outcome
        int waiting = 0;
    };
    void finished(const Result &result);
    std::optional<QString> passwordFor(const SyncAccount &account, bool byUser);
    bool trustCertificate(SyncAccount account, const QString &fingerprint);
    void tellOnce(const QString &message, SyncFailureKind kind);
    // A mass deletion the sync held back: the user says whether it goes.
    MassRemoval askAboutRemovals(int count, bool here, const SyncAccount &account);
    void tellPassedOver(const QList<PassedOverCard> &cards);

    QWidget *m_window;
    std::function<QString()> m_databasePath;
    PasswordStore m_passwords;
    QTimer m_timer;
    QThread *m_thread = nullptr;
    std::atomic<qint64> m_inEdit = 0;
    std::atomic_bool m_cancel = false;
    QHash<qint64, Resolution> m_resolutions;
    QHash<qint64, Resolution> m_sending;
    MassRemoval m_removalHere = MassRemoval::Ask;
    MassRemoval m_removalThere = MassRemoval::Ask;
    bool m_again = false;
    bool m_againByUser = false;
    int m_failures = 0;
    int m_waiting = 0;
    QString m_error;
    QString m_told;
    QString m_toldPassedOver;
    QDateTime m_lastSync;
    QPointer<QMessageBox> m_box;
};
