#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's pictures are SVG files in the resources, drawn crisp at
// whatever size and screen scale they are shown.
namespace Pictures {
QString path(const QString &name); // ":/icons/<name>.svg"
QPixmap pixmap(const QString &name, QSize size, qreal devicePixelRatio);
QIcon icon(const QString &name);
}
