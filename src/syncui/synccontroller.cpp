/*
 * Runs contact syncs one at a time on a worker thread and decides when the next one starts. A
 * request from the timer, the user or an account change passes through syncNow(), which gathers
 * account, password and the user's pending answers and hands copies to the thread. The worker
 * posts its result back, and finished() takes it on the controller's own thread: it sets the
 * timer, reports trouble, emits signals and may start another run. A non-null m_thread means a run
 * is under way, and it is cleared before a new one can start.
 */
#include "synccontroller.h"
#include "certificatequestion.h"
#include "syncfailuretext.h"
#include "sync/davclient.h"
#include "base/apperror.h"
#include "desktop/errorboundary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

namespace {

bool sameFile(const QString &a, const QString &b)
{
    // Without the empty check, an account with no file would match a window with no file open.
    // Relative and absolute spellings of one path compare equal.
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

QString minutesText(int ms)
{
    // Rounds to the nearest minute, but never shows zero: 89999 ms gives 1, 90000 ms gives 2, and
    // 5000 ms still gives 1.
    const int minutes = std::max(1, (ms + 30000) / 60000);
    return QCoreApplication::translate("Sync", "%1 мин.").arg(minutes);
}

} // namespace

SyncController::SyncController(QWidget *window, std::function<QString()> databasePath, QObject *parent)
    : QObject(parent), m_window(window), m_databasePath(std::move(databasePath))
{
    // One shot only: the pause differs after a success, a failure or a save, so each of them sets
    // its own.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, ErrorBoundary::guarded([this] { syncNow(); }));
}

SyncController::~SyncController()
{
    // The worker uses m_cancel and m_inEdit through this object, so it must have ended before the
    // members go. A result already posted is dropped by Qt along with its receiver.
    if (m_thread) {
        m_cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

bool SyncController::isSetUp() const
{
    const std::optional<SyncAccount> account = SyncAccount::load();
    return account && sameFile(account->database, m_databasePath());
}

void SyncController::accountChanged()
{
    // The failure count, the messages and the settled conflicts belong to the former account.
    // Clearing m_told lets the same fault be told anew for this one.
    m_failures = 0;
    m_error.clear();
    m_told.clear();
    m_waiting = 0;
    m_resolutions.clear();
    if (isSetUp())
        syncNow(true);
    else
        m_timer.stop();
    emit stateChanged();
}

void SyncController::settle(qint64 rowId, Resolution resolution)
{
    // Only kept here; the next syncNow() that gets a password takes it along. A second answer for
    // the same row replaces the first.
    m_resolutions.insert(rowId, resolution);
}

void SyncController::syncSoon()
{
    // Each call starts the second over: saves at 0, 600 and 1200 ms give one sync at 2200 ms. It
    // also replaces a longer pause the timer was waiting out.
    if (isSetUp() && !m_thread)
        m_timer.start(1000);
}

std::optional<QString> SyncController::passwordFor(const SyncAccount &account, bool byUser)
{
    if (std::optional<QString> kept = m_passwords.read(account.secretKey()))
        return kept;
    // A sync started by the timer must not interrupt the user with a question; the caller shows a
    // hint in the state text instead.
    if (!byUser)
        return std::nullopt;
    bool given = false;
    const QString password =
        QInputDialog::getText(m_window, QStringLiteral("Nomirad"),
                              QCoreApplication::translate("Sync", "Пароль пользователя «%1» на сервере %2:")
                                  .arg(account.user, account.server.host()),
                              QLineEdit::Password, QString(), &given);
    // Only cancelling counts as no password; an empty entry confirmed with OK is used as given.
    if (!given)
        return std::nullopt;
    m_passwords.write(account.secretKey(), password);
    return password;
}

void SyncController::syncNow(bool byUser)
{
    // Requests during a run merge into a single one that finished() starts. If any of them came
    // from the user, the merged one may ask for a password.
    if (m_thread) {
        m_again = true;
        m_againByUser = m_againByUser || byUser;
        return;
    }
    const std::optional<SyncAccount> account = SyncAccount::load();
    const QString database = m_databasePath();
    if (!account || !sameFile(account->database, database))
        return;
    const std::optional<QString> password = passwordFor(*account, byUser);
    if (!password) {
        m_error = QCoreApplication::translate("Sync", "нужен пароль: выберите «Синхронизировать» в меню значка.");
        emit stateChanged();
        return;
    }
    m_timer.stop();
    m_cancel = false;
    // Moved rather than dropped: isSettled() also looks in m_sending, so these conflicts count as
    // settled during the run, and a failed run puts them back.
    m_sending = m_resolutions;
    m_resolutions.clear();
    const DavAccount dav{account->server, account->user, *password, account->trustedFingerprint()};
    const QUrl book = account->addressBook;
    // An answer about mass removal holds for one run only; the exchange returns the setting to
    // Ask, so a later mass removal is asked about again.
    const MassRemoval here = std::exchange(m_removalHere, MassRemoval::Ask);
    const MassRemoval there = std::exchange(m_removalThere, MassRemoval::Ask);
    // The worker gets copies of everything but the two atomics, m_cancel and m_inEdit, which it
    // shares with the controller while running.
    m_thread = QThread::create([this, dav, database, book, resolutions = m_sending, here, there] {
        Result result;
        try {
            DavClient client(dav, &m_cancel);
            CardSync sync(database, client, book);
            sync.setContactInEdit(&m_inEdit);
            sync.settle(resolutions);
            sync.decideRemovals(here, there);
            result.outcome = sync.run();
            result.waiting = result.outcome->waiting;
        } catch (const SyncError &error) {
            result.failure = error.failure();
        } catch (const AppError &error) {
            // Every standard exception ends as a failure, because finished() reads result.failure
            // unchecked when there is no outcome.
            result.failure = SyncFailure{SyncFailureKind::LocalFile, {}, {}, 0, error.message()};
        } catch (const std::exception &error) {
            result.failure = SyncFailure{SyncFailureKind::LocalFile, {}, {}, 0, QString::fromLocal8Bit(error.what())};
        }
        // A failed run gives no count, so it is read from the file; if that fails too, waiting
        // stays 0.
        if (!result.outcome) {
            try {
                result.waiting = CardSync::waitingChanges(database);
            } catch (const std::exception &) {
            }
        }
        // Queued, so that finished() runs on the controller's thread, where the members and
        // message boxes may be touched.
        QMetaObject::invokeMethod(this, ErrorBoundary::guarded([this, result] { finished(result); }),
                                  Qt::QueuedConnection);
    });
    m_thread->start();
    emit stateChanged();
}

void SyncController::finished(const Result &result)
{
    // The result is posted from inside the thread's function, so the thread may still be finishing
    // when this runs.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_waiting = result.waiting;
    const std::optional<SyncAccount> account = SyncAccount::load();
    if (result.outcome) {
        m_failures = 0;
        m_error.clear();
        m_told.clear();
        m_lastSync = QDateTime::currentDateTime();
        m_timer.start(IntervalMs);
    } else {
        // Settled conflicts go with the next try.
        for (auto it = m_sending.cbegin(); it != m_sending.cend(); ++it)
            m_resolutions.insert(it.key(), it.value());
        const SyncFailure &failure = *result.failure;
        // Acceptance saves the fingerprint in the account, which syncNow() then loads afresh.
        // Returning here keeps this try from being counted or told as a failure.
        if (account && failure.kind == SyncFailureKind::UntrustedCertificate && !m_cancel
            && trustCertificate(*account, failure.detail)) {
            syncNow(true);
            return;
        }
        if (account && failure.kind == SyncFailureKind::RefusedPassword)
            m_passwords.forgetThisRun(account->secretKey());
        // Counts failures in a row, from which the next pause is worked out; a success or a
        // changed account sets it back to 0.
        ++m_failures;
        const QString told = syncFailureText(failure);
        if (retryMayHelp(failure.kind)) {
            const int pause = retryPauseMs(m_failures);
            m_error = told + QLatin1Char(' ')
                      + QCoreApplication::translate("Sync", "Следующая попытка через %1.").arg(minutesText(pause));
            m_timer.start(pause);
        } else {
            // Trying again would meet the same answer: the user acts first.
            m_error = told + QLatin1Char(' ')
                      + QCoreApplication::translate("Sync", "Чтобы попробовать снова, выберите «Синхронизировать».");
            m_timer.stop();
        }
        // Gets the text without the pause: with "next try in N minutes" in it, each longer pause
        // would look like a new fault and open another box.
        tellOnce(told, failure.kind);
    }
    m_sending.clear();
    emit stateChanged();
    if (result.outcome && result.outcome->changedHere())
        emit contactsChanged();
    if (result.outcome && !result.outcome->conflicts.isEmpty())
        emit conflictsFound(result.outcome->conflicts);
    if (result.outcome && !result.outcome->passedOver.isEmpty())
        tellPassedOver(result.outcome->passedOver);
    // The answers are stored for the next run, and m_again makes that run follow at once, where
    // syncNow() passes them to the sync.
    if (result.outcome && account && (result.outcome->heldHere || result.outcome->heldThere)) {
        if (result.outcome->heldHere)
            m_removalHere = askAboutRemovals(result.outcome->heldHere, true, *account);
        if (result.outcome->heldThere)
            m_removalThere = askAboutRemovals(result.outcome->heldThere, false, *account);
        m_again = true;
    }
    if (m_again) {
        const bool byUser = m_againByUser;
        m_again = m_againByUser = false;
        syncNow(byUser);
    }
}

MassRemoval SyncController::askAboutRemovals(int count, bool here, const SyncAccount &account)
{
    const QString where = tr("«%1» (%2 на %3)").arg(account.addressBookName, account.user, account.server.host());
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Nomirad"),
        here ? tr("Синхронизация с %1 удалила бы здесь контактов: %2. На сервере их больше нет.").arg(where).arg(count)
             : tr("Синхронизация с %1 удалила бы на сервере контактов: %2. Здесь их удалили.").arg(where).arg(count),
        QMessageBox::NoButton, m_window);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(here ? tr("«Удалить» удаляет их здесь (они будут в корзине). «Оставить» оставляет их здесь "
                                     "и отправляет обратно на сервер.")
                                : tr("«Удалить» удаляет их на сервере (здесь они в корзине). «Оставить» возвращает "
                                     "их сюда с сервера."));
    QPushButton *remove = box.addButton(tr("Удалить"), QMessageBox::DestructiveRole);
    QPushButton *keep = box.addButton(tr("Оставить"), QMessageBox::AcceptRole);
    // Enter and Escape both keep the contacts; only a press of the remove button returns Apply.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == remove ? MassRemoval::Apply : MassRemoval::Keep;
}

void SyncController::tellPassedOver(const QList<PassedOverCard> &cards)
{
    QStringList named;
    // Names ten cards at most, by address where a card has no name; for 12 cards the text ends
    // with "and 2 more".
    for (const PassedOverCard &card : cards.mid(0, 10))
        named << (card.name.isEmpty() ? card.href : tr("«%1» (%2)").arg(card.name, card.href));
    if (cards.size() > 10)
        named << tr("и ещё %1").arg(cards.size() - 10);
    const QString message = tr("Карточки с сервера, которые не удалось прочитать: %1. Остальные контакты "
                               "синхронизированы; эти Nomirad попробует получить снова при следующей синхронизации.")
                                .arg(named.join(QStringLiteral(", ")));
    if (message == m_toldPassedOver)
        return; // told already: the same cards, still unread
    m_toldPassedOver = message;
    // m_box is shared with tellOnce(), so one notice at most stays open. The box deletes itself on
    // closing, and the QPointer then turns null.
    if (m_box)
        m_box->close();
    m_box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Nomirad"), message, QMessageBox::Ok, m_window);
    m_box->setTextFormat(Qt::PlainText);
    m_box->setAttribute(Qt::WA_DeleteOnClose);
    m_box->setWindowModality(Qt::NonModal);
    m_box->show();
}

bool SyncController::trustCertificate(SyncAccount account, const QString &fingerprint)
{
    if (!askToTrustCertificate(m_window, SyncAccount::serverName(account.addressBook), fingerprint))
        return false;
    // The fingerprint is stored after the server's name and a space, tying the acceptance to that
    // server.
    account.acceptedCertificate = SyncAccount::serverName(account.addressBook) + QLatin1Char(' ') + fingerprint;
    account.save();
    return true;
}

void SyncController::tellOnce(const QString &message, SyncFailureKind kind)
{
    // m_told is emptied by a success, so the same fault is told again if it returns after a good
    // sync.
    if (message == m_told)
        return;
    m_told = message;
    if (m_box)
        m_box->close();
    // Told without stopping the window: the program goes on with its file.
    m_box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Nomirad"),
                            QCoreApplication::translate("Sync", "Синхронизация с сервером не удалась: %1").arg(message),
                            QMessageBox::Ok, m_window);
    m_box->setTextFormat(Qt::PlainText);
    // A refused password is not tried again: the user gives it anew.
    QString next;
    if (kind == SyncFailureKind::RefusedPassword)
        next = QCoreApplication::translate("Sync", "Контакты остаются в файле. Чтобы ввести пароль заново, выберите "
                                                   "«Синхронизировать» в меню значка Nomirad. Ждут отправки: %1.");
    else if (!retryMayHelp(kind))
        next = QCoreApplication::translate("Sync", "Контакты остаются в файле; сам Nomirad больше не пробует. Когда "
                                                   "всё будет готово, выберите «Синхронизировать» в меню значка "
                                                   "Nomirad. Ждут отправки: %1.");
    else
        next = QCoreApplication::translate("Sync", "Контакты остаются в файле; Nomirad повторит попытку сам. Ждут "
                                                   "отправки: %1.");
    // finished() sets m_waiting before it calls here, so the number belongs to the run that just
    // failed.
    m_box->setInformativeText(next.arg(m_waiting));
    m_box->setAttribute(Qt::WA_DeleteOnClose);
    m_box->setWindowModality(Qt::NonModal);
    m_box->show();
}

QString SyncController::stateText() const
{
    const std::optional<SyncAccount> account = SyncAccount::load();
    if (!account || !sameFile(account->database, m_databasePath()))
        return {};
    QString text = QCoreApplication::translate("Sync", "Синхронизация с «%1»").arg(account->addressBookName);
    if (m_thread)
        return text + QCoreApplication::translate("Sync", ": идёт…");
    // A fault takes precedence over the time of the last good sync, and a running sync hides both
    // as well as the count.
    if (!m_error.isEmpty())
        text += QCoreApplication::translate("Sync", ": %1").arg(m_error);
    else if (m_lastSync.isValid())
        text += QCoreApplication::translate("Sync", ": %1").arg(m_lastSync.toString(QStringLiteral("HH:mm")));
    return text + QLatin1Char('\n') + QCoreApplication::translate("Sync", "Ждут отправки: %1").arg(m_waiting);
}
