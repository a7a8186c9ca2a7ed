// The colour key: which pixels of a window's picture stay visible, and the shaper that keeps a
// window's shape in step with what it paints.
#include "ColorKeyMask.h"
#include "ColorKeyShaper.h"

#include <QApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

const QRgb key = qRgb(255, 0, 255);

// A picture drawn as text: '.' is the key colour, any other character another colour.
QImage picture(const QStringList &rows, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(int(rows.value(0).size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < rows[y].size(); ++x)
            image.setPixel(x, y, rows[y][x] == '.' ? key : qRgb(rows[y][x].unicode(), 10, 20));
    }
    return image.convertToFormat(format);
}

// A block of colour over a key-coloured background, as the subtitle window paints it.
class Patch : public QWidget
{
public:
    using QWidget::QWidget;
    QColor color = Qt::red;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), color); }
};

QWidget *keyedWindow()
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(key));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->resize(200, 100);
    return window;
}

} // namespace

class TestPlatformColorKey : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rects_data();
    void rects();
    void regionMatchesEveryPixel();
    void shaperFollowsPaintedContent();
    void emptyPictureShowsNothing();
    void switchedOffShowsWholeWindow();
    void reshapedAfterWindowRecreated();
};

void TestPlatformColorKey::initTestCase()
{
    // The offscreen platform keeps window masks without applying them, and says so each time.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.contains(QLatin1String("does not support setting window masks")))
                previous(type, context, message);
        });
}

void TestPlatformColorKey::rects_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QList<QRect>>("expected");

    QTest::newRow("all key") << picture({"....", "...."}) << QList<QRect>{};
    QTest::newRow("no key") << picture({"####", "####"}) << QList<QRect>{QRect(0, 0, 4, 2)};
    QTest::newRow("one pixel") << picture({"...", ".#.", "..."}) << QList<QRect>{QRect(1, 1, 1, 1)};
    QTest::newRow("two runs, one band")
        << picture({"#..##", "#..##", "#..##"}) << QList<QRect>{QRect(0, 0, 1, 3), QRect(3, 0, 2, 3)};
    QTest::newRow("bands split where rows differ")
        << picture({".##.", ".##.", "####", "...."})
        << QList<QRect>{QRect(1, 0, 2, 2), QRect(0, 2, 4, 1)};
    QTest::newRow("different colours are one run") << picture({"abc.de"}) << QList<QRect>{QRect(0, 0, 3, 1), QRect(4, 0, 2, 1)};
    QTest::newRow("runs touching both edges") << picture({"#....#"}) << QList<QRect>{QRect(0, 0, 1, 1), QRect(5, 0, 1, 1)};
    QTest::newRow("key rows between bands") << picture({"#.", "..", "#."})
                                            << QList<QRect>{QRect(0, 0, 1, 1), QRect(0, 2, 1, 1)};
    QTest::newRow("premultiplied alpha picture")
        << picture({".#", "#."}, QImage::Format_ARGB32_Premultiplied)
        << QList<QRect>{QRect(1, 0, 1, 1), QRect(0, 1, 1, 1)};
    QTest::newRow("24-bit picture") << picture({"..#"}, QImage::Format_RGB888) << QList<QRect>{QRect(2, 0, 1, 1)};

    QImage translucentKey = picture({"#."}, QImage::Format_ARGB32);
    translucentKey.setPixel(1, 0, qRgba(255, 0, 255, 0)); // alpha is no part of the comparison
    QTest::newRow("alpha ignored") << translucentKey << QList<QRect>{QRect(0, 0, 1, 1)};
    QTest::newRow("null picture") << QImage() << QList<QRect>{};
}

void TestPlatformColorKey::rects()
{
    QFETCH(QImage, image);
    QFETCH(QList<QRect>, expected);
    QCOMPARE(colorKeyRects(image, key), expected);
}

