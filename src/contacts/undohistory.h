#pragma once
#include <QObject>
#include <QString>
#include <deque>
#include <functional>

// The changes of this run that can be taken back, newest last. Each step
// knows how to undo itself; one that is refused (the user kept a change
// made since) stays to be tried again.
class UndoHistory : public QObject {
    Q_OBJECT
public:
    using Undo = std::function<bool()>; // false: not taken back, the step stays
    explicit UndoHistory(QObject *parent = nullptr) : QObject(parent) {}

    void push(const QString &what, Undo undo);
    bool isEmpty() const { return m_steps.empty(); }
    // What the next undo takes back, in the user's words («удаление «Маша»»).
    QString next() const { return m_steps.empty() ? QString() : m_steps.back().what; }
    // Takes the last step back. An error it throws leaves the step in place.
    void undo();
    void clear();

    static constexpr size_t Kept = 100;

signals:
    void changed();

private:
    struct Step {
        QString what;
        Undo undo;
    };
    std::deque<Step> m_steps;
};
