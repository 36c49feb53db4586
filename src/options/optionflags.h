#pragma once
#include <QString>
#include <array>

// The nine on/off options, in their stored order.
enum class Option { AutoRun, logon, minimizetray, closetray, startminimize, hidetask, topwindow, saveposition, stic };

inline constexpr std::array<Option, 9> AllOptions = {Option::AutoRun,   Option::logon,         Option::minimizetray,
                                                     Option::closetray, Option::startminimize, Option::hidetask,
                                                     Option::topwindow, Option::saveposition,  Option::stic};

// The name the option is stored under, and its value when none is stored.
QString storedName(Option option);
bool defaultValue(Option option);
// The caption of the start-with-the-session option, which names the system.
QString autostartCaption();

// The options in force, held in memory for the whole run and named after
// their stored values. All are off until read at start-up.
struct OptionFlags {
    bool AutoRun = false;
    bool logon = false;
    bool minimizetray = false;
    bool closetray = false;
    bool startminimize = false;
    bool hidetask = false;
    bool topwindow = false;
    bool saveposition = false;
    bool stic = false;

    bool &operator[](Option option);
    bool operator[](Option option) const { return const_cast<OptionFlags &>(*this)[option]; }
};
