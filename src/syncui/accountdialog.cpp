/*
 * Lets the user enter a CardDAV account, look up its address books, and save or forget it.
 * enteredAccount() turns the fields into a SyncAccount for both the search and accept(). A
 * certificate accepted during a search waits in m_acceptedCertificate until accept() saves it with
 * the account. The password takes its own way through PasswordStore. Settings and stored passwords
 * change only in accept() and forgetAccount(), so closing the dialog after a search leaves them as
 * they were.
 */
#include "accountdialog.h"
#include "sync/cardsync.h"
#include "certificatequestion.h"
#include "syncfailuretext.h"
#include "sync/davclient.h"
#include "sync/discovery.h"
#include "sync/passwordstore.h"
#include "base/apperror.h"
#include "desktop/errorboundary.h"
#include "ui_accountdialog.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QMessageBox>
#include <QScopeGuard>

AccountDialog::AccountDialog(PasswordStore &passwords, const QString &databasePath, const QString &stateText,
                             QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::AccountDialog>()), m_passwords(passwords), m_databasePath(databasePath)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Comes after setupUi(), which gives the dialog the size that is fixed here.
    setFixedSize(size());
    m_ui->databaseLabel->setText(tr("Синхронизируется файл «%1»; другие файлы остаются только на этом компьютере.")
                                     .arg(QDir::toNativeSeparators(databasePath)));
    m_ui->stateLabel->setText(stateText);
    if (const std::optional<SyncAccount> account = SyncAccount::load()) {
        m_ui->serverEdit->setText(account->server.toString());
        m_ui->userEdit->setText(account->user);
        // The saved book becomes the one item of the list, so OK works without a new search:
        // enteredAccount() reads the name and URL from the current item.
        m_ui->bookList->addItem(account->addressBookName, account->addressBook);
        m_ui->bookList->setEnabled(true);
        m_acceptedCertificate = account->acceptedCertificate;
        // When no password is found the field stays empty, and accept() asks for one.
        if (const std::optional<QString> password = m_passwords.read(account->secretKey()))
            m_ui->passwordEdit->setText(*password);
    } else {
        m_ui->forgetButton->setEnabled(false);
        m_ui->logButton->setEnabled(false);
    }
    // Qt does not support exceptions leaving a slot, and these handlers can throw, so each runs
    // inside a guard. Cancel needs none.
    connect(m_ui->logButton, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { showLog(); }));
    connect(m_ui->findButton, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { findAddressBooks(); }));
    connect(m_ui->forgetButton, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { forgetAccount(); }));
    connect(m_ui->okButton, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { accept(); }));
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

AccountDialog::~AccountDialog() = default;