void TestPlatformColorKey::regionMatchesEveryPixel()
{
    // Blobs of key and non-key pixels with many partial rows: the banded region must cover
    // exactly the non-key pixels.
    QRandomGenerator random(20240611);
    QImage image(61, 37, QImage::Format_RGB32);
    image.fill(key);
    for (int i = 0; i < 60; ++i) {
        const QRect blob(random.bounded(61), random.bounded(37), 1 + random.bounded(12), 1 + random.bounded(6));
        QPainter(&image).fillRect(blob, i % 3 == 0 ? QColor(key) : QColor(Qt::darkGreen));
    }
    QRegion expected;
    int visiblePixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xffffff) != (key & 0xffffff)) {
                expected += QRect(x, y, 1, 1);
                ++visiblePixels;
            }
        }
    }
    QVERIFY(visiblePixels > 100 && visiblePixels < 61 * 37 - 100);
    const QRegion region = colorKeyRegion(image, key);
    QVERIFY((region ^ expected).isEmpty()); // same pixels; the rectangle lists may differ
    QVERIFY((region.translated(3, 0) ^ expected.translated(3, 0)).isEmpty());
    int area = 0;
    for (const QRect &r : colorKeyRects(image, key))
        area += r.width() * r.height();
    QCOMPARE(area, visiblePixels); // no overlaps
}

void TestPlatformColorKey::shaperFollowsPaintedContent()
{
    QWidget *window = keyedWindow();
    auto *patch = new Patch(window);
    patch->setGeometry(10, 20, 30, 40);
    setWindowColorKey(window, true, QColor(key));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    ColorKeyShaper *shaper = ColorKeyShaper::of(window);
    QCOMPARE(shaper->visibleRegion(), QRegion(10, 20, 30, 40));
    QCOMPARE(window->windowHandle()->mask(), QRegion(10, 20, 30, 40));
    QVERIFY(window->mask().isEmpty()); // the widget itself stays unmasked, so grabs see everything

    // Content moved where the window was keyed: the next paint reshapes the window.
    patch->setGeometry(150, 5, 20, 10);
    patch->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(window->windowHandle()->mask(), QRegion(150, 5, 20, 10));

    // A child added later is watched too.
    auto *late = new Patch(window);
    late->setGeometry(60, 60, 5, 5);
    late->show();
    late->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(window->windowHandle()->mask(), QRegion(150, 5, 20, 10) + QRect(60, 60, 5, 5));
    window->close();
}

void TestPlatformColorKey::emptyPictureShowsNothing()
{
    QWidget *window = keyedWindow();
    auto *patch = new Patch(window);
    patch->setGeometry(0, 0, 50, 50);
    setWindowColorKey(window, true, QColor(key));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    patch->color = QColor(key); // the label painted nothing but key colour
    patch->repaint();
    QCoreApplication::processEvents();
    const QRegion mask = window->windowHandle()->mask();
    QVERIFY(!mask.isEmpty());                        // an empty mask would show the whole window
    QVERIFY(mask.intersected(window->rect()).isEmpty()); // but nothing of the window is in it
    QVERIFY(ColorKeyShaper::of(window)->visibleRegion().isEmpty());
    window->close();
}

void TestPlatformColorKey::switchedOffShowsWholeWindow()
{
    QWidget *window = keyedWindow();
    (new Patch(window))->setGeometry(5, 5, 10, 10);
    setWindowColorKey(window, true, QColor(key));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowHandle()->mask(), QRegion(5, 5, 10, 10));

    setWindowColorKey(window, false);
    QVERIFY(window->windowHandle()->mask().isEmpty());
    QVERIFY(!ColorKeyShaper::of(window)->isEnabled());

    // Another key colour: the magenta background now counts as content.
    setWindowColorKey(window, true, QColor(Qt::red));
    QCOMPARE(window->windowHandle()->mask(), QRegion(window->rect()) - QRegion(5, 5, 10, 10));
    window->close();
}

void TestPlatformColorKey::reshapedAfterWindowRecreated()
{
    QWidget *window = keyedWindow();
    (new Patch(window))->setGeometry(30, 30, 10, 10);
    setWindowColorKey(window, true, QColor(key));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // A frame change re-creates the native window; the new one must carry the shape too.
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowHandle()->mask(), QRegion(30, 30, 10, 10));
    window->close();
}

QTEST_MAIN(TestPlatformColorKey)
#include "tst_platform_colorkey.moc"
