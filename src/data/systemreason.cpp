/*
 * Turns the system's error text into a translated reason a user can read. The text is matched
 * against strerror() of a set of known codes. For a failed write whose text matches none, the
 * state of the disk and of the process limits is looked at instead, and the cause found goes
 * through the same table.
 */
#include "systemreason.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/statvfs.h>

QString systemReasonInWords(const QString &systemText)
{
    struct Reason {
        int code;
        const char *words;
    };
    // The macro only marks the words for the translators; the lookup happens in translate() below,
    // under the same context "SystemReason", so the two must agree.
    static const Reason reasons[] = {
        {EACCES, QT_TRANSLATE_NOOP("SystemReason", "нет прав доступа")},
        {EPERM, QT_TRANSLATE_NOOP("SystemReason", "действие не разрешено")},
        {EROFS, QT_TRANSLATE_NOOP("SystemReason", "диск доступен только для чтения")},
        {ENOSPC, QT_TRANSLATE_NOOP("SystemReason", "на диске нет места")},
        {EDQUOT, QT_TRANSLATE_NOOP("SystemReason", "исчерпана дисковая квота")},
        {ENOENT, QT_TRANSLATE_NOOP("SystemReason", "нет такого файла или папки")},
        {ENOTDIR, QT_TRANSLATE_NOOP("SystemReason", "часть пути не папка")},
        {EISDIR, QT_TRANSLATE_NOOP("SystemReason", "это папка")},
        {EFBIG, QT_TRANSLATE_NOOP("SystemReason", "файл больше допустимого размера")},
        {EIO, QT_TRANSLATE_NOOP("SystemReason", "ошибка ввода-вывода")},
        {ENAMETOOLONG, QT_TRANSLATE_NOOP("SystemReason", "слишком длинное имя")},
        {EMFILE, QT_TRANSLATE_NOOP("SystemReason", "открыто слишком много файлов")},
    };
    // QFile words a failure with strerror() of the system's error, alone or
    // after an English sentence of Qt's ("Cannot create … for output: …");
    // the same text names the error whatever the system's language. The
    // caller's own sentence names the file, so the reason alone is enough.
    for (const Reason &reason : reasons) {
        const QString system = QString::fromLocal8Bit(std::strerror(reason.code));
        if (systemText.compare(system, Qt::CaseInsensitive) == 0
            || systemText.endsWith(QStringLiteral(": ") + system, Qt::CaseInsensitive))
            return QCoreApplication::translate("SystemReason", reason.words);
    }
    // Unknown text comes back unchanged, which is how writeFailureInWords tells that nothing
    // matched.
    return systemText;
}

QString writeFailureInWords(const QString &systemText, const QString &folder)
{
    const QString words = systemReasonInWords(systemText);
    if (words != systemText)
        return words;
    struct statvfs space {};
    // Less than 1 MiB left for ordinary users counts as a full disk: 255 free blocks of 4096 bytes
    // do, 256 do not. If statvfs fails, this cause is passed over.
    if (::statvfs(folder.toLocal8Bit().constData(), &space) == 0
        && qulonglong(space.f_bavail) * space.f_frsize < (1u << 20))
        return systemReasonInWords(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return systemReasonInWords(QString::fromLocal8Bit(std::strerror(EFBIG)));
    // No cause was found, so the system's own text is kept inside the sentence.
    return QCoreApplication::translate("SystemReason", "запись не удалась (%1)").arg(systemText);
}
