#pragma once
#include "sync/syncaccount.h"

#include <QDialog>
#include <memory>

namespace Ui {
class AccountDialog;
}
class PasswordStore;

// The CardDAV account: server, user, password and the address book,
// chosen from those the server offers. OK keeps it (the password in the
// desktop's secret store) for the database file open now.
class AccountDialog : public QDialog {
    Q_OBJECT
public:
    AccountDialog(PasswordStore &passwords, const QString &databasePath, const QString &stateText,
                  QWidget *parent = nullptr);
    ~AccountDialog() override;

    void accept() override;

private:
    // The last syncs of the file, in words.
    void showLog();
    void findAddressBooks();
    void forgetAccount();
    SyncAccount enteredAccount() const;
    Ui::AccountDialog *ui() const { return m_ui.get(); }
    std::unique_ptr<Ui::AccountDialog> m_ui;
    PasswordStore &m_passwords;
    QString m_databasePath;
    QString m_acceptedCertificate;
};
