// What the subtitle label paints: outline reach, shadow place, per-character colour and size,
// the disabled colour, line placement and a clean cut against the colour key.

#include "tst_label_scene.h"

#include "ColorKeyMask.h"

#include <QtTest>

namespace {

const QString Block = QStringLiteral("\u2588"); // a full block: a glyph with straight edges
const QColor White(255, 255, 255), Black(0, 0, 0), Blue(0, 0, 255), Red(255, 0, 0);

bool near(int a, int b) { return qAbs(a - b) <= 1; }

} // namespace

class TestLabelPaint : public QObject {
    Q_OBJECT
private slots:
    void outlineReach_data();
    void outlineReach();
    void shadowDownRight_data();
    void shadowDownRight();
    void colourOnlyOnText();
    void sizeOnAllLayers();
    void disabledIsSilver();
    void leftAlignedBlockCentred();
    void cleanCutAgainstKey();
    void inkRegionIsWhatIsPainted_data();
    void inkRegionIsWhatIsPainted();
    void noParentPaintsNothing();
    void paintsDoNotRebuild();
};

void TestLabelPaint::outlineReach_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("r");
    QTest::newRow("size 10") << 10 << 1;
    QTest::newRow("size 30") << 30 << 2;
    QTest::newRow("size 70") << 70 << 4;
}

void TestLabelPaint::outlineReach() {
    QFETCH(int, size);
    QFETCH(int, r);
    LabelScene scene(size, QSize(400, 220));
    RSubtitleLabel2& l = *scene.label;
    l.SetTextOutline(false);
    l.SetTextCaption({Block});
    const QRect text = boundsOf(scene.shot(), exactly(White));
    QVERIFY(text.width() > 2);

    l.SetTextOutline(true);
    const QImage img = scene.shot();
    // The text is drawn last (its edge pixels now blend with the outline instead of the key).
    const QRect onTop = boundsOf(img, exactly(White));
    QVERIFY(near(onTop.left(), text.left()) && near(onTop.right(), text.right()));
    const QRect outline = boundsOf(img, exactly(Black));
    QVERIFY2(near(outline.left(), text.left() - (r + 1)) && near(outline.top(), text.top() - (r + 1)),
             qPrintable(QStringLiteral("%1,%2").arg(outline.left() - text.left()).arg(outline.top() - text.top())));
    QVERIFY(near(outline.right(), text.right() + r) && near(outline.bottom(), text.bottom() + r));
    // All around: the middle of every side is covered from the glyph out to the reach.
    const QPoint mid = text.center();
    for (int k = 2; k <= r; ++k) {
        QCOMPARE(QColor(img.pixel(text.right() + k, mid.y())), Black);
        QCOMPARE(QColor(img.pixel(mid.x(), text.bottom() + k)), Black);
        QCOMPARE(QColor(img.pixel(text.left() - k, mid.y())), Black);
        QCOMPARE(QColor(img.pixel(mid.x(), text.top() - k)), Black);
    }
    if (r >= 2) // the far corner of the lower-right quadrant is left out
        QVERIFY(QColor(img.pixel(text.right() + r, text.bottom() + r)) != Black);
}

void TestLabelPaint::shadowDownRight_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<int>("reach"); // how far right and down the shadow shows past the glyph
    QTest::addColumn<int>("lead");  // its smallest offset: where it starts left and up
    QTest::newRow("25, no outline") << 25 << false << 2 << 1;
    QTest::newRow("40, outline") << 40 << true << 4 << -1; // r 2, s 2
    QTest::newRow("90, outline") << 90 << true << 9 << 0;  // r 4, s 5
}

void TestLabelPaint::shadowDownRight() {
    QFETCH(int, size);
    QFETCH(bool, outline);
    QFETCH(int, reach);
    QFETCH(int, lead);
    LabelScene scene(size, QSize(400, 260));
    RSubtitleLabel2& l = *scene.label;
    l.SetTextOutline(outline);
    l.SetTextShadowColor(Blue);
    l.SetTextCaption({Block});
    l.SetTextShadow(false);
    const QRect text = boundsOf(scene.shot(), exactly(White));
    l.SetTextShadow(true);
    const QImage img = scene.shot();
    const QRect shadow = boundsOf(img, exactly(Blue));
    QVERIFY(!shadow.isEmpty());
    QVERIFY(near(shadow.right(), text.right() + reach));
    QVERIFY(near(shadow.bottom(), text.bottom() + reach));
    QVERIFY(shadow.left() >= text.left() + lead - 1 && shadow.top() >= text.top() + lead - 1);
    QVERIFY(shadow.right() > text.right() && shadow.bottom() > text.bottom());
}

