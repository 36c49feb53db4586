#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// One key of the per-user settings store, an INI file. Every call opens the store,
// touches one value and closes it again; nothing is cached.
class SettingsKey {
public:
    // The program's own key: $XDG_CONFIG_HOME/Nomirad/Nomirad.conf.
    static SettingsKey options();

    // The stored value, or nothing when there is none (or the store cannot
    // be read). Opening creates the key, never a value. A pipe or a device
    // in the file's place is refused (AppError).
    std::optional<QVariant> read(const QString &name) const;
    // Stores text; throws AppError when the store refuses it.
    void write(const QString &name, const QString &text) const;
    QString location() const { return m_location; }

private:
    explicit SettingsKey(const QString &location) : m_location(location) {}
    void create() const;
    void checkIsAFile() const;
    QString m_location;
};
