#pragma once
#include "widgets/fixeddialog.h"

#include <memory>

class UnopenedTable;
namespace Ui {
class AddContactDialog;
}

// The add-contact dialog, "Добавить": a name, written on OK into the
// nickname of the current record of the table it is handed. No command of
// the program opens it.
class AddContactDialog : public FixedDialog {
    Q_OBJECT
public:
    AddContactDialog(UnopenedTable *table, QWidget *parent = nullptr);
    ~AddContactDialog() override;
    const Ui::AddContactDialog &form() const { return *m_ui; }

    // "OK": an empty name is refused with a message; otherwise the name is
    // written as it stands, blanks and all, and the dialog closes.
    void confirm();
    // "Отмена": closes it, writing nothing.
    void cancel();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::AddContactDialog> m_ui;
    UnopenedTable *m_table;
};
