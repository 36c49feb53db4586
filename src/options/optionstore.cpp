#include "optionstore.h"
#include "desktop/autostart.h"
#include "desktop/settingskey.h"
#include "desktop/stayontop.h"
#include "readingrule.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

int readInteger(const QString &name, int defaultValue)
{
    return readStoredInteger(SettingsKey::options().read(name), defaultValue);
}

} // namespace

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

void loadWindowPosition(QWidget *window, const OptionFlags &options)
{
    if (!options.saveposition)
        return;
    window->move(readInteger(QStringLiteral("Left"), 100), window->y());
    window->move(window->x(), readInteger(QStringLiteral("Top"), 10));
}

void saveWindowPosition(const QWidget *window, const OptionFlags &options)
{
    if (!options.saveposition)
        return;
    SettingsKey::options().write(QStringLiteral("Left"), QString::number(window->x()));
    SettingsKey::options().write(QStringLiteral("Top"), QString::number(window->y()));
}

void setAutostartEntry(bool on)
{
    if (on)
        Autostart::enable(QCoreApplication::applicationDirPath());
    else
        Autostart::disable();
}

void applyStayOnTop(QWidget *mainWindow, const OptionFlags &options)
{
    setStayOnTop(mainWindow, options.topwindow);
}
