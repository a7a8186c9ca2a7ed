// Placement arithmetic and colour keys of the subtitle label (no painting).

#include "ColorValue.h"
#include "LabelGeometry.h"

#include <QtTest>
#include <set>

// The data-driven slots work in pairs: each foo_data() fills a table of named rows, and Qt Test
// runs the matching foo() once per row. Each QFETCH must use the same column name and type that
// the _data slot declared.
class TestLabelGeometry : public QObject {
    Q_OBJECT
private slots:
    void roundHalfEven_data();
    void roundHalfEven();
    void radius_data();
    void radius();
    void outlineStamps_data();
    void outlineStamps();
    void shadowStamps_data();
    void shadowStamps();
    void placement_data();
    void placement();
    void transpColor_data();
    void transpColor();
    void systemColoursResolved();
};

// Only exact ties go to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2, 3.5 gives 4 and
// -2.5 gives -2. Values off the half, such as 2.4 and 2.6, round to the nearest integer as usual.
void TestLabelGeometry::roundHalfEven_data() {
    QTest::addColumn<double>("v");
    QTest::addColumn<int>("expected");
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("2.4") << 2.4 << 2;
    QTest::newRow("2.6") << 2.6 << 3;
    QTest::newRow("-2.5") << -2.5 << -2;
}

void TestLabelGeometry::roundHalfEven() {
    QFETCH(double, v);
    QFETCH(int, expected);
    QCOMPARE(RoundHalfEven(v), expected);
}

// Each pair is a font size and its expected outline radius. The radius rises in steps: 1 from size
// 4 to 22, 2 at 30 and 50, 4 at 70 and 90, and 6 at 110.
void TestLabelGeometry::radius_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("r");
    for (auto [size, r] : {std::pair{10, 1}, {4, 1}, {22, 1}, {30, 2}, {50, 2}, {70, 4}, {90, 4}, {110, 6}})
        QTest::addRow("size %d", size) << size << r;
}

void TestLabelGeometry::radius() {
    QFETCH(int, size);
    QFETCH(int, r);
    QCOMPARE(OutlineRadius(size), r);
}

// Stamp counts are listed per quadrant from Q1 to Q4. At r 1 the quadrants differ (2, 3, 2, 3),
// giving 10 stamps in all and 7 without Q4. From r 2 on, all four quadrants are equal, for example
// 8 each at r 2, which gives 32 and 24.
void TestLabelGeometry::outlineStamps_data() {
    QTest::addColumn<int>("r");
    QTest::addColumn<QList<int>>("perQuadrant");
    QTest::newRow("r 1") << 1 << QList<int>{2, 3, 2, 3};
    QTest::newRow("r 2") << 2 << QList<int>{8, 8, 8, 8};
    QTest::newRow("r 3") << 3 << QList<int>{15, 15, 15, 15};
    QTest::newRow("r 4") << 4 << QList<int>{24, 24, 24, 24};
}

void TestLabelGeometry::outlineStamps() {
    QFETCH(int, r);
    QFETCH(QList<int>, perQuadrant);
    const auto all = OutlineOffsets(r);
    // With false, only Q4 is dropped. The std::equal check below also requires this shorter list
    // to be an exact prefix of the full list, in the same order.
    const auto withoutQ4 = OutlineOffsets(r, false);
    QCOMPARE(int(all.size()), perQuadrant[0] + perQuadrant[1] + perQuadrant[2] + perQuadrant[3]);
    QCOMPARE(int(withoutQ4.size()), perQuadrant[0] + perQuadrant[1] + perQuadrant[2]);
    QVERIFY(std::equal(withoutQ4.begin(), withoutQ4.end(), all.begin())); // Q1-Q3 come first
    // The outline reaches from -(r + 1) to r both ways, and leaves out the far corners.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const QPoint& p : all) {
        minX = qMin(minX, p.x()), maxX = qMax(maxX, p.x());
        minY = qMin(minY, p.y()), maxY = qMax(maxY, p.y());
    }
    // The reach is lopsided: one pixel farther on the negative side. At r 2 both axes therefore
    // span -3..2.
    QCOMPARE(minX, -(r + 1));
    QCOMPARE(maxX, r);
    QCOMPARE(minY, -(r + 1));
    QCOMPARE(maxY, r);
    // The offsets are gathered into a set so that single points can be looked up without depending
    // on stamp order.
    const std::set<std::pair<int, int>> set = [&] {
        std::set<std::pair<int, int>> s;
        for (const QPoint& p : all)
            s.insert({p.x(), p.y()});
        return s;
    }();
    // At r 1 the corner checks are skipped, and only the counts and bounds above apply.
    if (r >= 2) {
        QVERIFY(!set.count({r, r}));            // Q2's far corner
        QVERIFY(!set.count({-(r + 1), -(r + 1)})); // Q4's far corner
        QVERIFY(set.count({r, 0}) && set.count({0, r}));
    }
}

