// The menu painter: its colours and measures as plain values, and what it draws, read back from
// offscreen pictures: gutter and text area, the check-mark and radio-dot pixels, the selected and
// disabled looks, the image states, the menu-bar items and the heights of real Qt menus.
#include "ColorValue.h"
#include "MenuMetrics.h"
#include "XPMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

namespace {

constexpr QSize Images16(16, 16);

// A red square with a clear border of 2 pixels: its lower-left pixel is clear.
QIcon RedSquare()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(2, 2, 12, 12, Qt::red);
    return QIcon(pixmap);
}

QImage Draw(const TXPMenu &painter, const TXPMenu::Item &item, QSize size, TXPMenu::States state, QSize images)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    painter.AdvancedDrawItem(p, item, QRect(QPoint(0, 0), size), state, images);
    return image;
}

// Colours compared as plain RGB values (palette colours carry more precision).
QString At(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y)).name();
}

QString Rgb(const QColor &color)
{
    return color.name();
}

// Dark pixels: the ink of black text, antialiased edges included.
int Ink(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

int Count(const QImage &image, const QRect &area, const QColor &color)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == color.rgb();
    return n;
}

} // namespace

class TestMenuPainter : public QObject {
    Q_OBJECT
private slots:
    void lighten_data();
    void lighten();
    void measure_data();
    void measure();
    void measureJoinsCaptionAndShortcut();
    void minHeightWriter();
    void selectedColorWriter();
    void gutterAndTextArea();
    void checkMarkAndRadioDot_data();
    void checkMarkAndRadioDot();
    void selectedItem();
    void imageStates();
    void disabledItemWithImage();
    void defaultItemIsBold();
    void barItems();
    void realMenuHeightsAndWidth();
    void submenusAddedLaterAreDrawn();
};

void TestMenuPainter::lighten_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("expected");
    QTest::newRow("gutter of 240") << 240 << 20 << 243;
    QTest::newRow("text area of 240") << 240 << 80 << 252;
    QTest::newRow("0 keeps") << 97 << 0 << 97;
    QTest::newRow("100 gives white") << 3 << 100 << 255;
    QTest::newRow("127.5 goes up to even 128") << 0 << 50 << 128;
    QTest::newRow("220.5 goes down to even 220") << 140 << 70 << 220;
    QTest::newRow("220.8 rounds up") << 141 << 70 << 221;
}

void TestMenuPainter::lighten()
{
    QFETCH(int, channel);
    QFETCH(int, percent);
    QFETCH(int, expected);
    const QColor c = Lighten(QColor(channel, channel, 255 - channel), percent);
    QCOMPARE(c.red(), expected);
    QCOMPARE(c.green(), expected);
    QCOMPARE(c, Lighten(QColor(channel, channel, 255 - channel), percent)); // blue on its own
}

void TestMenuPainter::measure_data()
{
    QTest::addColumn<QSize>("images");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<int>("gutter");
    // Caption width 50 throughout; platform width 77 for separators.
    QTest::newRow("separator, text 13") << QSize() << true << 13 << 0 << QSize(85, 5) << 22;
    QTest::newRow("separator, text 22") << QSize() << true << 22 << 0 << QSize(85, 11) << 26;
    QTest::newRow("item without images") << QSize() << false << 13 << 0 << QSize(85, 18) << 22;
    QTest::newRow("tall text") << QSize() << false << 22 << 0 << QSize(85, 22) << 26;
    QTest::newRow("min width") << QSize() << false << 13 << 120 << QSize(120, 18) << 22;
    QTest::newRow("images 16") << QSize(16, 16) << false << 13 << 0 << QSize(50 + 24 + 15, 22) << 23;
    QTest::newRow("images 6") << QSize(6, 6) << false << 13 << 0 << QSize(50 + 16 + 15, 19) << 13;
    QTest::newRow("images 6, min height") << QSize(6, 6) << false << 10 << 0 << QSize(81, 18) << 13;
    QTest::newRow("separator, images 16") << QSize(16, 16) << true << 13 << 0 << QSize(77, 5) << 23;
    QTest::newRow("separator, images 24") << QSize(24, 24) << true << 13 << 0 << QSize(77, 11) << 31;
}

