/*
 * Loads Qt's Russian texts and installs them on the application object, which must exist by then
 * and owns the translator.
 */
#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void installQtTranslations()
{
    static QTranslator *installed = nullptr;
    // Set after a successful load alone, so repeated calls add no second translator, while a
    // failed load is tried again at the next call.
    if (installed)
        return;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}
