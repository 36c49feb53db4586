#pragma once
#include <QObject>
#include <QString>

struct sqlite3;

// The connection to the contact database: an SQLite 3 file opened for
// reading and writing, shared with other programs. Opening never creates
// the file, and a failed open leaves the file as it was.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(const QString &name, QObject *parent = nullptr);
    ~Connection() override;

    // The file name, looked up relative to the current directory on open.
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }
    // How long a statement waits for another writer's lock before failing.
    void setBusyTimeoutMs(int ms) { m_busyTimeoutMs = ms; }
    int busyTimeoutMs() const { return m_busyTimeoutMs; }

    // Opens the file for reading only; a file the user may not write is
    // opened so anyway.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const;

    void open(); // throws ConnectionError
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    sqlite3 *handle() const { return m_handle; }
    // The path names another file than the one open (it was deleted,
    // renamed or replaced since).
    bool hasMoved() const;
    QString absolutePath() const { return m_absolutePath; }

signals:
    // The file is about to be let go: statements prepared on it end now.
    void aboutToClose();

private:
    void checkFile(); // throws ConnectionError
    QString m_fileName;
    QString m_absolutePath;
    sqlite3 *m_handle = nullptr;
    int m_busyTimeoutMs = 3000;
    bool m_readOnly = false;
};
