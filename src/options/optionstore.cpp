/*
 * Translates between options and the text kept in the per-user settings. The overloads taking an
 * Option look up its name and default, then hand over to those taking a name. The autostart entry
 * is handled separately, and writeOption() does not touch it.
 */
#include "optionstore.h"
#include "desktop/autostart.h"
#include "settings/readingrule.h"
#include "settings/settingskey.h"
#include "settings/settingtable.h"

#include <QCoreApplication>
#include <QDir>

bool readOption(const QString &name, bool defaultValue)
{
    return readStoredOption(SettingsKey::options().read(name), defaultValue);
}

bool readOption(Option option)
{
    return readOption(storedName(option), defaultValue(option));
}

void writeOption(const QString &name, bool on)
{
    SettingsKey::options().write(name, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void writeOption(Option option, bool on)
{
    writeOption(storedName(option), on);
}

void setAutostartEntry(bool on)
{
    // The current directory is read at the moment of the call, so the entry depends on where the
    // program is running then.
    if (on)
        Autostart::enable(QCoreApplication::applicationDirPath(), QDir::currentPath());
    else
        Autostart::disable();
}
