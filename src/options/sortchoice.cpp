/*
 * Converts the contact order to and from the word stored in the settings, using one table for both
 * directions. The order in memory changes before listeners are told.
 */
#include "sortchoice.h"
#include "settings/settingtable.h"

#include <array>
#include <utility>

namespace {

// These words are what is on disk; after renaming one, settings already stored would read as
// Position.
constexpr std::array<std::pair<ContactOrder, const char *>, 3> Names = {
    {{ContactOrder::Position, "position"}, {ContactOrder::Alphabet, "alphabet"}, {ContactOrder::Birthday, "birthday"}}};

} // namespace

SortChoice::SortChoice(QObject *parent) : QObject(parent) {}

void SortChoice::load()
{
    // Reset first, so that a reload finding an unknown word does not keep the earlier order.
    m_chosen = ContactOrder::Position;
    const QString stored = readTextSetting(Setting::Sort);
    for (const auto &[order, name] : Names)
        if (stored == QLatin1String(name))
            m_chosen = order;
    emit changed(m_chosen);
}

void SortChoice::choose(ContactOrder order)
{
    for (const auto &[known, name] : Names)
        if (known == order)
            writeSetting(Setting::Sort, QLatin1String(name));
    m_chosen = order;
    emit changed(order);
}
