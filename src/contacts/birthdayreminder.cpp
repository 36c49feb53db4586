/*
 * Scans the contacts' file for birthdays on a worker thread and tells of them in the tray's hint
 * and in notifications. look() starts the scan, found() takes the result back on the object's own
 * thread, and remind() shows what was not said yet and records it once shown. The worker gets
 * copies of the path, day and range and shares only m_stop, so the other members need no lock as
 * long as look() is called on the object's thread.
 */
#include "birthdayreminder.h"

#include <QLocale>
#include "base/apperror.h"
#include "birthdays/agewords.h"
#include "birthdays/clock.h"
#include "birthdays/remindedlist.h"
#include "desktop/desktopnotification.h"
#include "desktop/errorboundary.h"
#include "settings/settingtable.h"
#include "window/trayresidency.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QStringList>

namespace {

constexpr int Choices[] = {0, 1, 3, 7};

RemindedList readReminded(const QDate &today)
{
    try {
        return RemindedList(readTextSetting(Setting::BirthdaysReminded), today);
    } catch (const AppError &) {
        return RemindedList(QString(), today); // no store: reminded once a run instead
    }
}

QString dayWords(int daysLeft)
{
    if (daysLeft == 0)
        return QCoreApplication::translate("BirthdayReminder", "Сегодня день рождения");
    if (daysLeft == 1)
        return QCoreApplication::translate("BirthdayReminder", "Завтра день рождения");
    return QCoreApplication::translate("BirthdayReminder", "День рождения %1").arg(daysInWords(daysLeft));
}

QString lineOf(const ComingBirthday &birthday)
{
    QString line = birthdayLine(birthday);
    if (birthday.next.movedFrom29February)
        line += QCoreApplication::translate("BirthdayReminder", " (29 февраля)");
    return line;
}

} // namespace

BirthdayReminder::BirthdayReminder(std::function<QString()> databasePath, TrayResidency &tray, QObject *parent)
    : QObject(parent), m_databasePath(std::move(databasePath)), m_tray(tray), m_clock(new Clock(this)),
      m_notification(new DesktopNotification(tray.icon(), this))
{
    try {
        const int stored = readIntegerSetting(Setting::BirthdayDaysAhead);
        // A stored number that is not on the menu, such as 5, counts as 1, so one of the items can
        // carry the mark.
        m_daysAhead = std::find(std::begin(Choices), std::end(Choices), stored) != std::end(Choices) ? stored : 1;
    } catch (const AppError &) {
        // a store that cannot be read is told where the options are read
    }
    addTrayChoices(tray);
    connect(m_clock, &Clock::dayChanged, this, ErrorBoundary::guarded([this] { look(); }));
    connect(m_notification, &DesktopNotification::clicked, this, ErrorBoundary::guarded([this](quint32 number) {
                if (const auto found = m_shownContact.constFind(number); found != m_shownContact.cend())
                    emit contactWanted(*found);
            }));
}

BirthdayReminder::~BirthdayReminder()
{
    // Set before the join, so that a running scan can end early. The join cannot be left out:
    // destroying a joinable std::thread ends the program, and the worker still uses this object.
    m_stop = true;
    if (m_looking.joinable())
        m_looking.join();
}

QDate BirthdayReminder::today() const
{
    return m_clock->today();
}

void BirthdayReminder::addTrayChoices(TrayResidency &tray)
{
    QMenu *options = tray.optionsMenuAction()->menu();
    options->addSeparator();
    QMenu *menu = options->addMenu(tr("Напоминать о днях рождения"));
    auto *group = new QActionGroup(menu);
    for (int days : Choices) {
        QAction *item = menu->addAction(days == 0   ? tr("Только в тот же день")
                                        : days == 1 ? tr("И за 1 день")
                                        : days == 3 ? tr("И за 3 дня")
                                                    : tr("И за 7 дней"));
        item->setCheckable(true);
        group->addAction(item);
        // Qt has already moved the mark to the clicked item when triggered arrives, so showChoice
        // first puts it back.
        connect(item, &QAction::triggered, this, ErrorBoundary::guarded([this, days] {
                    showChoice(); // a refused write leaves the mark where it was
                    setDaysAhead(days);
                }));
        m_choiceItems.insert(days, item);
    }
    showChoice();
}

void BirthdayReminder::showChoice()
{
    // setChecked does not emit triggered, so setting the marks here does not come back as a
    // choice.
    for (auto it = m_choiceItems.cbegin(); it != m_choiceItems.cend(); ++it)
        it.value()->setChecked(it.key() == m_daysAhead);
}

void BirthdayReminder::setDaysAhead(int days)
{
    if (days == m_daysAhead)
        return;
    writeSetting(Setting::BirthdayDaysAhead, QString::number(days));
    m_daysAhead = days;
    showChoice();
    look();
}

