#pragma once

// Qt's own texts (a field's context menu, the standard buttons) in Russian,
// as the rest of the program, from the translations installed with Qt.
// Where they are missing Qt's English stays.
void installQtTranslations();
