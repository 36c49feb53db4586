#include "systemreason.h"

#include <QCoreApplication>
#include <cerrno>
#include <optional>
#include <cstring>
#include <sys/resource.h>
#include <sys/statvfs.h>

namespace {

// Our words for a reason we know; nothing for any other.
std::optional<QString> knownReason(const QString &systemText)
{
    struct Reason {
        int code;
        const char *words;
    };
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
    // Qt's own sentences for what the system did not say (QSaveFile's).
    struct QtReason {
        const char *start;
        int code;
    };
    static const QtReason qtReasons[] = {
        {"Existing file ", EACCES}, // "… is not writable"
        {"Filename refers to a directory", EISDIR},
        {"Partial write. Partition full?", ENOSPC},
        {"No file engine available", ENOENT},
    };
    for (const QtReason &reason : qtReasons)
        if (systemText.startsWith(QLatin1String(reason.start)))
            return knownReason(QString::fromLocal8Bit(std::strerror(reason.code)));
    return std::nullopt;
}

// Any other reason is the system's, in its words: in a Russian interface
// it is said in ours and written to the log as it came.
QString unknownReason(const QString &systemText)
{
    if (!systemText.isEmpty() && readsInInterfaceLanguage(systemText))
        return systemText;
    return QCoreApplication::translate("SystemReason", "ошибка системы");
}

} // namespace

bool readsInInterfaceLanguage(const QString &systemText)
{
    const char *russian = QT_TRANSLATE_NOOP("SystemReason", "ошибка системы");
    if (QCoreApplication::translate("SystemReason", russian) != QString::fromUtf8(russian))
        return true; // another interface language than Russian is in force
    for (const QChar c : systemText)
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    qWarning("Nomirad: the system's reason: %s", qPrintable(systemText));
    return false;
}

QString systemReasonInWords(const QString &systemText)
{
    const std::optional<QString> known = knownReason(systemText);
    return known ? *known : unknownReason(systemText);
}

QString writeFailureInWords(const QString &systemText, const QString &folder)
{
    if (const std::optional<QString> words = knownReason(systemText))
        return *words;
    struct statvfs space {};
    if (::statvfs(folder.toLocal8Bit().constData(), &space) == 0
        && qulonglong(space.f_bavail) * space.f_frsize < (1u << 20))
        return systemReasonInWords(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return systemReasonInWords(QString::fromLocal8Bit(std::strerror(EFBIG)));
    return unknownReason(systemText);
}
