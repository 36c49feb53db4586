#pragma once
#include "optiontable.h"

#include <QObject>

class LanguageChoice;
class SortChoice;
class Options;
class OptionsDialog;

// The two ways the user changes the options: the dialog, whose check boxes
// language and order OK stores together and Cancel throws away, and the tray items, each of
// which flips one option at once. A refused write stops a command at that
// write; the options set before it keep their new values.
class OptionCommands : public QObject {
    Q_OBJECT
public:
    OptionCommands(Options &options, LanguageChoice &language, SortChoice &sort, OptionsDialog *dialog,
                   QObject *parent = nullptr);

    void ok();
    void cancel();
    // A tray item of the "Параметры" submenu was clicked.
    void toggleFromTray(Option option);

signals:
    // The "закрывать в трей" item hands minimizing to the tray whatever
    // the minimize box holds, stored or not.
    void minimizeToTrayTaken(bool on);

private:
    Options &m_options;
    LanguageChoice &m_language;
    SortChoice &m_sort;
    OptionsDialog *m_dialog;
};
