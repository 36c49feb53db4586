/*
 * Lays one label over a fixed form of 166 by 260 pixels. ensureResources() comes before the pixmap
 * is read; the label is deleted with the form.
 */
#include "splashform.h"
#include "desktop/resources.h"

#include <QLabel>

SplashForm::SplashForm(QWidget *parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splashForm"));
    ensureResources();
    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setAttribute(Qt::WA_TranslucentBackground);
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/splash.jpg")));
    picture->setGeometry(0, 0, 166, 260);
    setFixedSize(166, 260);
}
