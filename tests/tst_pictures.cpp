// The drawn button pictures and the window icon: sizes, transparency, the
// greyed form of each picture and the colours that tell the buttons apart.
#include "ui/widgets/pictures.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QtTest>

namespace {

QImage argb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// How many pixels are fully opaque.
int opaqueCount(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                ++count;
    return count;
}

// The largest HSV saturation among pixels that are clearly visible; faint
// edge pixels are skipped since their colour is mostly rounding.
int largestSaturation(const QImage &image)
{
    int largest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) >= 96)
                largest = qMax(largest, QColor::fromRgba(pixel).hsvSaturation());
        }
    return largest;
}

// Share of the opaque pixels whose colour is led by one channel by a wide margin.
double shareLedBy(const QImage &image, const QString &hue)
{
    int opaque = 0;
    int led = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 255)
                continue;
            ++opaque;
            const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
            const bool isLed = hue == QLatin1String("green") ? (g >= r + 64 && g >= b + 64)
                             : hue == QLatin1String("red")   ? (r >= g + 64 && r >= b + 64)
                                                             : false;
            if (isLed)
                ++led;
        }
    return opaque == 0 ? 0.0 : double(led) / opaque;
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
    return count;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void buttonPictures_data();
    void buttonPictures();
    void buttonIconModes_data();
    void buttonIconModes();
    void applicationIconSizes();
};

void TestPictures::buttonPictures_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("hue"); // the colour leading the picture, if any

    QTest::newRow("check mark") << int(ButtonPicture::CheckMark) << QSize(18, 18) << "green";
    QTest::newRow("cross") << int(ButtonPicture::Cross) << QSize(18, 18) << "red";
    QTest::newRow("question mark") << int(ButtonPicture::QuestionMark) << QSize(18, 18) << "";
    QTest::newRow("walking figure") << int(ButtonPicture::WalkingFigure) << QSize(18, 18) << "";
    QTest::newRow("double check") << int(ButtonPicture::DoubleCheck) << QSize(18, 19) << "green";
}

void TestPictures::buttonPictures()
{
    QFETCH(int, picture);
    QFETCH(QSize, size);
    QFETCH(QString, hue);

    const auto kind = ButtonPicture(picture);
    const QImage normal = argb(buttonPicture(kind, false));
    const QImage greyed = argb(buttonPicture(kind, true));

    QCOMPARE(normal.size(), size);
    QCOMPARE(greyed.size(), size);

    // Drawn on a transparent ground, so the button face shows round the shape.
    const int right = size.width() - 1, bottom = size.height() - 1;
    for (const QImage *image : {&normal, &greyed}) {
        QCOMPARE(qAlpha(image->pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image->pixel(right, 0)), 0);
        QCOMPARE(qAlpha(image->pixel(0, bottom)), 0);
        QCOMPARE(qAlpha(image->pixel(right, bottom)), 0);
    }

    // Both forms actually show a solid shape.
    QVERIFY2(opaqueCount(normal) >= 20, qPrintable(QString::number(opaqueCount(normal))));
    QVERIFY2(opaqueCount(greyed) >= 20, qPrintable(QString::number(opaqueCount(greyed))));

    // The greyed form is plainly another picture and carries no colour.
    QVERIFY(differingPixels(normal, greyed) >= 20);
    QVERIFY2(largestSaturation(greyed) <= 40,
             qPrintable(QStringLiteral("saturation %1").arg(largestSaturation(greyed))));

    if (!hue.isEmpty()) {
        const double share = shareLedBy(normal, hue);
        QVERIFY2(share > 0.6, qPrintable(QStringLiteral("%1 share %2").arg(hue).arg(share)));
    } else {
        // The other pictures still have colour to lose when greyed.
        QVERIFY(largestSaturation(normal) > 100);
    }
}

void TestPictures::buttonIconModes_data()
{
    QTest::addColumn<int>("picture");
    QTest::newRow("check mark") << int(ButtonPicture::CheckMark);
    QTest::newRow("cross") << int(ButtonPicture::Cross);
    QTest::newRow("question mark") << int(ButtonPicture::QuestionMark);
    QTest::newRow("walking figure") << int(ButtonPicture::WalkingFigure);
    QTest::newRow("double check") << int(ButtonPicture::DoubleCheck);
}

// An enabled button shows the coloured picture and a disabled one the greyed
// picture, not a form the style would derive on its own.
void TestPictures::buttonIconModes()
{
    QFETCH(int, picture);
    const auto kind = ButtonPicture(picture);
    const QImage normal = argb(buttonPicture(kind, false));
    const QImage greyed = argb(buttonPicture(kind, true));
    const QIcon icon = buttonIcon(kind);

    QVERIFY(!icon.isNull());
    const QImage shownNormal = argb(icon.pixmap(normal.size(), QIcon::Normal, QIcon::Off));
    const QImage shownDisabled = argb(icon.pixmap(normal.size(), QIcon::Disabled, QIcon::Off));
    QCOMPARE(shownNormal, normal);
    QCOMPARE(shownDisabled, greyed);
}

void TestPictures::applicationIconSizes()
{
    const QIcon icon = applicationIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const QSize wanted : {QSize(16, 16), QSize(32, 32)}) {
        QVERIFY2(sizes.contains(wanted), qPrintable(QStringLiteral("%1x%2 missing")
                                                        .arg(wanted.width())
                                                        .arg(wanted.height())));
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
