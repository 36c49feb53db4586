#pragma once
#include "birthdays/birthdayscan.h"
#include "birthdays/remindedlist.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class Clock;
class DesktopNotification;
class QAction;
class QActionGroup;
class TrayResidency;

// Birthdays said on the desktop: on the day, and `daysAhead` days before
// as well, one notification for each of the two (naming every contact of
// it, a few dozen at most, the rest counted), each contact of each file once a day however often the program
// starts (kept per user). Looked for off the window's thread after start-up, at midnight,
// on waking and when the contacts change. The tray's tooltip names today's.
class BirthdayReminder : public QObject {
    Q_OBJECT
public:
    BirthdayReminder(std::function<QString()> databasePath, TrayResidency &tray, QObject *parent = nullptr);
    ~BirthdayReminder() override;

    // Looks (again), and reminds of what was not said yet today.
    void look();
    int daysAhead() const { return m_daysAhead; }
    // Stored first; a refused write throws and changes nothing.
    void setDaysAhead(int days);
    QDate today() const;
    DesktopNotification *notification() const { return m_notification; }

    // How many of a day's names the tray's tooltip and a notification list.
    static constexpr int HintNames = 10;
    static constexpr int NotificationLines = 20;

signals:
    // A notification of a birthday was clicked: the contact is wanted.
    void contactWanted(qint64 rowId);

private:
    void addTrayChoices(TrayResidency &tray);
    void showChoice();
    void found(const QString &path, const QDate &day, std::vector<ComingBirthday> birthdays);
    void remind(const QString &fileKey, const QDate &day, int daysLeft,
                const std::vector<const ComingBirthday *> &birthdays);

    std::function<QString()> m_databasePath;
    TrayResidency &m_tray;
    Clock *m_clock;
    DesktopNotification *m_notification;
    QHash<quint32, qint64> m_shownContact; // notification → the contact a click shows
    QHash<int, QAction *> m_choiceItems;
    int m_daysAhead = 1;
    std::thread m_looking;
    std::atomic_bool m_stop = false;
    bool m_lookAgain = false;
    RemindedList m_remindedThisRun{QString(), QDate()}; // when the settings store refuses it
};
