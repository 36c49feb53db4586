#include "connection.h"
#include "base/systemreason.h"
#include "dataerror.h"
#include "databasefilecheck.h"
#include "sqlitefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <QCoreApplication>

Connection::Connection(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

Connection::~Connection()
{
    close();
}

void Connection::checkFile()
{
    const QFileInfo info(m_fileName);
    m_absolutePath = QDir::toNativeSeparators(info.absoluteFilePath());
    const auto fail = [&](const QString &why) {
        throw ConnectionError(QCoreApplication::translate("Database", "Не удаётся открыть базу контактов «%1»: %2.")
                                  .arg(m_absolutePath, why));
    };
    if (!info.exists())
        fail(QCoreApplication::translate("Database", "такого файла нет"));
    if (info.isDir())
        fail(QCoreApplication::translate("Database", "это папка, а не файл базы"));
    // A pipe or a device would hold the program up at the first read.
    if (!info.isFile())
        fail(QCoreApplication::translate("Database", "это канал, устройство или сокет, а не файл базы"));
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        fail(QCoreApplication::translate("Database", "файл не читается (%1)")
                 .arg(systemReasonInWords(file.errorString())));
    const QByteArray header = file.read(100);
    if (auto why = DatabaseFileCheck::problem(header, file.size()))
        fail(*why);
}

void Connection::open()
{
    if (isOpen())
        return;
    checkFile();

    // Opened by SQLite itself, for reading and writing, never creating the
    // file; a file the user may not write is opened for reading only, so
    // nothing fails later for it. So is one in a folder the user may not
    // write: a write needs its journal beside the file.
    const QFileInfo info(m_fileName);
    const bool readOnly = m_readOnly || !info.isWritable() || !QFileInfo(info.absolutePath()).isWritable();
    try {
        m_handle = openSqliteDatabase(info.absoluteFilePath(), {!readOnly, m_busyTimeoutMs, true});
    } catch (const SqliteOpenFailure &failure) {
        throw ConnectionError(QCoreApplication::translate("Database", "Не удаётся открыть базу контактов «%1»: %2.")
                                  .arg(m_absolutePath, failure.message()));
    }
}

bool Connection::hasMoved() const
{
    int moved = 0;
    return m_handle && sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
}

bool Connection::isReadOnly() const
{
    return m_handle && sqlite3_db_readonly(m_handle, "main") == 1;
}

void Connection::close()
{
    if (!m_handle)
        return;
    emit aboutToClose();
    sqlite3_close_v2(m_handle); // any statement left is finalized with it
    m_handle = nullptr;
}
