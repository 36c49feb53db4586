/*
 * Ties the sync controller to the window: its state goes to the tray, arrived contacts to the
 * m_showChanges callback, and conflicts to a series of questions. The table's editing state sets
 * the timing: while a contact is being edited, refreshes and questions wait in m_showWhenIdle and
 * m_conflicts, and followEditing() releases them afterwards. Answers go back to the controller,
 * and one more sync follows them.
 */
#include "contactsync.h"
#include "widgets/threewayquestion.h"
#include "contactstore.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "desktop/errorboundary.h"
#include "desktop/pictures.h"
#include "syncui/accountdialog.h"
#include "syncui/synccontroller.h"
#include "window/dialogplacement.h"
#include "window/trayresidency.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>

// The controller gets the path as a function, not a value, so it can ask again after the store has
// switched files. The store and the tray are held by reference and must outlive this object.
ContactSync::ContactSync(QWidget *window, ContactStore &store, TrayResidency &tray, std::function<void()> showChanges,
                         QObject *parent)
    : QObject(parent), m_window(window), m_store(store), m_tray(tray), m_showChanges(std::move(showChanges)),
      m_controller(new SyncController(
          window, [&store] { return store.connection()->absolutePath(); }, this))
{
    m_syncItem = tray.addMenuCommand(Pictures::icon(QStringLiteral("sync")), tr("Синхронизировать"));
    m_syncItem->setStatusTip(tr("Получить изменения контактов с сервера и отправить свои"));
    connect(m_syncItem, &QAction::triggered, this, ErrorBoundary::guarded([this] { m_controller->syncNow(true); }));
    connect(m_controller, &SyncController::stateChanged, this, ErrorBoundary::guarded([this] { showState(); }));
    connect(m_controller, &SyncController::contactsChanged, this, ErrorBoundary::guarded([this] { showArrivals(); }));
    connect(m_controller, &SyncController::conflictsFound, this,
            ErrorBoundary::guarded([this](const QList<SyncConflict> &conflicts) { askAbout(conflicts); }));
    connect(store.contacts(), &DataSet::stateChanged, this, ErrorBoundary::guarded([this] { followEditing(); }));
    showState();
}

void ContactSync::start()
{
    // The account may not belong to the file now open, so the tray is brought up to date before
    // deciding whether to sync.
    showState();
    if (m_controller->isSetUp())
        m_controller->syncNow();
}

void ContactSync::openAccount(QWidget *over)
{
    AccountDialog dialog(m_controller->passwords(), m_store.connection()->absolutePath(), m_controller->stateText(),
                         over);
    // Placed before exec(), which does not return until the dialog is closed. A cancelled dialog
    // tells the controller nothing.
    placeOverMainWindow(&dialog, m_window);
    if (dialog.exec() == QDialog::Accepted)
        m_controller->accountChanged();
}

QString ContactSync::stateText() const
{
    return m_controller->stateText();
}

void ContactSync::showState()
{
    const bool setUp = m_controller->isSetUp();
    m_syncItem->setVisible(setUp);
    // Disabled during a run, so the menu cannot ask for a second one on top of it.
    m_syncItem->setEnabled(!m_controller->isRunning());
    m_tray.setStateHint(setUp ? m_controller->stateText() : QString());
    emit stateChanged();
}

