/*
 * Maps each option to its stored name, its default and its field in OptionFlags. The switches name
 * all nine options and have no default label, so a compiler that checks enum switches can point
 * out a newly added option left without a case.
 */
#include "optionflags.h"

QString storedName(Option option)
{
    switch (option) {
    case Option::AutoRun:
        return QStringLiteral("AutoRun");
    case Option::logon:
        return QStringLiteral("logon");
    case Option::minimizetray:
        return QStringLiteral("minimizetray");
    case Option::closetray:
        return QStringLiteral("closetray");
    case Option::startminimize:
        return QStringLiteral("startminimize");
    case Option::hidetask:
        return QStringLiteral("hidetask");
    case Option::topwindow:
        return QStringLiteral("topwindow");
    case Option::saveposition:
        return QStringLiteral("saveposition");
    case Option::stic:
        return QStringLiteral("stic");
    }
    // Reached only by a value outside the enum, which gets a null string as its name.
    return QString();
}

bool defaultValue(Option option)
{
    // The splash option and the remembered position are on until turned off.
    return option == Option::logon || option == Option::saveposition;
}

// Returns a reference, so `flags[Option::stic] = true` sets the field itself. The const overload
// goes through this one too and hands back a copy, which is why nothing may be modified here.
bool &OptionFlags::operator[](Option option)
{
    switch (option) {
    case Option::AutoRun:
        return AutoRun;
    case Option::logon:
        return logon;
    case Option::minimizetray:
        return minimizetray;
    case Option::closetray:
        return closetray;
    case Option::startminimize:
        return startminimize;
    case Option::hidetask:
        return hidetask;
    case Option::topwindow:
        return topwindow;
    case Option::saveposition:
        return saveposition;
    case Option::stic:
        return stic;
    }
    return stic; // not reached: every option is named above
}

QString autostartCaption()
{
#ifdef Q_OS_WIN
    // The choice is made when the program is built, not while it runs.
    return QStringLiteral("запускать вместе с Windows");
#else
    return QStringLiteral("запускать вместе с системой");
#endif
}
