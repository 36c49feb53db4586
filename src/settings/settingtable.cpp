/*
 * Keeps the key, the default and the kind of each setting in one constexpr table and reads and
 * writes settings through it. The enum value is the row index, which a compile-time check guards.
 * A read opens the store, takes the value under the row's key and falls back to the row's default,
 * which is held as text even for numbers.
 */
#include "settingtable.h"
#include "readingrule.h"
#include "settingskey.h"

#include <array>

namespace {

using R = SettingReading;

// clang-format off
constexpr std::array<SettingDescription, 15> Table = {{
    {Setting::Left,                "Left",                "100", R::Integer},
    {Setting::Top,                 "Top",                 "10",  R::Integer},
    {Setting::Width,               "Width",               "0",   R::Integer},
    {Setting::Height,              "Height",              "0",   R::Integer},
    {Setting::Language,            "Language",            "",    R::Text},
    {Setting::Sort,                "Sort",                "",    R::Text},
    {Setting::Database,            "Database",            "",    R::Text},
    {Setting::SyncServer,          "SyncServer",          "",    R::Text},
    {Setting::SyncUser,            "SyncUser",            "",    R::Text},
    {Setting::SyncAddressBook,     "SyncAddressBook",     "",    R::Text},
    {Setting::SyncAddressBookName, "SyncAddressBookName", "",    R::Text},
    {Setting::SyncDatabase,        "SyncDatabase",        "",    R::Text},
    {Setting::SyncCertificate,     "SyncCertificate",     "",    R::Text},
    {Setting::BirthdayDaysAhead,   "BirthdayDaysAhead",   "1",   R::Integer},
    {Setting::BirthdaysReminded,   "BirthdaysReminded",   "",    R::Text},
}};
// clang-format on

constexpr bool inOrder()
{
    // Swapping two rows stops the build here. So does raising the array size without adding the
    // row: the zero-filled last row reads as Setting::Left at an index other than 0.
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (std::size_t(Table[i].setting) != i)
            return false;
    return true;
}
static_assert(inOrder(), "the table lists the settings in their order");

} // namespace

const SettingDescription &describe(Setting setting)
{
    return Table[std::size_t(setting)];
}

QString settingKey(Setting setting)
{
    return QLatin1String(describe(setting).key);
}

int readIntegerSetting(Setting setting)
{
    // The default goes through toInt first: Left stored as "abc" gives 100, from the row's "100".
    return readStoredInteger(SettingsKey::options().read(settingKey(setting)),
                             QByteArray(describe(setting).defaultValue).toInt());
}

QString readTextSetting(Setting setting)
{
    const std::optional<QVariant> value = SettingsKey::options().read(settingKey(setting));
    // A stored empty text counts as a value and wins over the default.
    return value ? value->toString() : QString::fromLatin1(describe(setting).defaultValue);
}

void writeSetting(Setting setting, const QString &value)
{
    SettingsKey::options().write(settingKey(setting), value);
}