void ContactSync::followEditing()
{
    DataSet *contacts = m_store.contacts();
    const bool editing = contacts->isActive() && contacts->isEditing();
    // 0 means that no contact is in edit; it is also passed when the table is editing but has no
    // current row.
    m_controller->setContactInEdit(editing && contacts->currentRow() >= 0 ? contacts->rowIdAt(contacts->currentRow())
                                                                          : 0);
    if (editing)
        return;
    // What came while a contact was being edited is shown once it is saved
    // or given up; the save itself goes to the server soon.
    if (m_showWhenIdle) {
        // Cleared before the call is queued, so state changes that the refresh itself causes do
        // not queue it again. The call is queued because this code runs inside the table's own
        // signal.
        m_showWhenIdle = false;
        QMetaObject::invokeMethod(this, ErrorBoundary::guarded([this] { m_showChanges(); }), Qt::QueuedConnection);
    }
    // Queued after the refresh, so the window shows the arrived contacts before the first question
    // appears.
    if (!m_conflicts.isEmpty())
        QMetaObject::invokeMethod(this, ErrorBoundary::guarded([this] { askNextConflict(); }), Qt::QueuedConnection);
    m_controller->syncSoon();
}

void ContactSync::showArrivals()
{
    // Several arrivals during one edit set the same flag and lead to a single refresh.
    if (m_store.contacts()->isEditing())
        m_showWhenIdle = true;
    else
        m_showChanges();
}

void ContactSync::askAbout(const QList<SyncConflict> &conflicts)
{
    // The new list replaces what was waiting. If a question is open at the moment,
    // askNextConflict() returns at once and its running loop goes on with the new list.
    m_conflicts = conflicts;
    if (!m_store.contacts()->isEditing())
        askNextConflict();
}

QString ContactSync::differences(const SyncConflict &conflict)
{
    // Each field the two sides disagree on, both values quoted whole up to a
    // length a message box can show.
    constexpr qsizetype Shown = 200;
    const auto quoted = [](const QString &value) {
        if (value.isEmpty())
            return tr("(пусто)");
        // A value of 200 characters is shown whole; one of 250 is cut to its first 200 and an
        // ellipsis.
        return QStringLiteral("«%1»").arg(value.size() > Shown ? value.left(Shown) + QChar(0x2026) : value);
    };
    QStringList lines;
    for (int f = 0; f < ContactFieldCount; ++f) {
        const auto field = ContactField(f);
        if (conflict.here[field] != conflict.theirs[field])
            lines << tr("%1: здесь %2, на сервере %3")
                         .arg(fieldLabel(field), quoted(conflict.here[field]), quoted(conflict.theirs[field]));
    }
    return lines.join(QLatin1Char('\n'));
}

void ContactSync::askNextConflict()
{
    // A message box runs its own event loop, so a sync signal or the end of an edit can call this
    // again while a question is open. The guard keeps a second box from appearing, and the scope
    // guard lifts it even when an exception leaves the loop.
    if (m_asking)
        return;
    m_asking = true;
    const auto done = qScopeGuard([this] { m_asking = false; });
    bool settled = false;
    // Both conditions are tested again after each answer, since either can change while a box is
    // open. Conflicts left over when editing begins stay in the list for followEditing().
    while (!m_conflicts.isEmpty() && !m_store.contacts()->isEditing()) {
        const SyncConflict conflict = m_conflicts.takeFirst();
        if (m_controller->isSettled(conflict.rowId))
            continue; // answered already, on its way to the server
        const ThreeWayAnswer answer =
            ask(m_window, {tr("Контакт «%1» изменили и здесь, и на сервере после прошлой синхронизации. "
                              "Какой вариант оставить?")
                                   .arg(conflict.nickname)
                               + QLatin1String("\n\n") + differences(conflict),
                           tr("«Решить позже» оставляет оба варианта как есть до следующей синхронизации."),
                           tr("Оставить здешний и отправить на сервер"), tr("Взять с сервера"), tr("Решить позже")});
        // A postponed conflict is already off the list and is not settled, so it is asked about
        // again only when the controller reports it anew.
        if (answer != ThreeWayAnswer::HoldBack) {
            m_controller->settle(conflict.rowId,
                                 answer == ThreeWayAnswer::GoOn ? Resolution::Ours : Resolution::Theirs);
            settled = true;
        }
    }
    // One sync serves all the answers: three settled conflicts start it once, and none settled
    // starts nothing.
    if (settled)
        m_controller->syncNow();
}
