// The mirrored scroll bar: MirrorPos against Position, Change before OnChange, the form's load order.

#include "RScrollBar.h"

#include <QtTest>

namespace {

// Mirrored, the position is maximum + minimum - value. With a range of 1 to 1000, value 1000 gives
// 1 and value 999 gives 2. Unmirrored it is the value itself.
void checkInvariant(const TRScrollBar& s) {
    const int expected = s.MirrorDir() ? s.maximum() + s.minimum() - s.value() : s.value();
    QCOMPARE(s.MirrorPos(), expected);
}

} // namespace

class TestScrollBar : public QObject {
    Q_OBJECT
private slots:
    void mirrorPos_data();
    void mirrorPos();
    void followsBeforeOnChange();
    void sameValueSendsNothing();
    void formLoadOrder();
    void rangeChangeKeepsInvariant();
};

// set goes into SetMirrorPos, and position is the raw value() that results. Out-of-range inputs,
// including INT_MIN and INT_MAX, must land on the ends of the range.
void TestScrollBar::mirrorPos_data() {
    QTest::addColumn<bool>("dir");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("mirror");
    QTest::newRow("mirrored 1") << true << 1 << 1000 << 1;
    QTest::newRow("mirrored 1000") << true << 1000 << 1 << 1000;
    QTest::newRow("mirrored 0 clamps") << true << 0 << 1000 << 1;
    QTest::newRow("mirrored 5000 clamps") << true << 5000 << 1 << 1000;
    QTest::newRow("mirrored extreme") << true << INT_MIN << 1000 << 1;
    QTest::newRow("plain 7") << false << 7 << 7 << 7;
    QTest::newRow("plain 0 clamps") << false << 0 << 1 << 1;
    QTest::newRow("plain extreme") << false << INT_MAX << 1000 << 1000;
}

void TestScrollBar::mirrorPos() {
    QFETCH(bool, dir);
    QFETCH(int, set);
    QFETCH(int, position);
    QFETCH(int, mirror);
    TRScrollBar s(Qt::Vertical);
    // The range and direction are set before the position, so SetMirrorPos converts against the
    // final range.
    s.setRange(1, 1000);
    s.SetMirrorDir(dir);
    s.SetMirrorPos(set);
    QCOMPARE(s.value(), position);
    QCOMPARE(s.MirrorPos(), mirror);
    checkInvariant(s);
}

void TestScrollBar::followsBeforeOnChange() {
    TRScrollBar s(Qt::Vertical);
    s.setRange(1, 1000);
    s.setPageStep(10);
    s.SetMirrorDir(true);
    QList<int> seen;
    // Records MirrorPos inside each OnChange, so a signal sent before the mirrored value is
    // updated would show up as a stale number.
    connect(&s, &TRScrollBar::OnChange, [&] {
        seen << s.MirrorPos();
        checkInvariant(s);
    });
    // As the user moves it: arrow steps, page steps and a drag of the thumb.
    s.triggerAction(QAbstractSlider::SliderSingleStepSub);
    s.triggerAction(QAbstractSlider::SliderPageStepSub);
    s.setSliderDown(true);
    s.setSliderPosition(500);
    s.setSliderDown(false);
    // The bar starts at 1000 (mirrored 1): 999, 989, then the thumb at 500.
    QCOMPARE(seen, QList<int>({2, 12, 501}));
}

void TestScrollBar::sameValueSendsNothing() {
    TRScrollBar s;
    s.setRange(1, 1000);
    s.SetMirrorDir(true);
    s.SetMirrorPos(300);
    int changes = 0;
    connect(&s, &TRScrollBar::OnChange, [&] { ++changes; });
    // The same mirrored position, the same direction and the same value must each send no
    // OnChange.
    s.SetMirrorPos(300);
    s.SetMirrorDir(true);
    s.setValue(s.value());
    QCOMPARE(changes, 0);
    // A real change of one sends exactly one OnChange.
    s.SetMirrorPos(301);
    QCOMPARE(changes, 1);
}

void TestScrollBar::formLoadOrder() {
    // As the remote control's form sets it up.
    TRScrollBar s(Qt::Vertical);
    s.setPageStep(10);
    s.setMaximum(1000);
    s.setMinimum(1);
    s.setValue(1000);
    // With the direction still off, SetMirrorPos writes the value directly.
    s.SetMirrorPos(1); // MirrorDir still off
    QCOMPARE(s.value(), 1);
    // Turning mirroring on converts the value from 1 to 1000, so MirrorPos stays 1.
    s.SetMirrorDir(true);
    QCOMPARE(s.value(), 1000);
    QCOMPARE(s.MirrorPos(), 1);
    checkInvariant(s);
}

void TestScrollBar::rangeChangeKeepsInvariant() {
    TRScrollBar s;
    s.setRange(1, 1000);
    s.SetMirrorDir(true);
    // Mirrored 10 in a range of 1 to 1000 is value 991. With a maximum of 2000 it reads 1010, and
    // at a maximum of 500 the value is clamped to 500.
    s.SetMirrorPos(10);
    s.setMaximum(2000); // the position stays; its mirrored view moves
    checkInvariant(s);
    s.setMaximum(500); // the position is clamped
    checkInvariant(s);
    s.SetMirrorDir(false);
    checkInvariant(s);
}

QTEST_MAIN(TestScrollBar)
#include "tst_scrollbar.moc"
