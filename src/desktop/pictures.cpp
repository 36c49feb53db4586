/*
 * Turns a picture's name into a resource path, and that into a pixmap of fixed size or an icon
 * that scales. Both go through path(), which registers the resources first. applyNamedPictures()
 * uses pixmaps for labels and icons for actions.
 */
#include "pictures.h"
#include "resources.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace Pictures {

QString path(const QString &name)
{
    ensureResources();
    return QStringLiteral(":/icons/%1.svg").arg(name);
}

QPixmap pixmap(const QString &name, QSize size, qreal devicePixelRatio)
{
    // Sized in device pixels: 24 by 24 at a ratio of 2 gives 48 by 48, shown as 24 by 24 once the
    // ratio is set below. Setting it after the drawing lets the painter work in plain pixels.
    QPixmap pm(size * devicePixelRatio);
    pm.fill(Qt::transparent);
    {
        QPainter painter(&pm);
        QSvgRenderer(path(name)).render(&painter, QRectF(QPointF(), QSizeF(pm.size())));
    }
    pm.setDevicePixelRatio(devicePixelRatio);
    return pm;
}

QIcon icon(const QString &name)
{
    // Qt's SVG icon engine draws it at each size it is asked for.
    return QIcon(path(name));
}

// Labels are drawn at the size they have now, so call it once they have their final size; a later
// resize does not redraw them.
void applyNamedPictures(QWidget *form)
{
    const char *property = "picture";
    for (QLabel *label : form->findChildren<QLabel *>()) {
        const QString name = label->property(property).toString();
        if (!name.isEmpty())
            label->setPixmap(pixmap(name, label->size(), form->devicePixelRatioF()));
    }
    for (QAction *action : form->findChildren<QAction *>()) {
        const QString name = action->property(property).toString();
        if (!name.isEmpty())
            action->setIcon(icon(name));
    }
}

} // namespace Pictures
