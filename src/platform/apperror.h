#pragma once
#include <QString>
#include <stdexcept>

// The one exception type the program raises. Handlers never catch it: the
// error boundary does, and shows its message in the application's error box.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// An error of the data layer: missing fields, wrong state, rejected posts.
class DataError : public AppError {
public:
    using AppError::AppError;
};

// The database file could not be connected to at all; start-up cannot go on.
class ConnectionError : public DataError {
public:
    using DataError::DataError;
};
