// The data set's hold on the file under it: the fields are bound to the
// table's columns by name, and bound again when another program changes
// them; the file is the one its path names.
#include "sqlstatement.h"
#include <QCoreApplication>

int DataSet::schemaVersion() const
{
    sqlite3 *db = m_connection ? m_connection->handle() : nullptr;
    return int(sqliteNumber(db, "PRAGMA schema_version", m_schemaVersion));
}

QString DataSet::columnList() const
{
    QStringList columns;
    for (int f = 0; f < fieldCount(); ++f)
        columns << (isPresent(f) ? quoted(m_fieldNames[f]) : QStringLiteral("NULL"));
    return columns.join(QStringLiteral(", "));
}

bool DataSet::rebindColumns()
{
    const int version = schemaVersion();
    if (version == m_schemaVersion)
        return false;
    QStringList now;
    {
        Statement info(*this, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(m_tableName)));
        while (info.step())
            now << info.text(1).toLower();
    }
    m_schemaVersion = version;
    QStringList lost;
    for (int f = 0; f < fieldCount(); ++f) {
        const bool present = now.contains(m_fieldNames[f].toLower());
        if (!present && isPresent(f))
            lost << m_fieldNames[f];
        m_present[size_t(f)] = present;
    }
    dropStatements();
    if (!lost.isEmpty())
        emit fieldsLost(lost);
    return true;
}

void DataSet::checkStillTheFile()
{
    if (m_keepReplacedFile || !m_connection->hasMoved())
        return;
    if (!m_toldReplaced) {
        m_toldReplaced = true;
        emit fileReplaced();
    }
    fail(QCoreApplication::translate(
             "Database",
             "Файл базы контактов «%1» удалён или заменён другим, пока Nomirad работал с ним: из него больше "
             "ничего не читается и в него ничего не записывается.")
             .arg(m_connection->absolutePath()));
}

void DataSet::keepWorkingOnReplacedFile()
{
    m_keepReplacedFile = true;
    emit stateChanged(); // what can be changed has changed
}
