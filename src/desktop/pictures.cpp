#include "pictures.h"
#include "resources.h"

#include <QAction>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Renders the SVG at exactly the size asked for, so menus and the window
// icon never show a scaled bitmap.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(const QString &path) : m_path(path) {}
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        QSvgRenderer renderer(m_path);
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.4);
        renderer.render(painter, rect);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pm;
    }
    QIconEngine *clone() const override { return new SvgIconEngine(m_path); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {24, 24}, {32, 32}, {48, 48}}; }

private:
    QString m_path;
};

} // namespace

namespace Pictures {

QString path(const QString &name)
{
    ensureResources();
    return QStringLiteral(":/icons/%1.svg").arg(name);
}

QPixmap pixmap(const QString &name, QSize size, qreal devicePixelRatio)
{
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
    return QIcon(new SvgIconEngine(path(name)));
}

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
