#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

class QWidget;

// The program's pictures are SVG files in the resources, drawn crisp at
// whatever size and screen scale they are shown.
namespace Pictures {
QString path(const QString &name); // ":/icons/<name>.svg"
QPixmap pixmap(const QString &name, QSize size, qreal devicePixelRatio);
QIcon icon(const QString &name);
// A form names its pictures in a "picture" property of its labels and
// actions; this draws each label's at the label's size and gives each
// action its icon.
void applyNamedPictures(QWidget *form);
} // namespace Pictures
