#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// An Access file shown as it is: its table is read into a copy in the
// cache folder, which the window shows read-only; converting it puts that
// copy in the Access file's place and keeps the Access file, untouched,
// beside it under a name that says what it is.
class AccessView {
public:
    AccessView() = default;
    ~AccessView();
    AccessView(const AccessView &) = delete;
    AccessView &operator=(const AccessView &) = delete;

    // Reads the Access file (with a progress bar over `parent` if it takes
    // long) and returns the copy to show. Throws AppError.
    QString open(const QString &accessPath, QWidget *parent);
    // The Access file shown, or empty.
    QString accessPath() const { return m_accessPath; }
    // The copy takes the Access file's place; returns that path. Throws
    // AppError, and then nothing was moved.
    QString convert();
    // Nothing is shown from an Access file any more.
    void close();

private:
    QString m_accessPath;
    QString m_copy;
    QStringList m_copies; // every copy made, removed at the end
};
