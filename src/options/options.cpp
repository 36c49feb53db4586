/*
 * Both load() and set() end in take(), which updates the value before emitting, so a listener that
 * reads the options back sees the new one.
 */
#include "options.h"
#include "optionstore.h"

void Options::load(Option option)
{
    take(option, readOption(option));
}

void Options::set(Option option, bool on)
{
    if (option == Option::AutoRun) {
        setAutostartEntry(on);
        take(option, on);
        writeOption(option, on);
        return;
    }
    writeOption(option, on);
    take(option, on);
}

void Options::take(Option option, bool on)
{
    m_values[size_t(option)] = on;
    emit changed(option, on);
}
