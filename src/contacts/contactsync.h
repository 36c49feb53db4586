#pragma once
#include "sync/cardsync.h"

#include <QList>
#include <QObject>
#include <functional>

class ContactStore;
class QAction;
class QWidget;
class SyncController;
class TrayResidency;

// The window's side of the sync: the tray's "Синхронизировать", the
// account dialog, the list, fields and grid following what came from the
// server (once no contact is being edited), and the question about a
// contact changed both here and there.
class ContactSync : public QObject {
    Q_OBJECT
public:
    // `showChanges` reads the file again into the list, fields and grid,
    // keeping what is being typed.
    ContactSync(QWidget *window, ContactStore &store, TrayResidency &tray, std::function<void()> showChanges,
                QObject *parent = nullptr);

    // At start-up and after another file is opened: syncs when the
    // account is this file's.
    void start();
    void openAccount(QWidget *over);
    QString stateText() const;
    SyncController &controller() const { return *m_controller; }

signals:
    void stateChanged();

private:
    void followEditing();
    void showArrivals();
    void askAbout(const QList<SyncConflict> &conflicts);
    void askNextConflict();
    // The fields on which the two sides of a conflict differ, one a line.
    static QString differences(const SyncConflict &conflict);
    void showState();
    QWidget *m_window;
    ContactStore &m_store;
    TrayResidency &m_tray;
    std::function<void()> m_showChanges;
    SyncController *m_controller;
    QAction *m_syncItem;
    bool m_showWhenIdle = false;
    QList<SyncConflict> m_conflicts;
    bool m_asking = false;
};
