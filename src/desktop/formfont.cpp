#include "formfont.h"

#include <QFont>
#include <QWidget>

void useFormFont(QWidget *form)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    // Liberation Sans keeps the widths of the fonts the layouts were drawn
    // with, where the desktop's own sans serif is wider and cuts captions.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    form->setFont(font);
}