void TestMenuPainter::measure()
{
    QFETCH(QSize, images);
    QFETCH(bool, separator);
    QFETCH(int, textHeight);
    QFETCH(int, minWidth);
    QFETCH(QSize, expected);
    QFETCH(int, gutter);
    MenuItemMeasure m;
    m.ImageSize = images;
    m.Separator = separator;
    m.CaptionWidth = 50;
    m.TextHeight = textHeight;
    m.MinWidth = minWidth;
    m.PlatformWidth = 77;
    const QSize size = MeasureMenuItem(m);
    QCOMPARE(size, expected);
    QCOMPARE(MenuGutterEdge(m, size.height()), gutter);
}

void TestMenuPainter::measureJoinsCaptionAndShortcut()
{
    TXPMenu painter;
    const QFontMetrics fm(painter.Font());
    TXPMenu::Item open;
    open.Caption = QStringLiteral("Open");
    open.ShortCut = QStringLiteral("Ctrl+O");
    QCOMPARE(painter.MeasureItem(open, {}).width(), fm.horizontalAdvance(QStringLiteral("OpenCtrl+O")) + 35);
    QCOMPARE(painter.MeasureItem(open, Images16).width(), fm.horizontalAdvance(QStringLiteral("OpenCtrl+O")) + 39);
}

void TestMenuPainter::minHeightWriter()
{
    TXPMenu painter;
    painter.SetMinHeight(10);
    QCOMPARE(painter.MinHeight(), 18);
    painter.SetMinHeight(25);
    QCOMPARE(painter.MinHeight(), 25);
}

void TestMenuPainter::selectedColorWriter()
{
    TXPMenu painter;
    const QPalette palette = QApplication::palette();
    QCOMPARE(painter.SelLightColor(), Lighten(palette.color(QPalette::Highlight), 45));
    QCOMPARE(painter.GutterColor(), Lighten(palette.color(QPalette::Button), 20));
    QCOMPARE(painter.MenuColor(), Lighten(palette.color(QPalette::Button), 80));
    painter.SetSelectedColor(QColor(0, 100, 200));
    QCOMPARE(painter.SelectedColor(), QColor(0, 100, 200));
    QCOMPARE(painter.SelLightColor(), Lighten(QColor(0, 100, 200), 75));
}

void TestMenuPainter::gutterAndTextArea()
{
    TXPMenu painter;
    TXPMenu::Item item;
    item.Caption = QStringLiteral("&Top");
    // Without images the gutter ends at the height + 4.
    const QImage plain = Draw(painter, item, QSize(120, 18), {}, {});
    QCOMPARE(At(plain, 0, 0), Rgb(painter.GutterColor()));
    QCOMPARE(At(plain, 21, 17), Rgb(painter.GutterColor()));
    QCOMPARE(At(plain, 22, 0), Rgb(painter.MenuColor()));
    QCOMPARE(At(plain, 119, 17), Rgb(painter.MenuColor()));
    // With an image list of 16 it ends at 23.
    const QImage listed = Draw(painter, item, QSize(120, 22), {}, Images16);
    QCOMPARE(At(listed, 22, 0), Rgb(painter.GutterColor()));
    QCOMPARE(At(listed, 23, 0), Rgb(painter.MenuColor()));
    // A separator: a button-shadow line across the middle from the text's left edge + 4.
    TXPMenu::Item separator;
    separator.Separator = true;
    const QImage line = Draw(painter, separator, QSize(120, 5), {}, {});
    QCOMPARE(At(line, 22 + 5 + 4, 2), Rgb(painter.ButtonShadow()));
    QCOMPARE(At(line, 119, 2), Rgb(painter.ButtonShadow()));
    QCOMPARE(At(line, 22 + 5 + 3, 2), Rgb(painter.MenuColor()));
    QCOMPARE(At(line, 60, 1), Rgb(painter.MenuColor()));
}