void BirthdayReminder::look()
{
    // The thread stays joinable after its work is done, until found() joins it, so this also
    // covers a result still waiting in the event queue.
    if (m_looking.joinable()) {
        // One look at a time; the one running is followed by another.
        m_lookAgain = true;
        return;
    }
    const QString path = m_databasePath();
    if (path.isEmpty())
        return;
    const QDate day = m_clock->today();
    const int days = m_daysAhead;
    m_looking = std::thread([this, path, day, days] {
        std::vector<ComingBirthday> birthdays;
        try {
            birthdays = comingBirthdaysInFile(path, day, days, &m_stop);
        } catch (...) {
            // A file that cannot be read is the window's to report; the
            // reminder says nothing of it.
        }
        // Posted after a failed scan too, with an empty list: found() has to join the thread, or
        // every later look() would stop at the check above.
        QMetaObject::invokeMethod(this,
                                  ErrorBoundary::guarded([this, path, day, birthdays] { found(path, day, birthdays); }),
                                  Qt::QueuedConnection);
    });
}

void BirthdayReminder::found(const QString &path, const QDate &day, std::vector<ComingBirthday> birthdays)
{
    if (m_looking.joinable())
        m_looking.join();
    // The result is dropped, as the path, the day or the range may have changed since that scan
    // began. The join above comes first, so that look() can start a new thread.
    if (m_lookAgain) {
        m_lookAgain = false;
        look();
        return;
    }
    // A person reads a dozen names, not thousands: the rest are counted.
    QStringList todays;
    // Counts all of today's contacts while only the first HintNames are named: 13 of them give 10
    // names and "и ещё 3".
    int todaysCount = 0;
    for (const ComingBirthday &birthday : birthdays)
        if (birthday.next.daysLeft == 0 && ++todaysCount <= HintNames)
            todays << (birthday.nickname.isEmpty() ? birthday.name : birthday.nickname);
    if (todaysCount > HintNames)
        todays << tr("и ещё %1").arg(QLocale().toString(todaysCount - HintNames));
    m_tray.setBirthdayHint(todays.isEmpty() ? QString()
                                            : dayWords(0) + QStringLiteral(": ") + todays.join(QStringLiteral(", ")));
    // With m_daysAhead 3, contacts at 0 and at 3 days are reminded of, those at 1 or 2 are not.
    // With 0 both values are the same, and the break below keeps the day from being handled twice.
    for (int daysLeft : {0, m_daysAhead}) {
        std::vector<const ComingBirthday *> due;
        for (const ComingBirthday &birthday : birthdays)
            if (birthday.next.daysLeft == daysLeft)
                due.push_back(&birthday);
        if (!due.empty())
            remind(reminderFileKey(path), day, daysLeft, due);
        if (m_daysAhead == 0)
            break;
    }
}

void BirthdayReminder::remind(const QString &fileKey, const QDate &day, int daysLeft,
                              const std::vector<const ComingBirthday *> &birthdays)
{
    // Read anew on each call, so the call for the days ahead keeps the entries that the call for
    // today has just written.
    RemindedList reminded = readReminded(day);
    std::vector<const ComingBirthday *> fresh;
    for (const ComingBirthday *birthday : birthdays)
        if (!reminded.contains(fileKey, birthday->rowId, daysLeft)
            && !m_remindedThisRun.contains(fileKey, birthday->rowId, daysLeft))
            fresh.push_back(birthday);
    if (fresh.empty())
        return;
    // The summary names the first contact, and the body stays empty when there is no other. With
    // 25 contacts the summary ends in "и ещё 24", and the body has 20 lines, the first contact
    // among them, then "и ещё 5".
    QString summary = dayWords(daysLeft) + QStringLiteral(": ") + lineOf(*fresh.front());
    QStringList lines;
    if (fresh.size() > 1) {
        summary += tr(" и ещё %1").arg(QLocale().toString(qint64(fresh.size() - 1)));
        for (const ComingBirthday *birthday : fresh) {
            if (lines.size() == NotificationLines) {
                lines << tr("и ещё %1").arg(QLocale().toString(qint64(fresh.size()) - NotificationLines));
                break;
            }
            lines << lineOf(*birthday);
        }
    }
    const quint32 number = m_notification->notify(summary, lines.join(QLatin1Char('\n')));
    if (number == 0)
        return; // nothing showed it: said at the next look
    // A click leads to the first contact, the one named in the summary, however many the
    // notification lists.
    m_shownContact.insert(number, fresh.front()->rowId);
    // Recorded only now that the notification has a number; entered earlier, a contact that was
    // never shown would count as reminded.
    for (const ComingBirthday *birthday : fresh) {
        reminded.add(fileKey, birthday->rowId, daysLeft);
        m_remindedThisRun.add(fileKey, birthday->rowId, daysLeft);
    }
    try {
        writeSetting(Setting::BirthdaysReminded, reminded.text());
    } catch (const AppError &) {
        // without a store to keep it in, a contact is reminded once a run
    }
}
