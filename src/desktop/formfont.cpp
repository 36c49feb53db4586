#include "formfont.h"

#include <QFont>
#include <QWidget>

void useFormFont(QWidget *form)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    form->setFont(font);
}