void TestMenuPainter::checkMarkAndRadioDot_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<bool>("selected");
    QTest::newRow("check") << false << false;
    QTest::newRow("check, selected") << false << true;
    QTest::newRow("radio") << true << false;
    QTest::newRow("radio, selected") << true << true;
}

void TestMenuPainter::checkMarkAndRadioDot()
{
    QFETCH(bool, radio);
    QFETCH(bool, selected);
    TXPMenu painter;
    TXPMenu::Item item;
    item.Caption = QStringLiteral("&Bottom");
    item.Checked = true;
    item.Radio = radio;
    const QImage image = Draw(painter, item, QSize(120, 18), selected ? TXPMenu::Selected : TXPMenu::States{}, {});
    // Box (1, 1) to (20, 17) exclusive: its edges in the shadow pen, its inside in the check colour.
    const QColor inside = selected ? painter.SelLightColor() : painter.GutterCheckColor();
    QCOMPARE(At(image, 1, 1), Rgb(painter.ShadowColor()));
    QCOMPARE(At(image, 19, 16), Rgb(painter.ShadowColor()));
    // The 12 x 12 mark at ((0 + 22 - 1 - 12) div 2, (0 + 18 - 12) div 2) = (4, 3).
    const QList<QPoint> &pixels = radio ? RadioDotPixels() : CheckMarkPixels();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const QColor expected = pixels.contains(QPoint(x, y)) ? QColor(Qt::black) : inside;
            QVERIFY2(At(image, 4 + x, 3 + y) == Rgb(expected), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    QCOMPARE(Count(image, QRect(0, 0, 22, 18), Qt::black), pixels.size());
}

void TestMenuPainter::selectedItem()
{
    TXPMenu painter;
    TXPMenu::Item item;
    item.Caption = QStringLiteral("&Jump");
    item.ShortCut = QStringLiteral("Ctrl+J");
    const QImage image = Draw(painter, item, QSize(150, 22), TXPMenu::Selected, Images16);
    // One box over the whole item: shadow-pen edges, selected colour inside, no gutter.
    QCOMPARE(At(image, 0, 0), Rgb(painter.ShadowColor()));
    QCOMPARE(At(image, 149, 21), Rgb(painter.ShadowColor()));
    QCOMPARE(At(image, 5, 5), Rgb(painter.SelectedColor()));
    QCOMPARE(Count(image, image.rect(), painter.GutterColor()), 0);
    // Black caption on the left, the shortcut right-aligned 5 pixels from the edge.
    QVERIFY(Ink(image, QRect(32, 2, 30, 18)) > 10);
    QVERIFY(Ink(image, QRect(149 - 5 - 8, 2, 8, 18)) > 0);
    QCOMPARE(Ink(image, QRect(145, 1, 4, 20)), 0);
}

void TestMenuPainter::imageStates()
{
    TXPMenu painter;
    TXPMenu::Item item;
    item.Caption = QStringLiteral("&Close");
    item.Image = RedSquare();
    // Not selected: the faded image at (3, imgY); imgY = (0 + 22 - 16) div 2 = 3.
    const QImage faded = Draw(painter, item, QSize(120, 22), {}, Images16);
    QCOMPARE(At(faded, 3 + 2, 3 + 2), Rgb(Lighten(Qt::red, 35)));
    QCOMPARE(At(faded, 3 + 13, 3 + 13), Rgb(Lighten(Qt::red, 35)));
    QCOMPARE(At(faded, 3 + 1, 3 + 1), Rgb(painter.GutterColor())); // the clear border stays clear
    // Selected: the image lifted to (2, imgY - 1) over a grey silhouette at (4, imgY + 1).
    const QImage raised = Draw(painter, item, QSize(120, 22), TXPMenu::Selected, Images16);
    QCOMPARE(At(raised, 2 + 2, 2 + 2), Rgb(QColor(Qt::red)));
    QCOMPARE(At(raised, 2 + 13, 2 + 13), Rgb(QColor(Qt::red)));
    QCOMPARE(At(raised, 4 + 13, 4 + 13), Rgb(QColor(0x80, 0x80, 0x80)));
    QCOMPARE(At(raised, 3, 3), Rgb(painter.SelectedColor()));
    // Checked: a box in the gutter and the image itself at (3, imgY).
    item.Checked = true;
    const QImage checked = Draw(painter, item, QSize(120, 22), {}, Images16);
    QCOMPARE(At(checked, 3 + 2, 3 + 2), Rgb(QColor(Qt::red)));
    QCOMPARE(At(checked, 2, 2), Rgb(painter.GutterCheckColor()));
    QCOMPARE(At(checked, 1, 1), Rgb(painter.ShadowColor()));
}

void TestMenuPainter::disabledItemWithImage()
{
    TXPMenu painter;
    TXPMenu::Item item;
    item.Caption = QStringLiteral("&Go");
    item.Image = RedSquare();
    for (const TXPMenu::States state : {TXPMenu::States(TXPMenu::Disabled), TXPMenu::Disabled | TXPMenu::Selected}) {
        const QImage image = Draw(painter, item, QSize(120, 22), state, Images16);
        // No selection box: gutter and text area as usual.
        QCOMPARE(At(image, 0, 0), Rgb(painter.GutterColor()));
        QCOMPARE(At(image, 119, 0), Rgb(painter.MenuColor()));
        // The image as a button-shadow silhouette, grey text.
        QCOMPARE(At(image, 3 + 2, 3 + 2), Rgb(painter.ButtonShadow()));
        QCOMPARE(At(image, 3 + 13, 3 + 13), Rgb(painter.ButtonShadow()));
        QCOMPARE(Count(image, image.rect(), Qt::red), 0);
        QVERIFY(Count(image, QRect(32, 0, 40, 22), QColor(0x80, 0x80, 0x80)) > 5);
        QCOMPARE(Count(image, image.rect(), Qt::black), 0);
    }
}

void TestMenuPainter::defaultItemIsBold()
{
    TXPMenu painter;
    TXPMenu::Item item;
    item.Caption = QStringLiteral("Quillcast Lite help");
    const QImage plain = Draw(painter, item, QSize(200, 22), TXPMenu::Selected, {});
    const QImage bold = Draw(painter, item, QSize(200, 22), TXPMenu::Selected | TXPMenu::Default, {});
    QVERIFY(Ink(bold, bold.rect()) > Ink(plain, plain.rect()) + 10);
}

void TestMenuPainter::barItems()
{
    TXPMenu painter;
    TXPMenu::Item item;
    item.Caption = QStringLiteral("&File");
    item.Bar = true;
    item.Image = RedSquare(); // never drawn on the bar
    const QSize slot(40, 20); // R = 40, B = 20; Qt's slot holds 4 more for the shadow
    // Plain: the button face, no gutter.
    const QImage plain = Draw(painter, item, slot + QSize(4, 0), {}, Images16);
    QCOMPARE(At(plain, 0, 0), Rgb(painter.ButtonFace()));
    QCOMPARE(At(plain, 43, 19), Rgb(painter.ButtonFace()));
    QCOMPARE(Count(plain, plain.rect(), painter.GutterColor()), 0);
    QCOMPARE(Count(plain, plain.rect(), Qt::red), 0);
    // Hot: a box in the selected colour from T + 1, the top line left as the bar.
    QImage image(slot + QSize(4, 0), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter p(&image);
        painter.AdvancedDrawItem(p, item, QRect(QPoint(0, 0), slot), TXPMenu::Hot, Images16);
    }
    QCOMPARE(At(image, 0, 0), Rgb(painter.ButtonFace()));
    QCOMPARE(At(image, 0, 1), Rgb(painter.ShadowColor()));
    QCOMPARE(At(image, 39, 19), Rgb(painter.ShadowColor()));
    QCOMPARE(At(image, 3, 3), Rgb(painter.SelectedColor()));
    // Pushed: the lighter box open at the bottom, white caption, the shadow right of it.
    image.fill(Qt::magenta);
    {
        QPainter p(&image);
        painter.AdvancedDrawItem(p, item, QRect(QPoint(0, 0), slot), TXPMenu::Selected, Images16);
    }
    QCOMPARE(At(image, 0, 1), Rgb(painter.ShadowColor()));
    QCOMPARE(At(image, 3, 3), Rgb(painter.SelLightColor()));
    QCOMPARE(At(image, 10, 19), Rgb(painter.SelLightColor())); // the open bottom edge
    QCOMPARE(At(image, 0, 19), Rgb(painter.ShadowColor()));
    QVERIFY(Count(image, QRect(1, 2, 38, 17), Qt::white) > 5);
    QCOMPARE(At(image, 40, 10), Rgb(ColorToQColor(0x8CA0A0u)));
    QCOMPARE(At(image, 41, 19), Rgb(ColorToQColor(0x8CA0A0u)));
    QCOMPARE(At(image, 40, 6), Rgb(ColorToQColor(0xC3CDCDu)));
    QCOMPARE(At(image, 42, 12), Rgb(ColorToQColor(0xC3CDCDu)));
    QCOMPARE(At(image, 43, 12), Rgb(ColorToQColor(0xC3CDCDu)));
    QCOMPARE(At(image, 40, 4), Rgb(painter.ButtonFace()));
}

void TestMenuPainter::realMenuHeightsAndWidth()
{
    TXPMenu painter;
    painter.SetMinHeight(25);
    QMenu menu;
    QAction *top = menu.addAction(QStringLiteral("&Top"));
    QAction *separator = menu.addSeparator();
    QAction *open = menu.addAction(QStringLiteral("&Add"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    painter.Add(&menu);
    menu.adjustSize();
    QCOMPARE(menu.actionGeometry(top).height(), 25);
    QCOMPARE(menu.actionGeometry(separator).height(), 11); // 25 is above 20
    // The menu is as wide as its widest item, the arrow room and the frame.
    const QFontMetrics fm(painter.Font());
    const int widest = std::max(fm.horizontalAdvance(QStringLiteral("&Top")),
                                fm.horizontalAdvance(QStringLiteral("&Add") + open->shortcut().toString(QKeySequence::NativeText)))
        + 35;
    QCOMPARE(menu.sizeHint().width(), widest + MenuArrowRoom + 2);

    // The program-wide minimum: 5-pixel separators in a menu without images.
    QMenu plain;
    plain.addAction(QStringLiteral("&Top"));
    QAction *line = plain.addSeparator();
    plain.addAction(QStringLiteral("&Bottom"));
    TXPMenu plainPainter;
    plainPainter.Add(&plain);
    plain.adjustSize();
    QCOMPARE(plain.actionGeometry(line).height(), 5);

    // The picture of the open menu: gutter and text area at known places.
    painter.Add(&plain);
    plain.adjustSize();
    const QImage shot = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect first = plain.actionGeometry(plain.actions().first());
    QCOMPARE(At(shot, first.left() + 1, first.center().y()), painter.GutterColor());
    QCOMPARE(At(shot, first.left() + first.height() + 4, first.top()), painter.MenuColor());
}

void TestMenuPainter::submenusAddedLaterAreDrawn()
{
    TXPMenu painter;
    QMenuBar bar;
    QMenu *file = bar.addMenu(QStringLiteral("&File"));
    painter.Add(&bar, Images16);
    QCOMPARE(file->style(), painter.Style());
    QMenu *later = file->addMenu(QStringLiteral("Follow player"));
    QCOMPARE(later->style(), painter.Style());
    QCOMPARE(TXPMenu::ImagesOf(later), Images16);
    QVERIFY(bar.style() == painter.Style());
    QVERIFY(QApplication::style() != painter.Style()); // the application keeps its own style
}

QTEST_MAIN(TestMenuPainter)
#include "tst_menu_painter.moc"
