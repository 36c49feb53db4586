/*
 * Builds a modal message box from the caller's texts and turns the clicked button into an answer.
 */
#include "threewayquestion.h"

#include <QMessageBox>
#include <QPushButton>

ThreeWayAnswer ask(QWidget *parent, const ThreeWayQuestion &q)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Nomirad"), q.text, QMessageBox::NoButton, parent);
    // Otherwise Qt would guess the format, and text resembling markup could be rendered as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    if (!q.informative.isEmpty())
        box.setInformativeText(q.informative);
    QPushButton *goOn = box.addButton(q.goOn, QMessageBox::AcceptRole);
    QPushButton *giveUp = box.addButton(q.giveUp, QMessageBox::DestructiveRole);
    QPushButton *holdBack = box.addButton(q.holdBack, QMessageBox::RejectRole);
    box.setDefaultButton(goOn);
    box.setEscapeButton(holdBack);
    box.exec();
    if (box.clickedButton() == goOn)
        return ThreeWayAnswer::GoOn;
    // Whatever is neither of the first two buttons counts as HoldBack.
    return box.clickedButton() == giveUp ? ThreeWayAnswer::GiveUp : ThreeWayAnswer::HoldBack;
}
