/*
 * Shows a modal warning and turns the clicked button into the answer; recording an accepted
 * fingerprint is left to the caller.
 */
#include "certificatequestion.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

bool askToTrustCertificate(QWidget *parent, const QString &serverName, const QString &fingerprint)
{
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Nomirad"),
                         QCoreApplication::translate("Sync",
                                                     "Сертификат сервера %1 не заверен теми, кому доверяет система: "
                                                     "это может быть чужой сервер, выдающий себя за ваш.")
                             .arg(serverName),
                         QMessageBox::NoButton, parent);
    // The server name is part of the text; automatic format detection could render markup in it.
    question.setTextFormat(Qt::PlainText);
    question.setInformativeText(
        QCoreApplication::translate("Sync", "Отпечаток SHA-256 его сертификата:\n%1\n\nДоверяйте ему, только если "
                                            "он совпадает с отпечатком, который показывает сам сервер.")
            .arg(fingerprint));
    QPushButton *trust =
        question.addButton(QCoreApplication::translate("Sync", "Доверять этому серверу"), QMessageBox::AcceptRole);
    QPushButton *refuse =
        question.addButton(QCoreApplication::translate("Sync", "Не доверять"), QMessageBox::RejectRole);
    // Enter alone refuses: trusting takes a deliberate choice of the other button.
    question.setDefaultButton(refuse);
    question.exec();
    // Comparing with the accepting button makes closing the box by Esc count as a refusal.
    return question.clickedButton() == trust;
}
