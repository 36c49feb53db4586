#pragma once
#include <QByteArray>
#include <QImage>

// Decodes a JPEG picture with libjpeg. A damaged picture gives a null image.
namespace JpegImage {
QImage decode(const QByteArray &jpeg);
QImage load(const QString &fileName);
} // namespace JpegImage
