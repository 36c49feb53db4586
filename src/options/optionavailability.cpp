/*
 * Decides from the window system of the session whether an option can act, and words the
 * explanation when it cannot. Only four options depend on this, and only under Wayland. Stored
 * values are neither read nor changed here, apart from inEffect(), which combines an option's
 * value with its availability.
 */
#include "optionavailability.h"
#include "options.h"
#include "desktop/windowsystem.h"

#include <QCoreApplication>

bool availableHere(Option option)
{
    switch (option) {
    case Option::saveposition:
    case Option::stic:
    case Option::topwindow:
    case Option::hidetask:
        return !WindowSystem::isWayland();
    default:
        return true;
    }
}

QString unavailableReason(Option option)
{
    if (availableHere(option))
        return {};
    // The macro only marks the text for translation; the lookup happens in translate() below, so
    // both must name the same context.
    const char *reason = nullptr;
    switch (option) {
    case Option::topwindow:
        reason = QT_TRANSLATE_NOOP("OptionAvailability",
                                   "В сеансе Wayland рабочий стол не позволяет программе держать окно поверх всех.");
        break;
    case Option::hidetask:
        reason = QT_TRANSLATE_NOOP("OptionAvailability",
                                   "В сеансе Wayland панель задач ведёт сам рабочий стол: программа не может убрать "
                                   "с неё свою кнопку.");
        break;
    // Of the four options that get past the check above, saveposition and stic land here. An
    // option newly added to availableHere() would get this text too unless given its own case.
    default: // the window's position: remembered, or kept on the edges
        reason = QT_TRANSLATE_NOOP("OptionAvailability",
                                   "В сеансе Wayland окна размещает сам рабочий стол: программа не может ни узнать, "
                                   "ни задать положение своего окна.");
        break;
    }
    return QCoreApplication::translate("OptionAvailability", reason) + u' '
           + QCoreApplication::translate("OptionAvailability", "Параметр сохранён и действует в сеансе X11.");
}

bool inEffect(const Options &options, Option option)
{
    // Under Wayland a topwindow that is on gives false here, while its value in `options` stays
    // true.
    return options[option] && availableHere(option);
}
