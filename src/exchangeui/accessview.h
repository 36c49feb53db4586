#pragma once
#include <QString>
#include <QStringList>

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;

// An Access file shown as it is: its table is read into a copy in the
// cache folder, which the window shows read-only; converting it puts that
// copy in the Access file's place and keeps the Access file, untouched,
// beside it under a name that says what it is.
class AccessView {
public:
    // Removes the copies an earlier run left behind (one that was killed):
    // those whose lock no living run of the program holds.
    AccessView();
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
    QStringList m_copies;                            // every copy made, removed at the end
    std::vector<std::unique_ptr<QLockFile>> m_locks; // one a copy, while it lives
};
