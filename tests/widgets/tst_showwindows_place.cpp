// Where the show windows go: the subtitle window across its monitor, the remote control over it
// after every move and resize, drags from the text area and from the remote, hints beside the
// remote, and the tick narrowing a window wider than its monitor.
#include "RemoteHints.h"
#include "tst_showwindows_doubles.h"

#include "BevelPanel.h"
#include "ShowPlacement.h"
#include "SpeedButton.h"
#include "RemoteControlWindow.h"
#include "RemoteControlFrame.h"
#include "SubtitleViewFrame.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>

// Each test method gets a fresh ShowRig from init() and drops it in cleanup(), so no session,
// window position or clock time carries over from one test or data row to the next.
class TestShowPlacement : public QObject {
    Q_OBJECT
private slots:
    // Installed once for the whole run; the filter drops only the offscreen plugin's "This plugin
    // does not support" warnings and passes every other message to the previous handler.
    void initTestCase() { QuietOffscreenWarnings(); }
    void init() { rig = std::make_unique<ShowRig>(Platform::instance()); }
    void cleanup() { rig.reset(); }

    void windowBounds_data();
    void windowBounds();
    void remotePlace_data();
    void remotePlace();
    void goPlacesBothWindows_data();
    void goPlacesBothWindows();
    void remoteFollowsMoveAndResize_data();
    void remoteFollowsMoveAndResize();
    void dragMovesTheSubtitleWindow_data();
    void dragMovesTheSubtitleWindow();
    void hintBesideTheRemote_data();
    void hintBesideTheRemote();
    void tickNarrowsAWindowWiderThanItsMonitor();

private:
    // Both windows belong to the current rig's session, so these pointers are only valid between
    // init() and cleanup().
    TForm1 *form() const { return rig->session->Form1(); }
    TFormRC1 *rc() const { return rig->session->FormRC1(); }
    std::unique_ptr<ShowRig> rig;
};

void TestShowPlacement::windowBounds_data()
{
    // The expected rows put a band 222 pixels high across the full monitor width, against its top
    // or bottom edge: a 1080-high primary at the bottom gives y = 1080 − 222 = 858.
    QTest::addColumn<QRect>("monitor");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("primary, bottom") << QRect(0, 0, 1920, 1080) << true << QRect(0, 858, 1920, 222);
    QTest::newRow("primary, top") << QRect(0, 0, 1920, 1080) << false << QRect(0, 0, 1920, 222);
    QTest::newRow("left of primary, bottom") << QRect(-1280, 0, 1280, 1024) << true << QRect(-1280, 802, 1280, 222);
    QTest::newRow("above primary, top") << QRect(200, -900, 1600, 900) << false << QRect(200, -900, 1600, 222);
    // A monitor above the primary has negative coordinates; at the bottom the band starts at −900
    // + 900 − 222 = −222.
    QTest::newRow("above primary, bottom") << QRect(200, -900, 1600, 900) << true << QRect(200, -222, 1600, 222);
}

void TestShowPlacement::windowBounds()
{
    QFETCH(QRect, monitor);
    QFETCH(bool, bottom);
    QFETCH(QRect, expected);
    QCOMPARE(SubtitleWindowBounds(monitor, bottom), expected);
}

void TestShowPlacement::remotePlace_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<QPoint>("expected");
    // The remote sits 25 pixels in from the window's left; at the top it is also 25 down, at the
    // bottom its top is the window's y + height − 180: 858 + 222 − 180 = 900.
    QTest::newRow("bottom") << QRect(0, 858, 1920, 222) << true << QPoint(25, 900);
    QTest::newRow("top") << QRect(0, 0, 1920, 222) << false << QPoint(25, 25);
    QTest::newRow("negative, bottom") << QRect(-1280, 802, 1280, 222) << true << QPoint(-1255, 844);
    // A window taller than the band follows the same rule: 10 + 400 − 180 = 230, x = 10 + 25 = 35.
    QTest::newRow("tall, bottom") << QRect(10, 10, 500, 400) << true << QPoint(35, 230);
}

void TestShowPlacement::remotePlace()
{
    QFETCH(QRect, window);
    QFETCH(bool, bottom);
    QFETCH(QPoint, expected);
    QCOMPARE(RemotePlace(window, bottom), expected);
}

void TestShowPlacement::goPlacesBothWindows_data()
{
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<QRect>("expected");
    // The double's monitor is 1280×800, so the bottom band starts at 800 − 222 = 578.
    QTest::newRow("bottom") << true << QRect(0, 578, 1280, 222);
    QTest::newRow("top") << false << QRect(0, 0, 1280, 222);
}

void TestShowPlacement::goPlacesBothWindows()
{
    QFETCH(bool, bottom);
    QFETCH(QRect, expected);
    ShowStart start = rig->Start();
    start.Bottom = bottom;
    rig->session->Go(start);
    QCOMPARE(form()->OuterGeometry(), expected);
    // The label's vertical alignment follows the same flag as the window's place.
    QCOMPARE(rig->session->LabelSubt()->TextVAlignment(), bottom ? tlBottom : tlTop);
    QCOMPARE(rc()->pos(), RemotePlace(expected, bottom));
    // Worked bottom case: 578 + 222 − 180 = 620, which is 800 − 180.
    QCOMPARE(rc()->pos(), bottom ? QPoint(25, 800 - 180) : QPoint(25, 25));
}

void TestShowPlacement::remoteFollowsMoveAndResize_data()
{
    QTest::addColumn<bool>("bottom");
    QTest::newRow("text at the bottom") << true;
    QTest::newRow("text at the top") << false;
}

