/*
 * Switches the interface language: translators from the previous call are removed and destroyed,
 * then one catalogue is loaded, from the resources for "en" or Qt's translations folder for any
 * other value.
 */
#include "translations.h"
#include "resources.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<QTranslator>> &installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

void install(const QString &name, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    // A catalogue that fails to load is never installed or listed, so its texts stay untranslated.
    if (!translator->load(name, folder))
        return;
    // The application does not take ownership, so the list keeps the translator alive while it is
    // installed.
    QCoreApplication::installTranslator(translator.get());
    installed().push_back(std::move(translator));
}

} // namespace

void installTranslations(const QString &language)
{
    for (const auto &translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed().clear();
    ensureResources();
    // Dates and numbers the program puts in words follow the interface too.
    QLocale::setDefault(QLocale(language == QLatin1String("en") ? QLocale::English : QLocale::Russian));
    if (language == QLatin1String("en")) {
        install(QStringLiteral("nomirad_en"), QStringLiteral(":/i18n"));
        return;
    }
    install(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
