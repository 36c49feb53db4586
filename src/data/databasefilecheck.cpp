#include "databasefilecheck.h"
#include <QCoreApplication>

namespace DatabaseFileCheck {
namespace {

quint32 bigEndian32(const QByteArray &bytes, int offset)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

} // namespace

std::optional<QString> problem(const QByteArray &header, qint64 fileSize)
{
    if (fileSize == 0)
        return QCoreApplication::translate("Database", "файл пуст");
    // Jet and ACE files carry their engine's name at offset 4.
    const QByteArray engine = header.mid(4, 15);
    if (engine == "Standard Jet DB" || engine == "Standard ACE DB")
        return QCoreApplication::translate("Database", "это база Microsoft Access, а эта версия Nomirad открывает "
                                                       "только базы контактов SQLite 3");
    if (!header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return QCoreApplication::translate("Database", "это не файл базы данных (нужна база контактов SQLite 3)");
    if (header.size() < 100)
        return QCoreApplication::translate("Database", "файл базы обрезан");

    quint32 pageSize = (quint32(quint8(header.at(16))) << 8) | quint8(header.at(17));
    if (pageSize == 1)
        pageSize = 65536;
    // A page is a power of two from 512 to 65536 bytes.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return QCoreApplication::translate("Database",
                                           "файл базы повреждён: в его заголовке невозможный размер страницы (%1)")
            .arg(pageSize);
    const quint32 pageCount = bigEndian32(header, 28);
    // The page count in the header is only valid when the two change counters agree.
    const bool countValid = bigEndian32(header, 24) == bigEndian32(header, 92);
    if (countValid && pageCount > 0 && qint64(pageCount) * pageSize > fileSize)
        return QCoreApplication::translate("Database", "файл базы обрезан");
    return std::nullopt;
}

} // namespace DatabaseFileCheck