void TestShowPlacement::remoteFollowsMoveAndResize()
{
    QFETCH(bool, bottom);
    ShowStart start = rig->Start();
    start.Bottom = bottom;
    rig->session->Go(start);

    // A plain move must bring the remote along at once: 140 + 25 = 165, and at the bottom 300 +
    // 222 − 180.
    form()->move(140, 300);
    QCOMPARE(rc()->pos(), bottom ? QPoint(165, 300 + 222 - 180) : QPoint(165, 325));

    form()->resize(900, 400); // through the text panel's resize
    // Polled rather than compared once, so that events posted by the resize get the event loop
    // they need before the remote's new place is checked.
    QTRY_COMPARE(rc()->pos(), bottom ? QPoint(165, 300 + 400 - 180) : QPoint(165, 325));
}

void TestShowPlacement::dragMovesTheSubtitleWindow_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("text area, left") << "label" << int(Qt::LeftButton) << true;
    QTest::newRow("text area, right") << "label" << int(Qt::RightButton) << false;
    QTest::newRow("information box") << "info" << int(Qt::LeftButton) << true;
    QTest::newRow("empty part of the button panel") << "tool" << int(Qt::LeftButton) << true;
}

void TestShowPlacement::dragMovesTheSubtitleWindow()
{
    QFETCH(QString, from);
    QFETCH(int, button);
    QFETCH(bool, moves);
    rig->Go();
    // Three sources of a drag: the text label itself, the information box on the remote, and the
    // remote's button panel.
    QWidget *target = from == "label"  ? static_cast<QWidget *>(rig->session->LabelSubt())
                      : from == "info" ? static_cast<QWidget *>(rc()->FrameRC->PaintInfo)
                                       : static_cast<QWidget *>(rc()->FrameRC->PanelTool);
    // The point must hit the target widget itself and not a button on it, which the next check
    // makes sure of.
    const QPoint local = from == "tool" ? QPoint(40, 90) : QPoint(10, 10); // tool: between the buttons
    QVERIFY(!target->childAt(local));
    const QPoint startPos = form()->pos();
    const QPoint pressGlobal = target->mapToGlobal(local);
    const auto mouseButton = Qt::MouseButton(button);

    // The events are sent straight to the target with global positions, so no real pointer or
    // window system is involved.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(pressGlobal), mouseButton, mouseButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(local + QPoint(30, -50)), QPointF(pressGlobal + QPoint(30, -50)),
                     Qt::NoButton, mouseButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local + QPoint(30, -50)),
                        QPointF(pressGlobal + QPoint(30, -50)), mouseButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);

    // A left-button drag moves the subtitle window by the same 30, −50 as the pointer; a
    // right-button drag leaves it where it was.
    QCOMPARE(form()->pos(), moves ? startPos + QPoint(30, -50) : startPos);
    // The test expects the default start to place the text at the bottom, and the remote to be
    // placed again after the drag.
    QCOMPARE(rc()->pos(), RemotePlace(form()->OuterGeometry(), true));
}

void TestShowPlacement::hintBesideTheRemote_data()
{
    QTest::addColumn<bool>("mainVisible");
    QTest::newRow("during a show") << false;
    QTest::newRow("main window visible") << true;
}

void TestShowPlacement::hintBesideTheRemote()
{
    QFETCH(bool, mainVisible);
    rig->Go();
    // Set after Go() so the hint's placement sees the chosen state rather than the one Go() left.
    rig->host.mainVisible = mainVisible;
    rc()->move(300, 400);
    rc()->show();
    TSpeedButton *button = rc()->FrameRC->SpeedButtonJump;
    const QPoint local(20, 8);
    const QPoint cursor = button->mapToGlobal(local);
    // The X11 test hovers for real; here the enter event alone starts the hint's pause.
    QEnterEvent enter(local, local, cursor);
    QApplication::sendEvent(button, &enter);
    const HintWindow *tip = rc()->Hints->window();
    // The hint must not appear at once on enter; QTRY_VERIFY then waits out its pause.
    QVERIFY(!tip->isVisible());
    QTRY_VERIFY(tip->isVisible());
    QCOMPARE(tip->text(), button->toolTip());
    // With the main window hidden, during a show, the hint goes 3 pixels right of the remote's
    // frame and 20 above the pointer; otherwise it sits at the pointer plus 2, 16.
    const QPoint expected = mainVisible ? cursor + QPoint(2, 16)
                                        : QPoint(rc()->frameGeometry().right() + 1 + 3, cursor.y() - 20);
    QCOMPARE(tip->pos(), expected);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    // Leaving the button hides the hint at once, without waiting for the event loop.
    QVERIFY(!tip->isVisible());
}

void TestShowPlacement::tickNarrowsAWindowWiderThanItsMonitor()
{
    rig->Go(0);
    form()->resize(1500, form()->height());
    // The monitor shrinks only after Go(), so the window is now 1500 wide on a 1024-wide monitor.
    rig->host.monitor = QRect(0, 0, 1024, 768);
    QCOMPARE(rig->TickAfter(300), QString()); // before the first subtitle: no change
    QCOMPARE(form()->OuterGeometry().width(), 1500);
    // After 800 ms in all the first subtitle appears; that tick also narrows the window to the
    // monitor's width.
    QCOMPARE(rig->TickAfter(500), QStringLiteral("First subtitle"));
    QCOMPARE(form()->OuterGeometry().width(), 1024);
}

QTEST_MAIN(TestShowPlacement)
#include "tst_showwindows_place.moc"
