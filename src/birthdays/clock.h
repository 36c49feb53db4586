#pragma once
#include <QDate>
#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

// Today's date, and a signal when it changes: at midnight, or on waking
// from sleep (the check runs every half minute on a clock that stops in
// sleep, so the first one after waking sees the new day). With
// NOMIRAD_TODAY_FILE set (the tests' own clock), today is the ISO date in
// that file, read again whenever the file changes.
class Clock : public QObject {
    Q_OBJECT
public:
    explicit Clock(QObject *parent = nullptr);
    QDate today() const { return m_today; }

signals:
    void dayChanged();

private:
    QDate readToday() const;
    void check();
    QString m_file;
    QDate m_today;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_timer = nullptr;
};