void AccountDialog::showLog()
{
    const QStringList lines = syncLogOf(m_databasePath);
    QMessageBox box(QMessageBox::Information, tr("Журнал синхронизации"),
                    lines.isEmpty() ? tr("Этот файл ещё не синхронизировался.")
                                    : tr("Последние синхронизации (не больше 20):"),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    if (!lines.isEmpty())
        box.setInformativeText(lines.join(QLatin1Char('\n')));
    box.exec();
}

SyncAccount AccountDialog::enteredAccount() const
{
    SyncAccount account;
    QString server = m_ui->serverEdit->text().trimmed();
    if (!server.isEmpty() && !server.contains(QLatin1String("://")))
        server.prepend(QLatin1String("https://"));
    account.server = QUrl(server);
    // With and without the final slash, a bare host gives the same URL.
    if (account.server.path().isEmpty())
        account.server.setPath(QStringLiteral("/"));
    account.user = m_ui->userEdit->text().trimmed();
    // With no item in the list this is an empty URL, which accept() refuses.
    account.addressBook = m_ui->bookList->currentData().toUrl();
    account.addressBookName = m_ui->bookList->currentText();
    account.database = QFileInfo(m_databasePath).absoluteFilePath();
    account.acceptedCertificate = m_acceptedCertificate;
    return account;
}

void AccountDialog::findAddressBooks()
{
    SyncAccount account = enteredAccount();
    // The host is tested by itself because an empty field still yields a URL, with the path "/"
    // set by enteredAccount().
    if (!account.server.isValid() || account.server.host().isEmpty() || account.user.isEmpty())
        throw AppError(tr("Укажите адрес сервера и имя пользователя."));
    m_ui->stateLabel->setText(tr("Сервер ищет адресные книги…"));
    setEnabled(false);
    // The dialog is enabled again on each way out: success, a declined certificate or an
    // exception.
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    QList<AddressBook> books;
    // Another turn comes only after the user accepts a certificate. A new client is then built,
    // since the fingerprint is given to it at construction.
    for (;;) {
        account.addressBook = account.server;
        DavClient client(
            DavAccount{account.server, account.user, m_ui->passwordEdit->text(), account.trustedFingerprint()});
        try {
            // The `::` picks the free function; without it the name would mean this method.
            books = ::findAddressBooks(client);
            break;
        } catch (const SyncError &error) {
            m_ui->stateLabel->clear();
            const SyncFailure &failure = error.failure();
            // An untrusted certificate is the one failure the user can settle here; the others end
            // the search with their text.
            if (failure.kind != SyncFailureKind::UntrustedCertificate)
                throw AppError(syncFailureText(failure));
            if (!askToTrustCertificate(this, failure.server, failure.detail))
                return;
            // The server's name in front ties the fingerprint to that server. The member keeps it
            // for saving, the local account for the next turn's trustedFingerprint().
            m_acceptedCertificate = SyncAccount::serverName(account.server) + QLatin1Char(' ') + failure.detail;
            account.acceptedCertificate = m_acceptedCertificate;
        } catch (const AppError &) {
            // Takes away the "searching" text before the error is passed on.
            m_ui->stateLabel->clear();
            throw;
        }
    }
    // The list is replaced only after a search succeeds, so a failed or abandoned one keeps the
    // book chosen before.
    m_ui->bookList->clear();
    for (const AddressBook &book : books)
        m_ui->bookList->addItem(book.name, book.url);
    m_ui->bookList->setEnabled(!books.isEmpty());
    QString state = books.isEmpty() ? tr("У этого пользователя на сервере нет адресных книг.")
                                    : tr("Адресных книг на сервере: %1.").arg(books.size());
    // A host name does not parse as an address and is then no loopback, hence the separate test
    // for "localhost". Traffic to this computer needs no warning.
    const QHostAddress host(account.server.host());
    if (account.server.scheme() == QLatin1String("http") && !host.isLoopback()
        && account.server.host() != QLatin1String("localhost"))
        state += QLatin1Char(' ') + tr("Адрес без https: пароль и контакты пойдут по сети незашифрованными.");
    m_ui->stateLabel->setText(state);
}

void AccountDialog::accept()
{
    const SyncAccount account = enteredAccount();
    // The checks come before anything is changed, so a refusal leaves the saved account and its
    // password in place.
    if (!account.addressBook.isValid() || account.addressBook.isEmpty())
        throw AppError(tr("Выберите адресную книгу: нажмите «Найти адресные книги»."));
    if (m_ui->passwordEdit->text().isEmpty())
        throw AppError(tr("Введите пароль."));
    // The old account must be read before save() replaces it. If its key differs, its password
    // would stay in the store with no account pointing to it; if the key is the same, write()
    // below replaces the value.
    if (const std::optional<SyncAccount> before = SyncAccount::load();
        before && before->secretKey() != account.secretKey())
        m_passwords.remove(before->secretKey());
    // If this throws, the new password is not written and the dialog stays open.
    account.save();
    // False is no failure to save: the account is kept, the password lasts for this run, and the
    // dialog closes as usual.
    if (!m_passwords.write(account.secretKey(), m_ui->passwordEdit->text()))
        QMessageBox::information(this, QStringLiteral("Nomirad"),
                                 tr("На этом компьютере нет хранилища паролей, и Nomirad не записывает пароль в "
                                    "файл: он будет спрошен один раз при каждом запуске."));
    QDialog::accept();
}

void AccountDialog::forgetAccount()
{
    // The key comes from the saved account, not from the fields, which may have been edited. It
    // has to be read before forget() drops the account.
    if (const std::optional<SyncAccount> account = SyncAccount::load())
        m_passwords.remove(account->secretKey());
    SyncAccount::forget();
    // Names the base class because this class's accept() would check the fields and save the
    // account again. The caller gets the same result as after saving.
    QDialog::accept();
}
