#pragma once
#include "optiontable.h"
#include "sortchoice.h"
#include "widgets/fixeddialog.h"

#include <memory>

class LanguageChoice;
class QRadioButton;
class SortChoice;
class Options;
class QCheckBox;
namespace Ui {
class OptionsDialog;
}

// The options dialog, "Настройки": nine check boxes that hold the options
// the user is editing, and the OK and
// Cancel buttons, which the option commands answer, and the language
// list, and the order of the contacts. The hot key and the rest of the
// database group are shown disabled and do nothing.
class OptionsDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget *parent = nullptr);
    ~OptionsDialog() override;
    const Ui::OptionsDialog &form() const { return *m_ui; }

    QCheckBox *box(Option option) const;
    // Each check box takes its option's value in force, the language list
    // the language chosen.
    void showOptions(const Options &options, const LanguageChoice &language, const SortChoice &sort);
    // From now on a box follows its option whenever the option is set, and
    // the list the language.
    void observe(const Options &options, const LanguageChoice &language, const SortChoice &sort);
    // The code of the language picked in the list.
    QString pickedLanguage() const;
    ContactOrder pickedOrder() const;
    // How many days before a birthday to remind as well: 0, 1, 3 or 7.
    void showBirthdayDays(int days);
    int pickedBirthdayDays() const;

signals:
    void okClicked();
    void cancelClicked();
    // The account to sync the contacts with is wanted.
    void syncClicked();

private:
    void showLanguage(const QString &code);
    void showOrder(ContactOrder order);
    QRadioButton *orderButton(ContactOrder order) const;
    std::unique_ptr<Ui::OptionsDialog> m_ui;
    const LanguageChoice *m_language = nullptr; // its captions say when a choice takes effect
};
