#pragma once
#include <QString>

// The program speaks Russian, its texts' own language, or English from its
// translation. Qt's own texts (a field's context menu, the standard
// buttons) follow, from the translations installed with Qt; where those
// are missing Qt's English stays. Installing a language takes away the
// one installed before.
void installTranslations(const QString &language);
