/*
 * Reads and writes single values in an INI file below the user's configuration directory. Both
 * ways first refuse a path that is neither a file nor a directory, then create the file if it is
 * missing, and then open a short-lived QSettings on it. A failed read comes back as no value,
 * while a failed write throws AppError.
 */
#include "settingskey.h"
#include "base/apperror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QCoreApplication>

namespace {

constexpr QSettings::Format StoreFormat = QSettings::IniFormat;

} // namespace

SettingsKey SettingsKey::options()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return SettingsKey(config + QStringLiteral("/Nomirad/Nomirad.conf"));
}

void SettingsKey::create() const
{
    // The key exists from the first access on, empty until a value is written.
    if (QFileInfo::exists(m_location))
        return;
    if (!QDir().mkpath(QFileInfo(m_location).absolutePath()))
        return;
    QFile file(m_location);
    // NewOnly makes the open fail if the file has appeared since the check above, so what another
    // process just wrote is not truncated.
    file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

void SettingsKey::checkIsAFile() const
{
    // A pipe or a device would hold the program up at the first read.
    const QFileInfo info(m_location);
    if (info.exists() && !info.isFile() && !info.isDir())
        throw AppError(QCoreApplication::translate(
                           "Desktop", "Не удаётся прочитать настройки Nomirad «%1»: это канал, устройство или сокет, "
                                      "а не файл настроек. Уберите его, и Nomirad создаст файл настроек заново.")
                           .arg(QDir::toNativeSeparators(m_location)));
}

std::optional<QVariant> SettingsKey::read(const QString &name) const
{
    // The check has to come before QSettings opens the path, because that open is what could
    // block.
    checkIsAFile();
    create();
    const QSettings store(m_location, StoreFormat);
    if (store.status() != QSettings::NoError || !store.contains(name))
        return std::nullopt;
    return store.value(name);
}

void SettingsKey::write(const QString &name, const QString &text) const
{
    checkIsAFile();
    create();
    QSettings store(m_location, StoreFormat);
    store.setValue(name, text);
    // setValue changes only the copy in memory; sync writes the file, so the status means
    // something only after it.
    store.sync();
    if (store.status() != QSettings::NoError)
        throw AppError(QCoreApplication::translate(
                           "Desktop", "Не удаётся сохранить настройку «%1» в %2: файл настроек недоступен для записи.")
                           .arg(name, QDir::toNativeSeparators(m_location)));
}
