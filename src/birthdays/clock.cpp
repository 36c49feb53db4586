/*
 * Holds today's date, taken from the system every 30 seconds or from a watched file, and emits
 * dayChanged() when check() reads a different one.
 */
#include "clock.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>

Clock::Clock(QObject *parent) : QObject(parent), m_file(qEnvironmentVariable("NOMIRAD_TODAY_FILE"))
{
    m_today = readToday();
    if (!m_file.isEmpty()) {
        m_watcher = new QFileSystemWatcher({m_file}, this);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
            // A file written anew by replacing it leaves the watch: taken again.
            if (!m_watcher->files().contains(m_file))
                m_watcher->addPath(m_file);
            check();
        });
        return;
    }
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &Clock::check);
    m_timer->start(30 * 1000);
}

QDate Clock::readToday() const
{
    if (m_file.isEmpty())
        return QDate::currentDate();
    QFile file(m_file);
    // A file that is briefly missing or half written keeps the date already held, rather than
    // jumping to the real one.
    if (!file.open(QIODevice::ReadOnly))
        return m_today.isValid() ? m_today : QDate::currentDate();
    const QDate date = QDate::fromString(QString::fromLatin1(file.readAll().trimmed()), Qt::ISODate);
    return date.isValid() ? date : (m_today.isValid() ? m_today : QDate::currentDate());
}

void Clock::check()
{
    const QDate now = readToday();
    if (now == m_today)
        return;
    // Stored before the signal, so a slot that calls today() gets the new day.
    m_today = now;
    emit dayChanged();
}
