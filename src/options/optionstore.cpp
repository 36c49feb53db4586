#include "optionstore.h"
#include "desktop/autostart.h"
#include "desktop/settingskey.h"
#include "desktop/windowframe.h"
#include "readingrule.h"

#include <QCoreApplication>
#include <QDir>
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

void loadWindowPosition(QWidget *window, bool saveposition)
{
    if (!saveposition)
        return;
    // Positions are the frame's, so what is stored is what comes back.
    const int left = readInteger(QStringLiteral("Left"), 100), top = readInteger(QStringLiteral("Top"), 10);
    // The frame's size, kept beside its place; none stored, or less than
    // the design size, leaves the design size.
    const QSize frame(readInteger(QStringLiteral("Width"), 0), readInteger(QStringLiteral("Height"), 0));
    WindowFrame::place(window, [window, left, top, frame] {
        if (frame.width() > 0 && frame.height() > 0) {
            const QMargins m = WindowFrame::margins(window);
            window->resize(frame.grownBy(-m).expandedTo(window->minimumSize()));
        }
        WindowFrame::moveTo(window, QPoint(left, WindowFrame::geometry(window).top()));
        WindowFrame::moveTo(window, QPoint(WindowFrame::geometry(window).left(), top));
    });
}

void saveWindowPosition(QWidget *window, bool saveposition)
{
    if (!saveposition)
        return;
    const QRect frame = WindowFrame::geometry(window);
    SettingsKey::options().write(QStringLiteral("Left"), QString::number(frame.left()));
    SettingsKey::options().write(QStringLiteral("Top"), QString::number(frame.top()));
    // A maximized window keeps the size it comes back to.
    const QSize size = (window->isMaximized() || window->isFullScreen())
                           ? window->normalGeometry().size().grownBy(WindowFrame::margins(window))
                           : frame.size();
    SettingsKey::options().write(QStringLiteral("Width"), QString::number(size.width()));
    SettingsKey::options().write(QStringLiteral("Height"), QString::number(size.height()));
}

void setAutostartEntry(bool on)
{
    if (on)
        Autostart::enable(QCoreApplication::applicationDirPath(), QDir::currentPath());
    else
        Autostart::disable();
}
