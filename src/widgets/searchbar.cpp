/*
 * A line edit that starts hidden and turns Enter and Escape into signals, leaving the action to
 * whoever connects to them.
 */
#include "searchbar.h"

#include <QKeyEvent>
#include <QToolButton>

SearchBar::SearchBar(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("searchBar"));
    setPlaceholderText(tr("Найти: ник, фамилия, телефон, почта…"));
    setClearButtonEnabled(true);
    setAccessibleName(tr("Поиск"));
    // The clear button is a child that exists only after setClearButtonEnabled(true), so this loop
    // must come later.
    for (QToolButton *clear : findChildren<QToolButton *>())
        clear->setAccessibleName(tr("Очистить поиск"));
    hide();
}

void SearchBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit firstMatchWanted();
        return;
    case Qt::Key_Escape:
        emit closeWanted();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}
