/*
 * Builds a fixed form of 166 by 260 pixels, filled by one label. ensureResources() runs before the
 * picture is read from its :/ path; the form owns the label.
 */
#include "logonform.h"
#include "desktop/jpegimage.h"
#include "desktop/resources.h"

#include <QLabel>

TfmLogon::TfmLogon(QWidget *parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fmLogon"));
    ensureResources();
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(QPixmap::fromImage(JpegImage::load(QStringLiteral(":/pictures/splash.jpg"))));
    Image1->setGeometry(0, 0, 166, 260);
    setFixedSize(166, 260);
}
