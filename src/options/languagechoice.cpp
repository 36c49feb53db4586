#include "languagechoice.h"
#include "desktop/settingskey.h"

namespace {
const QString Key = QStringLiteral("Language");
const QString English = QStringLiteral("en"), Russian = QStringLiteral("ru");
} // namespace

LanguageChoice::LanguageChoice(QObject *parent) : QObject(parent), m_chosen(Russian) {}

void LanguageChoice::load()
{
    m_chosen = stored();
    emit changed(m_chosen);
}

QString LanguageChoice::stored()
{
    const std::optional<QVariant> value = SettingsKey::options().read(Key);
    return value && value->toString() == English ? English : Russian;
}

void LanguageChoice::choose(const QString &language)
{
    const QString chosen = language == English ? English : Russian;
    SettingsKey::options().write(Key, chosen);
    m_chosen = chosen;
    emit changed(chosen);
}
