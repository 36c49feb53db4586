/*
 * Turns one day's reminders into a line of words parted by blanks, and reads such a line back. The
 * constructor and add fill the set that contains looks in, and text writes the entries out behind
 * the date.
 */
#include "remindedlist.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

QString entry(const QString &fileKey, qint64 rowId, int daysLeft)
{
    return QStringLiteral("%1:%2:%3").arg(fileKey).arg(rowId).arg(daysLeft);
}

} // namespace

RemindedList::RemindedList(const QString &kept, const QDate &today) : m_day(today)
{
    const QStringList words = kept.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An empty line, or one whose first word is another date, leaves the list empty, so a new day
    // starts afresh.
    if (!words.isEmpty() && QDate::fromString(words.front(), Qt::ISODate) == today)
        for (qsizetype i = 1; i < words.size(); ++i)
            if (!m_known.contains(words[i])) {
                m_known.insert(words[i]);
                m_entries << words[i];
            }
}

bool RemindedList::contains(const QString &fileKey, qint64 rowId, int daysLeft) const
{
    return m_known.contains(entry(fileKey, rowId, daysLeft));
}

void RemindedList::add(const QString &fileKey, qint64 rowId, int daysLeft)
{
    QString added = entry(fileKey, rowId, daysLeft);
    if (!m_known.contains(added)) {
        m_known.insert(added);
        m_entries << std::move(added);
    }
}

QString RemindedList::text() const
{
    return (QStringList{m_day.toString(Qt::ISODate)} + m_entries).join(QLatin1Char(' '));
}

QString reminderFileKey(const QString &path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist; the absolute path stands in for
    // it then.
    const QByteArray name = (canonical.isEmpty() ? file.absoluteFilePath() : canonical).toUtf8();
    // Eight bytes of the path's hash: short in the line, and no blank or
    // colon of the path's own in it.
    return QString::fromLatin1(QCryptographicHash::hash(name, QCryptographicHash::Sha1).left(8).toHex());
}