void TestLabelPaint::colourOnlyOnText() {
    LabelScene scene(30);
    RSubtitleLabel2& l = *scene.label;
    l.SetTextShadow(true);
    l.SetTextShadowColor(Blue);
    l.SetTextCaption({QStringLiteral("<font color=#FF0000>%1</font>%1").arg(Block)});
    const QImage img = scene.shot();
    const QRect red = boundsOf(img, exactly(Red)), white = boundsOf(img, exactly(White));
    QVERIFY(!red.isEmpty() && !white.isEmpty());
    QVERIFY(red.right() < white.left()); // the coloured block first, the plain one after it
    // Outline and shadow keep their own colours around the red glyph too.
    QCOMPARE(QColor(img.pixel(red.left() - 2, red.center().y())), Black);
    QCOMPARE(QColor(img.pixel(red.center().x(), red.top() - 2)), Black);
    QCOMPARE(QColor(img.pixel(red.center().x(), red.bottom() + 3)), Blue);
}

void TestLabelPaint::sizeOnAllLayers() {
    LabelScene scene(20, QSize(400, 220));
    RSubtitleLabel2& l = *scene.label;
    l.SetTextShadow(true);
    l.SetTextShadowColor(Blue);
    l.SetTextCaption({QStringLiteral("<font size=60>%1</font>").arg(Block)});
    const QImage img = scene.shot();
    const QRect text = boundsOf(img, exactly(White));
    QVERIFY(text.height() > 60); // 60 points, not the base 20
    // Outline (r 1 from the base size) and shadow follow the big glyph.
    const QRect outline = boundsOf(img, exactly(Black));
    QVERIFY(near(outline.left(), text.left() - 2) && near(outline.bottom(), text.bottom() + 1));
    const QRect shadow = boundsOf(img, exactly(Blue));
    QVERIFY(near(shadow.bottom(), text.bottom() + 2) && near(shadow.right(), text.right() + 2));
}

void TestLabelPaint::disabledIsSilver() {
    LabelScene scene(30);
    RSubtitleLabel2& l = *scene.label;
    l.SetTextCaption({Block});
    l.setEnabled(false);
    QImage img = scene.shot();
    QVERIFY(countOf(img, exactly(QColor(0xC0, 0xC0, 0xC0))) > 50);
    QCOMPARE(countOf(img, exactly(White)), 0);
    l.setEnabled(true);
    QVERIFY(countOf(scene.shot(), exactly(White)) > 50);
}

void TestLabelPaint::leftAlignedBlockCentred() {
    LabelScene scene(20, QSize(600, 200));
    RSubtitleLabel2& l = *scene.label;
    l.SetTextOutline(false);
    l.SetTextAlignment(taLeftJustify);
    l.SetTextCaption({Block, Block.repeated(4)});
    const QImage img = scene.shot();
    const QRect all = boundsOf(img, exactly(White));
    const int split = all.top() + all.height() / 2;
    const QRect first = boundsOf(img.copy(0, 0, img.width(), split), exactly(White));
    const QRect second = boundsOf(img.copy(0, split, img.width(), img.height() - split), exactly(White));
    QVERIFY(second.width() > 3 * first.width());
    QVERIFY(near(first.left(), second.left()));
    const LayerPlacement& p = l.CurrentPlacement();
    QCOMPARE(p.boxLeft, (600 - p.boxWidth) / 2);
    QVERIFY(near(first.left(), p.boxLeft));
    QCOMPARE(p.lines.mid(0, 2), QStringList({Block, Block.repeated(4)}));
}

