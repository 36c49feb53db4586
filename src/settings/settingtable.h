#pragma once
#include <QString>

// Every value kept in the per-user settings store besides the nine options
// (whose table, with their captions, is options/optiontable).
enum class Setting {
    Left, // the main window's frame, when its place is remembered
    Top,
    Width,
    Height,
    Language,   // "ru", "en"
    Sort,       // the list's order
    Database,   // the contact file last opened
    SyncServer, // the CardDAV account
    SyncUser,
    SyncAddressBook,
    SyncAddressBookName,
    SyncDatabase,      // the file synced with it
    SyncCertificate,   // "host:port fingerprint" of a certificate the user accepted
    BirthdayDaysAhead, // how many days before a birthday to remind as well: 0, 1, 3 or 7
    BirthdaysReminded, // "yyyy-MM-dd id:days ...": who was reminded that day, and how far ahead
};

// How a value is read: a whole number (anything else gives the default) or
// text as stored.
enum class SettingReading { Integer, Text };

struct SettingDescription {
    Setting setting;
    const char *key; // as stored
    const char *defaultValue;
    SettingReading reading;
};

const SettingDescription &describe(Setting setting);
QString settingKey(Setting setting);

// The stored value, or the table's default when there is none or it does
// not read as its kind. Throws AppError when the store is no file.
int readIntegerSetting(Setting setting);
QString readTextSetting(Setting setting);
void writeSetting(Setting setting, const QString &value);