// Each row compares whole lists in order. The shadow offsets must therefore come out in the same
// sequence as OutlineOffsets(r, false) shifted by (s, s).
void TestLabelGeometry::shadowStamps_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<QList<QPoint>>("expected");
    QTest::newRow("25 without outline") << 25 << false << QList<QPoint>{{1, 1}, {2, 2}};
    // A size this small yields no shadow stamps at all, so the expected list is empty.
    QTest::newRow("4 without outline") << 4 << false << QList<QPoint>{};
    // Size 40: r = 2 and s = 0 + 2: the Q1-Q3 outline shape moved by (2, 2).
    QList<QPoint> moved;
    for (const QPoint& p : OutlineOffsets(2, false))
        moved << p + QPoint(2, 2);
    QTest::newRow("40 with outline") << 40 << true << moved;
    // Size 90: r = 4, s = 1 + 4.
    QList<QPoint> moved90;
    for (const QPoint& p : OutlineOffsets(4, false))
        moved90 << p + QPoint(5, 5);
    QTest::newRow("90 with outline") << 90 << true << moved90;
}

void TestLabelGeometry::shadowStamps() {
    QFETCH(int, size);
    QFETCH(bool, outline);
    QFETCH(QList<QPoint>, expected);
    const auto got = ShadowOffsets(size, outline);
    QCOMPARE(QList<QPoint>(got.begin(), got.end()), expected);
}

// Every expected top fits (height - textHeight + fontSize) / 2 for centre, truncated toward zero:
// (200-50+20)/2 = 85, (201-50+20)/2 = 85 and (10-50+1)/2 = -19. For bottom the fit is height -
// textHeight + fontSize, which is 200-50+20 = 170.
void TestLabelGeometry::placement_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("top");
    QTest::newRow("top") << int(tlTop) << 200 << 50 << 20 << 0;
    QTest::newRow("centre") << int(tlCenter) << 200 << 50 << 20 << 85;
    QTest::newRow("centre odd") << int(tlCenter) << 201 << 50 << 20 << 85;
    QTest::newRow("bottom") << int(tlBottom) << 200 << 50 << 20 << 170;
    QTest::newRow("centre overflow") << int(tlCenter) << 10 << 50 << 1 << -19;
}

void TestLabelGeometry::placement() {
    QFETCH(int, layout);
    QFETCH(int, height);
    QFETCH(int, textHeight);
    QFETCH(int, fontSize);
    QFETCH(int, top);
    QCOMPARE(BoxTop(TTextLayout(layout), height, textHeight, fontSize), top);
    QCOMPARE(BoxWidth(300, 772), 300 + 1 + 25);
    // The box is centred in the area: (772 - 326) / 2 = 223. When the box is wider than the area,
    // (100 - 301) / 2 = -100.5 becomes -100, not -101.
    QCOMPARE(BoxLeft(772, 326), 223);
    QCOMPARE(BoxLeft(100, 301), -100); // truncates toward zero
}

// Colours here are TColor values with red in the low byte, as systemColoursResolved shows. The
// rows include all-black colours, where nothing darker exists, and a shadow exactly one step above
// the outline.
void TestLabelGeometry::transpColor_data() {
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<uint>("shadowColor");
    QTest::addColumn<uint>("outlineColor");
    QTest::addColumn<uint>("fontColor");
    QTest::addColumn<uint>("key");
    QTest::newRow("outline black") << false << true << 0x808080u << 0u << 0xFFFFFFu << 1u;
    QTest::newRow("outline black, shadow grey") << true << true << 0x808080u << 0u << 0xFFFFFFu << 0x80807Fu;
    QTest::newRow("outline and shadow black") << true << true << 0u << 0u << 0xFFFFFFu << 1u;
    QTest::newRow("font white only") << false << false << 0x808080u << 0u << 0xFFFFFFu << 0xFFFFFEu;
    QTest::newRow("shadow only") << true << false << 0x123456u << 0u << 0xFFFFFFu << 0x123455u;
    QTest::newRow("shadow just above outline") << true << true << 0x000101u << 0x000100u << 0u << 0x0000FFu;
    QTest::newRow("shadow black, outline 1") << true << true << 0u << 1u << 0u << 2u;
}

void TestLabelGeometry::transpColor() {
    QFETCH(bool, shadow);
    QFETCH(bool, outline);
    QFETCH(uint, shadowColor);
    QFETCH(uint, outlineColor);
    QFETCH(uint, fontColor);
    QFETCH(uint, key);
    QCOMPARE(TranspColorFor(shadow, outline, shadowColor, outlineColor, fontColor), TColor(key));
}

// clBtnFace is not a fixed value; it is read from the palette's Button role. Setting that role to
// (0x12, 0x34, 0x56) must give 0x563412, with the bytes reversed. Likewise 0x0000FF maps to red
// and Qt::blue maps to 0xFF0000.
void TestLabelGeometry::systemColoursResolved() {
    QPalette pal;
    pal.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    QCOMPARE(ColorToRGB(clBtnFace, pal), TColor(0x563412));
    QCOMPARE(ColorToQColor(clBtnFace, pal), QColor(0x12, 0x34, 0x56));
    QCOMPARE(ColorToQColor(0x0000FFu, pal), QColor(Qt::red));
    QCOMPARE(QColorToColor(QColor(Qt::blue)), TColor(0xFF0000));
    QVERIFY(IsSystemColor(clBtnFace) && !IsSystemColor(clWhite));
}

// The .moc include is required because a Q_OBJECT class is declared inside this .cpp file.
// QTEST_MAIN builds the application and runs every private slot.
QTEST_MAIN(TestLabelGeometry)
#include "tst_label_geometry.moc"
