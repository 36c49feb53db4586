#pragma once
#include <QString>
#include <stdexcept>

// The one exception type the program raises. Handlers never catch it: the
// error boundary does, and shows its message in the application's error box.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
