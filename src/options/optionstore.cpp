#include "optionstore.h"
#include "optionflags.h"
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

bool ReadOption(const QString &name, bool defaultValue)
{
    return readStoredOption(SettingsKey::options().read(name), defaultValue);
}

void WriteOption(const QString &name, bool on)
{
    SettingsKey::options().write(name, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void LoadWindowPosition(QWidget *window)
{
    if (!Options.saveposition)
        return;
    window->move(readInteger(QStringLiteral("Left"), 100), window->y());
    window->move(window->x(), readInteger(QStringLiteral("Top"), 10));
}

void SaveWindowPosition(const QWidget *window)
{
    if (!Options.saveposition)
        return;
    SettingsKey::options().write(QStringLiteral("Left"), QString::number(window->x()));
    SettingsKey::options().write(QStringLiteral("Top"), QString::number(window->y()));
}

void SetAutostartEntry(bool on)
{
    if (on)
        Autostart::enable(QCoreApplication::applicationDirPath());
    else
        Autostart::disable();
}

void ApplyStayOnTop(QWidget *mainWindow)
{
    setStayOnTop(mainWindow, Options.topwindow);
}
