/*
 * Holds the constant table that describes the options, one row each, and answers the lookups by
 * name, default and caption from it. Rows are reached by using the enum value as an index, so the
 * table and the enum must keep the same order, which is checked when compiling.
 */
#include "optiontable.h"

#include <QCoreApplication>

namespace {

// clang-format off
constexpr std::array<OptionDescription, 9> Table = {{
    {Option::AutoRun,       "AutoRun",       false, "autoRunBox",           QT_TRANSLATE_NOOP("Option", "запускать вместе с системой"), OptionEffect::None},
    {Option::logon,         "logon",         true,  "logonBox",             QT_TRANSLATE_NOOP("Option", "логотип при запуске"),         OptionEffect::None},
    {Option::minimizetray,  "minimizetray",  false, "minimizeToTrayBox",    QT_TRANSLATE_NOOP("Option", "сворачивать в трей"),          OptionEffect::MinimizeToTray},
    {Option::closetray,     "closetray",     false, "closeToTrayBox",       QT_TRANSLATE_NOOP("Option", "закрывать в трей"),            OptionEffect::None},
    {Option::startminimize, "startminimize", false, "startMinimizedBox",    QT_TRANSLATE_NOOP("Option", "запускать свернутым"),         OptionEffect::None},
    {Option::hidetask,      "hidetask",      false, "hideTaskbarButtonBox", QT_TRANSLATE_NOOP("Option", "убрать из панели задач"),      OptionEffect::TaskbarButton},
    {Option::topwindow,     "topwindow",     false, "stayOnTopBox",         QT_TRANSLATE_NOOP("Option", "поверх всех окон"),            OptionEffect::StayOnTop},
    {Option::saveposition,  "saveposition",  true,  "savePositionBox",      QT_TRANSLATE_NOOP("Option", "запомнить положение окна"),    OptionEffect::None},
    {Option::stic,          "stic",          false, "stickyEdgesBox",       QT_TRANSLATE_NOOP("Option", "ллипкое окно"),                OptionEffect::None},
}};
// clang-format on

// describe() finds an option at its own place.
static_assert([] {
    // Swapping the rows of logon and minimizetray would put option 2 at index 1 and stop the
    // build. A forgotten row is caught too: the last element would be zero-filled, and its option
    // would read as 0 instead of 8.
    for (size_t i = 0; i < Table.size(); ++i)
        if (size_t(Table[i].option) != i)
            return false;
    return true;
}());

} // namespace

const std::array<OptionDescription, 9> &optionTable()
{
    // The table has static storage, so references to it or its rows stay valid for the whole run.
    return Table;
}

const OptionDescription &describe(Option option)
{
    // Option::hidetask is 5 and picks the sixth row. The index is not range-checked, so only the
    // enum's named values may be passed.
    return Table[size_t(option)];
}

QString storedName(Option option)
{
    return QString::fromLatin1(describe(option).storedName);
}

bool defaultValue(Option option)
{
    return describe(option).defaultValue;
}

QString trayCaption(Option option)
{
    // The table keeps the untranslated text and the translation is looked up at each call, so a
    // caption fetched earlier does not follow a later change of translator. The context "Option"
    // must match the one in the table's macros.
    return QCoreApplication::translate("Option", describe(option).trayCaption);
}

QString autostartCaption()
{
    return trayCaption(Option::AutoRun);
}
