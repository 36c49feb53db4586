/*
 * Starts hidden and turns Enter and Escape into signals, so searching and closing are left to
 * whoever is connected; other keys edit the text as usual.
 */
#include "searchbar.h"

#include <QKeyEvent>

SearchBar::SearchBar(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("searchBar"));
    setPlaceholderText(tr("Найти: ник, фамилия, телефон, почта…"));
    setClearButtonEnabled(true);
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
