#pragma once
#include "optionflags.h"

#include <QObject>

class OptionEffects;
class OptionsDialog;

// The two ways the user changes the options, kept in agreement: the
// dialog, whose check boxes OK stores and applies together and Cancel
// throws away, and the tray items, each of which flips one option at once.
// A refused write stops a command at that write; the steps before it keep
// their effect, and every mark, box and flag shows what is true: each
// changes only once what it stands for is written.
class OptionCommands : public QObject {
    Q_OBJECT
public:
    OptionCommands(OptionFlags &options, OptionsDialog *dialog, OptionEffects &effects, QObject *parent = nullptr);

    // The dialog's creation step: the check boxes from the flags, then the
    // taskbar rule.
    void takeOverDialog();
    void ok();
    void cancel();
    // A tray item of the "Параметры" submenu was clicked.
    void toggleFromTray(Option option);

private:
    void toggleAutostartFromTray();
    void applyImmediateEffect(Option option);
    OptionFlags &m_options;
    OptionsDialog *m_dialog;
    OptionEffects &m_effects;
};
