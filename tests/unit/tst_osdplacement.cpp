// The on-screen display's text and place without a screen: the rule that stacks two reports of
// different kinds, and the fifteen places on a monitor whose top is not 0.
#include "OsdPlacement.h"

#include <QTest>

class TestOsdPlacement : public QObject {
    Q_OBJECT
private slots:
    void join_data();
    void join();
    void places_data();
    void places();
    void tallWindowIsLifted_data();
    void tallWindowIsLifted();
};

void TestOsdPlacement::join_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<quint8>("shownId");
    QTest::addColumn<quint8>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<quint8>("newId");
    // The window shows "old"; "new" arrives.
    QTest::newRow("transport after transport") << true << quint8(1) << quint8(1) << "new" << quint8(1);
    QTest::newRow("transport after information") << true << quint8(0) << quint8(1) << "new" << quint8(1);
    QTest::newRow("information after transport") << true << quint8(1) << quint8(0) << "new" << quint8(0);
    QTest::newRow("other kind: stacked") << true << quint8(2) << quint8(1) << "old\r\nnew" << quint8(0);
    QTest::newRow("other kind, hidden") << false << quint8(2) << quint8(1) << "new" << quint8(1);
}

void TestOsdPlacement::join()
{
    QFETCH(bool, visible);
    QFETCH(quint8, shownId);
    QFETCH(quint8, id);
    QFETCH(QString, caption);
    QFETCH(quint8, newId);
    const OsdMessage m = JoinOsdMessage(visible, QStringLiteral("old"), shownId, QStringLiteral("new"), id);
    QCOMPARE(m.Caption, caption);
    QCOMPARE(m.Id, newId);
    // A joined message is replaced by the next report, whatever its id.
    if (newId == 0 && caption.contains(u'\n')) {
        QCOMPARE(JoinOsdMessage(true, m.Caption, m.Id, QStringLiteral("next"), 2).Caption, QStringLiteral("next"));
        QCOMPARE(JoinOsdMessage(true, m.Caption, m.Id, QStringLiteral("next"), 1).Caption, QStringLiteral("next"));
    }
}

// A 1280 x 1024 monitor below the primary one: left -100, top 1050. The window is 201 x 51, so
// that the centre column and the middle row meet halves (going to the even neighbour).
void TestOsdPlacement::places_data()
{
    QTest::addColumn<int>("posId");
    QTest::addColumn<QPoint>("topLeft");
    const int L = -100, T = 1050, MW = 1280, MH = 1024, W = 201, H = 51;
    const int left = L + 20, centre = L + 540 /* 539.5 */, right = L + MW - W - 20;
    const int rows[5] = {T + 20, T + 225 /* Round(204.8) + 20 */, T + 486 /* Round(486.5) */,
                         T + 594 /* Round(614.4) - 20 */, T + MH - H - 20};
    const int columns[3] = {left, centre, right};
    for (int n = 1; n <= 15; ++n)
        QTest::addRow("place %d", n) << n << QPoint(columns[(n - 1) % 3], rows[(n - 1) / 3]);
    QTest::newRow("0 is 6") << 0 << QPoint(right, rows[1]);
    QTest::newRow("16 is 6") << 16 << QPoint(right, rows[1]);
    QTest::newRow("255 is 6") << 255 << QPoint(right, rows[1]);
}

void TestOsdPlacement::places()
{
    QFETCH(int, posId);
    QFETCH(QPoint, topLeft);
    const QRect monitor(-100, 1050, 1280, 1024);
    const QSize window(201, 51);
    const QPoint p = OsdWindowPosition(quint8(posId), monitor, window);
    QCOMPARE(p, topLeft);
    // Every place keeps the whole window on that monitor.
    QVERIFY(monitor.contains(QRect(p, window)));
}

// A two-line message (2 x 39 + 10 pixels) on a short monitor 200 pixels high at top 200: at the
// fourth row's top (200 + 120 - 20) its bottom would come 12 pixels from the monitor's bottom,
// so the window is lifted to keep its bottom 20 pixels above that edge; the rows above stay.
void TestOsdPlacement::tallWindowIsLifted_data()
{
    QTest::addColumn<int>("posId");
    QTest::addColumn<int>("top");
    QTest::newRow("10") << 10 << 200 + 200 - 88 - 20;
    QTest::newRow("11") << 11 << 200 + 200 - 88 - 20;
    QTest::newRow("12") << 12 << 200 + 200 - 88 - 20;
    QTest::newRow("7 not lifted") << 7 << 200 + 56;
    QTest::newRow("4 not lifted") << 4 << 200 + 40 + 20;
    QTest::newRow("13 bottom row") << 13 << 200 + 200 - 88 - 20;
}

void TestOsdPlacement::tallWindowIsLifted()
{
    QFETCH(int, posId);
    QFETCH(int, top);
    const QRect monitor(0, 200, 800, 200);
    const QSize twoLines(150, 88);
    const QPoint p = OsdWindowPosition(quint8(posId), monitor, twoLines);
    QCOMPARE(p.y(), top);
    QVERIFY(p.y() + twoLines.height() <= monitor.bottom() + 1 - 20);
}

QTEST_APPLESS_MAIN(TestOsdPlacement)
#include "tst_osdplacement.moc"
