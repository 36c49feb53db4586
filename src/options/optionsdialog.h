#pragma once
#include "optiontable.h"
#include "widgets/fixeddialog.h"

#include <memory>

class LanguageChoice;
class Options;
class QCheckBox;
namespace Ui {
class OptionsDialog;
}

// The options dialog, "Настройки": nine check boxes that hold the options
// the user is editing, and the OK and
// Cancel buttons, which the option commands answer, and the language
// list. The hot key and the whole database group are shown disabled and do
// nothing.
class OptionsDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget *parent = nullptr);
    ~OptionsDialog() override;
    const Ui::OptionsDialog &form() const { return *m_ui; }

    QCheckBox *box(Option option) const;
    // Each check box takes its option's value in force, the language list
    // the language chosen.
    void showOptions(const Options &options, const LanguageChoice &language);
    // From now on a box follows its option whenever the option is set, and
    // the list the language.
    void observe(const Options &options, const LanguageChoice &language);
    // The code of the language picked in the list.
    QString pickedLanguage() const;

signals:
    void okClicked();
    void cancelClicked();

private:
    void showLanguage(const QString &code);
    std::unique_ptr<Ui::OptionsDialog> m_ui;
};
