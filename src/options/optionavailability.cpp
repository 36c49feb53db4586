#include "optionavailability.h"
#include "options.h"
#include "desktop/windowsystem.h"

#include <QCoreApplication>

QString unavailableReason(Option option)
{
    if (!WindowSystem::isWayland())
        return {};
    const char *reason = nullptr;
    switch (option) {
    case Option::saveposition:
    case Option::stic:
        reason = QT_TRANSLATE_NOOP("OptionAvailability",
                                   "В сеансе Wayland окна размещает сам рабочий стол: программа не может ни узнать, "
                                   "ни задать положение своего окна.");
        break;
    case Option::topwindow:
        reason = QT_TRANSLATE_NOOP("OptionAvailability",
                                   "В сеансе Wayland рабочий стол не позволяет программе держать окно поверх всех.");
        break;
    case Option::hidetask:
        reason = QT_TRANSLATE_NOOP("OptionAvailability",
                                   "В сеансе Wayland панель задач ведёт сам рабочий стол: программа не может убрать "
                                   "с неё свою кнопку.");
        break;
    default:
        return {};
    }
    return QCoreApplication::translate("OptionAvailability", reason) + u' '
           + QCoreApplication::translate("OptionAvailability", "Параметр сохранён и действует в сеансе X11.");
}

bool inEffect(const Options &options, Option option)
{
    return options[option] && unavailableReason(option).isEmpty();
}
