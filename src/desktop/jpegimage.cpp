/*
 * Decodes JPEG bytes into an RGB image, row by row, straight into the image's own memory. load()
 * reads a file and hands it to decode(), which runs the libjpeg part in decodeInto(). Fatal
 * libjpeg errors come back there by longjmp and end as a null image.
 */
#include "jpegimage.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

struct ErrorManager {
    // Must stay the first member: libjpeg knows this part alone, and onError casts its address
    // back to the whole structure.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires that this does not return, so it jumps back to the setjmp in decodeInto().
void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

// Replaces libjpeg's default, which prints its messages to stderr.
void quiet(j_common_ptr) {}

// Kept free of C++ objects with destructors, since libjpeg's errors jump out.
bool decodeInto(const unsigned char *data, unsigned long size, QImage *image)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = quiet;
    // Zero on the first pass; a later error lands here with 1, and the decoder's memory is
    // released.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, which picks a default, and before decompression starts. Three
    // bytes per pixel then match Format_RGB888.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (image->isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        // scanLine() accounts for the padding at the end of rows; reading a row moves
        // output_scanline on, which ends the loop.
        JSAMPROW row = image->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

namespace JpegImage {

QImage decode(const QByteArray &jpeg)
{
    QImage image;
    // On failure the image may already hold some rows, so a fresh null one is returned instead.
    if (jpeg.isEmpty()
        || !decodeInto(reinterpret_cast<const unsigned char *>(jpeg.constData()),
                       static_cast<unsigned long>(jpeg.size()), &image))
        return QImage();
    return image;
}

QImage load(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? decode(file.readAll()) : QImage();
}

} // namespace JpegImage
