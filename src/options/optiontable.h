#pragma once
#include <QString>
#include <array>

// The nine on/off options, in their stored order.
enum class Option { AutoRun, logon, minimizetray, closetray, startminimize, hidetask, topwindow, saveposition, stic };

// What the main window does at once when an option takes a value.
enum class OptionEffect { None, MinimizeToTray, TaskbarButton, StayOnTop };

// All there is to say about one option.
struct OptionDescription {
    Option option;
    const char *storedName;  // its key in the per-user store
    bool defaultValue;       // when nothing readable is stored
    const char *boxName;     // its check box in the options dialog's form, which holds that caption
    const char *trayCaption; // its item in the tray's "Параметры" menu
    OptionEffect effect;
};

// The nine, in their stored order.
const std::array<OptionDescription, 9> &optionTable();
const OptionDescription &describe(Option option);

inline constexpr std::array<Option, 9> AllOptions = {Option::AutoRun,   Option::logon,         Option::minimizetray,
                                                     Option::closetray, Option::startminimize, Option::hidetask,
                                                     Option::topwindow, Option::saveposition,  Option::stic};

QString storedName(Option option);
bool defaultValue(Option option);
// The tray item's caption, in the language in force.
QString trayCaption(Option option);
// The caption of the start-with-the-session option, which names the system.
QString autostartCaption();
