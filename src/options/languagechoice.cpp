/*
 * Keeps two codes: the language chosen, and the one in force since the first load. Each code read
 * or chosen passes through known(), so only codes from the Languages table are held or stored. The
 * caption compares the two to mark a choice still waiting for a restart.
 */
#include "languagechoice.h"
#include "settings/settingtable.h"

namespace {

// The code itself when it names a language the program speaks, else the first.
QString known(const QString &code)
{
    for (const Language &language : Languages)
        if (code == QLatin1String(language.code))
            return code;
    return QLatin1String(Languages.front().code);
}

} // namespace

LanguageChoice::LanguageChoice(QObject *parent) : QObject(parent), m_chosen(known(QString())) {}

void LanguageChoice::load()
{
    m_chosen = stored();
    // Only the first load fixes the language in force; later loads and choices leave it alone.
    if (m_inForce.isEmpty())
        m_inForce = m_chosen;
    emit changed(m_chosen);
}

QString LanguageChoice::caption(const Language &language) const
{
    const QString code = QLatin1String(language.code), name = QString::fromUtf8(language.ownName);
    // With "ru" in force and "en" chosen, only English gets the note; choosing "ru" again removes
    // it.
    if (code != m_chosen || m_inForce.isEmpty() || code == m_inForce)
        return name;
    return tr("%1 (со следующего запуска)").arg(name);
}

QString LanguageChoice::stored()
{
    return known(readTextSetting(Setting::Language));
}

void LanguageChoice::choose(const QString &language)
{
    const QString chosen = known(language);
    // The write comes first, so when it throws, the old choice stands and nothing is announced.
    writeSetting(Setting::Language, chosen);
    m_chosen = chosen;
    emit changed(chosen);
}
