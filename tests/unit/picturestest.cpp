/*
 * Checks that the built-in pictures can be drawn: the splash picture decodes at its full size,
 * damaged JPEG data gives a null image, and the icons leave visible pixels at two scales. A last
 * test checks how the command line sets the launch state. Tests that open ":/" paths themselves
 * call ensureResources() first.
 */
#include "app/launchstate.h"
#include "app/splashform.h"
#include "desktop/pictures.h"
#include "desktop/resources.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTest>

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void splashPictureIsDecoded()
    {
        SplashForm splash;
        QCOMPARE(splash.picture->pixmap().size(), QSize(166, 260));
        QCOMPARE(splash.size(), QSize(166, 260));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!splash.isVisible());
    }

    void damagedJpegGivesANullImage()
    {
        ensureResources();
        QFile file(QStringLiteral(":/pictures/splash.jpg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray jpeg = file.readAll();
        // The intact picture must decode first; without that, the null images below could just
        // mean that JPEG can't be read at all.
        QVERIFY(!QImage::fromData(jpeg, "JPEG").isNull());
        QVERIFY(QImage::fromData(jpeg.left(20), "JPEG").isNull());
        QVERIFY(QImage::fromData(QByteArray("not a picture"), "JPEG").isNull());
        QVERIFY(QImage::fromData(QByteArray(), "JPEG").isNull());
    }

    void everyPictureDrawsAtSmallAndDoubleScale()
    {
        ensureResources();
        QDirIterator it(QStringLiteral(":/icons"));
        int count = 0;
        while (it.hasNext()) {
            const QString name = QFileInfo(it.next()).baseName();
            ++count;
            for (qreal scale : {1.0, 2.0}) {
                // A label's picture, and an icon through Qt's SVG icon engine.
                for (const QImage &image : {Pictures::pixmap(name, QSize(16, 16), scale).toImage(),
                                            Pictures::icon(name).pixmap(QSize(16, 16), scale).toImage()}) {
                    // The image is measured in device pixels: 16 × 16 at scale 2 must be 32 × 32.
                    QCOMPARE(image.size(), QSize(16, 16) * scale);
                    bool painted = false;
                    // One pixel that is not fully transparent is enough, and both loops stop
                    // there.
                    for (int y = 0; y < image.height() && !painted; ++y)
                        for (int x = 0; x < image.width() && !painted; ++x)
                            painted = qAlpha(image.pixel(x, y)) > 0;
                    QVERIFY2(painted, qPrintable(name));
                }
            }
        }
        // Without a fixed count, an empty icon folder would pass with nothing checked. Adding or
        // removing an icon means changing this number.
        QCOMPARE(count, 16);
    }

    void launchStateComesFromTheToolkitsIconicOption()
    {
        QCOMPARE(launchStateFrom({"Nomirad"}), LaunchState::Normal);
        QCOMPARE(launchStateFrom({"Nomirad", "-iconic"}), LaunchState::Minimized);
    }
};

QTEST_MAIN(PicturesTest)
#include "picturestest.moc"
