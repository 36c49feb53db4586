#pragma once
#include <QString>
#include <stdexcept>

// The exception every failure of the program is raised as, its message in
// the user's words. The error boundary catches what no one else does and
// shows it in the application's error box; a few callers catch it (or one
// of its kinds: DataError, ConnectionError) where a failure has a fallback
// of its own, such as the sync's retry or a card the server sent unreadable.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