void TestLabelPaint::cleanCutAgainstKey() {
    // Wherever the key cuts (a painted pixel beside a key pixel), the painted pixel is the outline
    // or shadow colour or a blend of those two, never a blend with the key or the text.
    for (bool shadow : {false, true}) {
        LabelScene scene(36);
        RSubtitleLabel2& l = *scene.label;
        l.SetTextShadowColor(Blue);
        l.SetTextShadow(shadow);
        l.SetTextCaption({QStringLiteral("<i>Quill</i>"), QStringLiteral("cast <b>wg</b>")});
        const QImage img = scene.shot();
        const QRgb key = l.TranspColor().rgb() & 0xFFFFFFu;
        auto isKey = [&](int x, int y) { return (img.pixel(x, y) & 0xFFFFFFu) == key; };
        int edges = 0;
        for (int y = 1; y + 1 < img.height(); ++y)
            for (int x = 1; x + 1 < img.width(); ++x) {
                if (isKey(x, y) || !(isKey(x - 1, y) || isKey(x + 1, y) || isKey(x, y - 1) || isKey(x, y + 1)))
                    continue;
                ++edges;
                const QRgb p = img.pixel(x, y);
                const bool ok = shadow ? qRed(p) == 0 && qGreen(p) == 0 : (p & 0xFFFFFFu) == 0;
                if (!ok)
                    QFAIL(qPrintable(QStringLiteral("fringe %1 at %2,%3").arg(p & 0xFFFFFFu, 6, 16).arg(x).arg(y)));
            }
        QVERIFY(edges > 100);
        QCOMPARE(countOf(img, exactly(White)) > 0, true);
    }
}

void TestLabelPaint::inkRegionIsWhatIsPainted_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<bool>("shadow");
    for (int size : {22, 50, 90})
        for (bool outline : {false, true})
            for (bool shadow : {false, true})
                QTest::addRow("size %d%s%s", size, outline ? " outline" : "", shadow ? " shadow" : "")
                    << size << outline << shadow;
}

void TestLabelPaint::inkRegionIsWhatIsPainted() {
    // A see-through band shows exactly the label's ink region: every painted pixel, and no pixel
    // of the key, at every outline radius and shadow reach.
    QFETCH(int, size);
    QFETCH(bool, outline);
    QFETCH(bool, shadow);
    LabelScene scene(size, QSize(1000, 400));
    RSubtitleLabel2& l = *scene.label;
    l.SetTextOutline(outline);
    l.SetTextShadow(shadow);
    l.SetTextCaption({QStringLiteral("<i>Quill</i> jy"), QStringLiteral("cast <b>WQg</b>")});
    const QImage img = scene.shot();
    const QRegion painted = colorKeyRegion(img, l.TranspColor().rgb());
    QVERIFY(!painted.isEmpty());
    QCOMPARE(l.InkRegion(), painted);
}

void TestLabelPaint::noParentPaintsNothing() {
    QWidget parent; // outlives the label that it will own
    RSubtitleLabel2 l;
    l.resize(300, 100);
    l.SetTextCaption({Block});
    const QImage img = l.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(countOf(img, exactly(White)), 0);
    QCOMPARE(countOf(img, exactly(Black)), 0);
    QCOMPARE(l.Work().builds, 0);
    QCOMPARE(l.Compositions(), 0);
    QVERIFY(!l.HideSubtitle());
    QVERIFY(l.AddSubtitle({QStringLiteral("x")}));
    QVERIFY(!l.ShowSubtitle(0));
    // Given a parent, the first paint builds the waiting caption.
    l.setParent(&parent);
    l.setGeometry(0, 0, 300, 100);
    QVERIFY(countOf(l.grab().toImage(), exactly(White)) > 0);
    QCOMPARE(l.Work().builds, 1);
    // Taken off its parent, the label keeps what it was given for the next parent.
    l.setParent(nullptr);
    l.SetTextCaption({QStringLiteral("<font color=#ff0000>%1</font>").arg(Block)});
    QCOMPARE(l.Work().builds, 1);
    l.setParent(&parent);
    const QImage again = l.grab().toImage();
    QVERIFY(countOf(again, exactly(Red)) > 0);
    QCOMPARE(countOf(again, exactly(White)), 0);
    l.setParent(nullptr);
}

void TestLabelPaint::paintsDoNotRebuild() {
    LabelScene scene(50);
    RSubtitleLabel2& l = *scene.label;
    l.SetTextShadow(true);
    l.SetTextCaption({QStringLiteral("Two <i>lines</i>"), QStringLiteral("of text")});
    const QImage first = scene.shot();
    const auto work = l.Work();
    const int compositions = l.Compositions();
    for (int k = 0; k < 3; ++k)
        QCOMPARE(scene.shot(), first);
    QCOMPARE(l.Work().builds, work.builds);
    QCOMPARE(l.Compositions(), compositions);
    QCOMPARE(l.Work().paints, work.paints + 3);
}

QTEST_MAIN(TestLabelPaint)
#include "tst_label_paint.moc"
