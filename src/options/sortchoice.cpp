#include "sortchoice.h"
#include "desktop/settingskey.h"

#include <array>
#include <utility>

namespace {

const QString Key = QStringLiteral("Sort");

constexpr std::array<std::pair<ContactOrder, const char *>, 3> Names = {
    {{ContactOrder::Position, "position"}, {ContactOrder::Alphabet, "alphabet"}, {ContactOrder::Birthday, "birthday"}}};

} // namespace

SortChoice::SortChoice(QObject *parent) : QObject(parent) {}

void SortChoice::load()
{
    m_chosen = ContactOrder::Position;
    if (const std::optional<QVariant> value = SettingsKey::options().read(Key))
        for (const auto &[order, name] : Names)
            if (value->toString() == QLatin1String(name))
                m_chosen = order;
    emit changed(m_chosen);
}

void SortChoice::choose(ContactOrder order)
{
    for (const auto &[known, name] : Names)
        if (known == order)
            SettingsKey::options().write(Key, QLatin1String(name));
    m_chosen = order;
    emit changed(order);
}
