// The show clock's tick on a hand-moved clock: what the label shows tick by tick, the end of the
// stream, the caption line, the remote's automatic hiding, raising and the display formats.

#include "ShowFormat.h"
#include "tst_clock_fakes.h"

#include <QtTest>

#include <cmath>

// Each slot with a _data partner runs once per row of the table that partner fills. Most rows
// drive a ShowRig, which moves a ManualDayClock by 100 ms and then calls Timer1Timer, so stream
// time advances in whole ticks from wherever Go left it.
class TestClock : public QObject {
    Q_OBJECT
private slots:
    void timeline_data();
    void timeline();
    void endText_data();
    void endText();
    void captionLine_data();
    void captionLine();
    void remoteFollowsMouse_data();
    void remoteFollowsMouse();
    void raising_data();
    void raising();
    void narrowsToMonitorOnShow_data();
    void narrowsToMonitorOnShow();
    void speedMovesStreamTime_data();
    void speedMovesStreamTime();
    void pausedTickChangesNothing();
    void boundariesArePinned_data();
    void boundariesArePinned();
    void tickStepsInOrder_data();
    void tickStepsInOrder();
    void infoAndCaptionOnlyWhenTheyChange();
    void streamTimeFormat_data();
    void streamTimeFormat();
    void speedFormat_data();
    void speedFormat();
    void steadyClockCountsDays();
};

// Each ticks token is what the label shows after one tick: "-" for nothing, "#" for the end text,
// otherwise the lines joined by '/'. Tracing the first row: Go(0) leaves stream time at 432 ms, so
// ticks at 532 to 932 give five "-" and 1032 to 1432 give five A. The tick at 1532 is empty even
// though B's Show of 1500 has passed. Ticks 1632 to 1932 give four B, 2032 is empty, and the end
// text follows.
void TestClock::timeline_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("ticks");     // label after each 100 ms tick
    QTest::addColumn<int>("startField");    // last start number written by the tick, -1 none

    // Go puts stream time at 432 ms (start 0) or at the start subtitle's Show + 432 ms.
    QTest::newRow("touching subtitles get one empty tick between")
        << "1000-1500:A|1500-2000:B" << 0 << "- - - - - A A A A A - B B B B - # #" << 2;
    // Start 2 puts stream time at 5432 ms. B shows at 5532 and 5632, the tick at 5732 is empty
    // once its Hide of 5700 has passed, and then the end text appears.
    QTest::newRow("start subtitle shows on the first tick")
        << "1000-1500:A|5000-5700:B" << 2 << "B B - #" << 2;
    // From 1432 ms both subtitles are already over, yet each still shows for one tick, with an
    // empty tick after it.
    QTest::newRow("a subtitle already over stays one tick")
        << "1000-1100:A|1150-1300:B" << 1 << "A - B - #" << 2;
    QTest::newRow("lines go to the label together") << "1000-1200:one/two" << 1 << "one/two - #" << 1;
    // The empty-text subtitle never reaches the label. Eleven empty ticks run to 1532 ms, one past
    // its Hide, before B appears at 1632.
    QTest::newRow("a subtitle without lines is passed at its Hide")
        << "1000-1500:|1500-2000:B" << 0 << "- - - - - - - - - - - B B B B - #" << 2;
    // Start 5 with a single subtitle goes straight to the end text and never writes a start
    // number, hence -1.
    QTest::newRow("start number above the count starts at the end")
        << "1000-1500:A" << 5 << "# #" << -1;
    // 65536 taken to 16 bits is 0, so this row behaves like start 0 and A appears on the sixth
    // tick, at 1032 ms.
    QTest::newRow("start number wraps at 16 bits") << "1000-1500:A" << 65536 << "- - - - - A" << -1;
    QTest::newRow("empty document shows the end text") << "" << 0 << "#" << -1;
}

void TestClock::timeline()
{
    QFETCH(QString, doc);
    QFETCH(int, start);
    QFETCH(QString, ticks);
    QFETCH(int, startField);
    ShowRig rig(doc);
    rig.Go(start);
    QStringList seen;
    // One tick per token: the count of spaces plus one.
    for (int i = 0; i < ticks.count(QLatin1Char(' ')) + 1; ++i)
        seen << rig.Tick();
    QCOMPARE(seen.join(QLatin1Char(' ')), ticks);
    QCOMPARE(rig.view.startNumber, startField);
    // Once the end text is reached, the current index sits at Cnt1. The bar's mirrored position is
    // clamped into the rig's range 1..max(1, Cnt1), which is 1 for the empty document.
    if (ticks.endsWith(QLatin1Char('#'))) {
        QCOMPARE(rig.clock.cur, rig.doc.Cnt1);
        QCOMPARE(rig.view.NavigationMirrorPos(), std::max(1, int(rig.doc.Cnt1))); // clamped
    }
}

void TestClock::endText_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("text");
    QTest::newRow("short version") << "2.3.0.15" << "Quillcast Lite v2.3\n\rhttps://quillcast.org";
    QTest::newRow("two-digit major keeps the dot") << "10.1.0.0" << "Quillcast Lite v10.\n\rhttps://quillcast.org";
    QTest::newRow("no version") << "" << "Quillcast Lite v\n\rhttps://quillcast.org";
}

void TestClock::endText()
{
    QFETCH(QString, version);
    QFETCH(QString, text);
    TSubtitleDocument doc = MakeDoc(QStringLiteral("1000-1100:A"));
    FakeShowView view;
    ManualDayClock now;
    // The clock is built by hand rather than through ShowRig so that the version can vary. Start 2
    // lies beyond the single subtitle, so every tick lands on the end text.
    ShowClock clock(doc, view, now, ShowTexts{version});
    clock.StartShow(2);
    for (int i = 0; i < 3; ++i) {
        now.AdvanceMs(100);
        clock.Timer1Timer();
        QCOMPARE(view.plainText, text); // the same text every tick: the label compares and keeps it
    }
}

// The caption reads the path, the speed, the subtitle number and the stream time as h:mm:ss. The
// number is cur + 1, so past the end of two subtitles it reads #3. Trace: start 2 puts stream time
// at B's Show plus 432 ms, which is 3432 ms. One tick gives 3532 ms, shown as "0:00:03", and
// twenty ticks give 5432 ms, shown as "0:00:05". One slower press takes 100.0% to 99.9%.
void TestClock::captionLine_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("slower");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("caption");
    const QString doc = QStringLiteral("/films/a.srt  < Speed: ");
    QTest::newRow("counts from 1") << 0 << 1 << 0 << "." << doc + "100.0%  Subtitle: #1  Time: 0:00:00 >";
    QTest::newRow("second subtitle") << 2 << 1 << 0 << "." << doc + "100.0%  Subtitle: #2  Time: 0:00:03 >";
    QTest::newRow("after the end reads Cnt1 + 1")
        << 2 << 20 << 0 << "." << doc + "100.0%  Subtitle: #3  Time: 0:00:05 >";
    QTest::newRow("locale separator") << 0 << 1 << 1 << "," << doc + "99,9%  Subtitle: #1  Time: 0:00:00 >";
}

void TestClock::captionLine()
{
    QFETCH(int, start);
    QFETCH(int, ticks);
    QFETCH(int, slower);
    QFETCH(QString, separator);
    QFETCH(QString, caption);
    ShowRig rig(QStringLiteral("1000-1500:A|3000-3500:B"), separator);
    rig.Go(start);
    // The slower presses come before any tick, so the first caption written already carries the
    // changed speed.
    for (int i = 0; i < slower; ++i)
        rig.clock.FrameViewRewClick();
    for (int i = 0; i < ticks; ++i)
        rig.Tick();
    QCOMPARE(rig.view.caption, caption);
}

void TestClock::remoteFollowsMouse_data()
{
    // One letter per tick: i = cursor inside the subtitle window, o = outside, e = on its left edge.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("remoteWasVisible");
    QTest::addColumn<bool>("windowVisible");
    QTest::addColumn<bool>("remoteVisible");
    // The remote hides on the eleventh consecutive tick with the cursor away. Ten such ticks keep
    // it, and a single tick inside resets the count.
    QTest::newRow("ten ticks away keep it") << "oooooooooo" << true << true << true;
    QTest::newRow("the eleventh hides it") << "ooooooooooo" << true << true << false;
    QTest::newRow("the edge counts as away") << "eeeeeeeeeee" << true << true << false;
    const QString away10(10, QLatin1Char('o'));
    QTest::newRow("coming back restarts the count") << "oooooi" + away10 << true << true << true;
    QTest::newRow("restarted count runs out") << "oooooi" + away10 + "o" << true << true << false;
    QTest::newRow("resting on the window never hides") << QString(40, QLatin1Char('i')) << true << true << true;
    // A hidden remote reappears as soon as the cursor is inside the subtitle window, but only
    // while that window is visible.
    QTest::newRow("pointing shows it") << "i" << false << true << true;
    QTest::newRow("not over a hidden window") << "i" << false << false << false;
}

void TestClock::remoteFollowsMouse()
{
    QFETCH(QString, path);
    QFETCH(bool, remoteWasVisible);
    QFETCH(bool, windowVisible);
    QFETCH(bool, remoteVisible);
    // One subtitle spanning 1 s to 90 s keeps the show running through the longest path of 40
    // ticks.
    ShowRig rig(QStringLiteral("1000-90000:A"));
    rig.view.remoteVisible = remoteWasVisible;
    rig.view.windowVisible = windowVisible;
    rig.Go(0);
    const QRect w = rig.view.window;
    // 'o' puts the cursor 50 px above the window's top, 'e' on its left edge at mid height, and
    // 'i' at its centre.
    for (const QChar c : path) {
        rig.view.cursor = c == QLatin1Char('i') ? w.center()
                        : c == QLatin1Char('e') ? QPoint(w.left(), w.center().y())
                                                : QPoint(w.center().x(), w.top() - 50);
        rig.Tick();
    }
    QCOMPARE(rig.view.remoteVisible, remoteVisible);
}

// Raises are recorded on the one tick that shows A. Nothing is raised while a menu is open or
// while the OSD is on top. With the remote already on top, only the remote is raised, and a hidden
// remote is not raised.
void TestClock::raising_data()
{
    QTest::addColumn<bool>("menuOpen");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("remoteVisible");
    QTest::addColumn<QString>("raises"); // on the tick that shows a subtitle
    using T = IShowView::TopWindow;
    QTest::newRow("both go on top") << false << int(T::Other) << true << "subtitle,remote";
    QTest::newRow("open menu keeps the order") << true << int(T::Other) << true << "";
    QTest::newRow("remote on top stays") << false << int(T::Remote) << true << "remote";
    QTest::newRow("OSD on top stays") << false << int(T::Osd) << true << "";
    QTest::newRow("hidden remote is not raised") << false << int(T::Other) << false << "subtitle";
}

void TestClock::raising()
{
    QFETCH(bool, menuOpen);
    QFETCH(int, top);
    QFETCH(bool, remoteVisible);
    QFETCH(QString, raises);
    ShowRig rig(QStringLiteral("1000-2000:A"));
    rig.view.menuOpen = menuOpen;
    rig.view.top = IShowView::TopWindow(top);
    rig.view.remoteVisible = remoteVisible;
    // Start 1 puts stream time at 1432 ms, so the very first tick shows A.
    rig.Go(1);
    QCOMPARE(rig.Tick(), QStringLiteral("A"));
    QCOMPARE(rig.view.raises.join(QLatin1Char(',')), raises);
}

void TestClock::narrowsToMonitorOnShow_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("beforeShow");
    QTest::addColumn<int>("afterShow");
    // The window keeps its width until a subtitle is shown and is then cut to the 1920-px monitor.
    // A window that is already narrower is left alone.
    QTest::newRow("wider than the monitor") << 2500 << 2500 << 1920;
    QTest::newRow("narrower stays") << 1000 << 1000 << 1000;
}

void TestClock::narrowsToMonitorOnShow()
{
    QFETCH(int, windowWidth);
    QFETCH(int, beforeShow);
    QFETCH(int, afterShow);
    ShowRig rig(QStringLiteral("1000-2000:A"));
    rig.view.window.setWidth(windowWidth);
    // From 432 ms, the first tick at 532 ms shows nothing, and five more ticks reach 1032 ms,
    // inside A.
    rig.Go(0);
    QCOMPARE(rig.Tick(), QStringLiteral("-"));
    QCOMPARE(rig.view.window.width(), beforeShow); // only a tick that shows a subtitle narrows
    for (int i = 0; i < 5; ++i)
        rig.Tick();
    QCOMPARE(rig.view.lines, QStringList{QStringLiteral("A")});
    QCOMPARE(rig.view.window.width(), afterShow);
}

// Each press moves the speed by 0.1 percentage point, and each tick adds 100 ms times the speed to
// stream time. Ten slower presses give 99%, so 100 ticks gain 9900 ms. Two hundred presses would
// give 80%, yet the row expects 9000 ms, so the speed stops at 90%.
void TestClock::speedMovesStreamTime_data()
{
    QTest::addColumn<int>("presses"); // > 0 slower, < 0 faster
    QTest::addColumn<double>("gainedMs");
    QTest::newRow("normal") << 0 << 10000.0;
    QTest::newRow("ten slower lose a millisecond a tick") << 10 << 9900.0;
    QTest::newRow("ten faster gain one") << -10 << 10100.0;
    QTest::newRow("slowest") << 200 << 9000.0;
}

void TestClock::speedMovesStreamTime()
{
    QFETCH(int, presses);
    QFETCH(double, gainedMs);
    // Show and Hide lie far beyond the ten seconds of ticks, so no subtitle change touches stream
    // time. The 0.01 ms tolerance absorbs the error the float speed accumulates.
    ShowRig rig(QStringLiteral("1000000-2000000:A"));
    rig.Go(0);
    for (int i = 0; i < std::abs(presses); ++i)
        presses > 0 ? rig.clock.FrameViewRewClick() : rig.clock.FrameViewFFClick();
    const double before = rig.StreamMs();
    for (int i = 0; i < 100; ++i)
        rig.Tick(); // ten seconds of ticks
    QVERIFY2(std::abs(rig.StreamMs() - before - gainedMs) < 0.01,
             qPrintable(QString::number(rig.StreamMs() - before, 'f', 4)));
}

void TestClock::pausedTickChangesNothing()
{
    ShowRig rig(QStringLiteral("1000-1200:A|1300-5000:B"));
    rig.Go(1);
    QCOMPARE(rig.Tick(), QStringLiteral("A"));
    rig.clock.FrameViewPauseClick();
    const QString caption = rig.view.caption;
    const int repaints = rig.view.repaints;
    const double stream = rig.StreamMs();
    for (int i = 0; i < 30; ++i) // well past A's Hide and the remote's eleven ticks
        QCOMPARE(rig.Tick(), QStringLiteral("A"));
    QCOMPARE(rig.view.caption, caption);
    QCOMPARE(rig.view.repaints, repaints);
    QCOMPARE(rig.view.remoteVisible, true);
    QCOMPARE(rig.clock.cur, quint16(0));
    QCOMPARE(rig.StreamMs(), stream);
}

void TestClock::boundariesArePinned_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("gap") << "1000-2000:A|3000-4000:B";
    QTest::newRow("no gap") << "1000-2000:A|2000-4000:B";
    // Fractional milliseconds keep the pinned boundaries off the whole-millisecond grid.
    QTest::newRow("odd times") << "1234.567-2345.678:A|2345.678-9876.543:B";
}

// Stream time put exactly on a Show or a Hide, and one step of the clock's resolution before it:
// a subtitle appears at its Show and goes at its Hide, not a tick later.
void TestClock::boundariesArePinned()
{
    QFETCH(QString, layout);
    ShowRig rig(layout);
    rig.Go(0);
    // The clock origin at 0, so that stream time is exactly "now".
    auto tickAt = [&](TTime streamTime) {
        rig.clock.tm = 0;
        rig.now.now = streamTime;
        rig.clock.Timer1Timer();
        return rig.view.lines.join(u'/');
    };
    // std::nextafter towards zero gives the largest double below t, one step of resolution before
    // the boundary. Times are fractions of a day.
    auto justBefore = [](TTime t) { return std::nextafter(t, 0.0); };
    const TSub &a = rig.doc.Subt1[0];
    const TSub &b = rig.doc.Subt1[1];
    QCOMPARE(tickAt(justBefore(a.Show)), QString());
    QCOMPARE(tickAt(a.Show), QStringLiteral("A"));
    QCOMPARE(tickAt(justBefore(a.Hide)), QStringLiteral("A"));
    // The index moves on only at the Hide itself, not one step before it.
    QCOMPARE(rig.clock.cur, quint16(0));
    QCOMPARE(tickAt(a.Hide), QString());
    QCOMPARE(rig.clock.cur, quint16(1));
    // In the no-gap row B's Show equals A's Hide, so there is no instant between them to check.
    if (b.Show > a.Hide)
        QCOMPARE(tickAt(justBefore(b.Show)), QString());
    QCOMPARE(tickAt(b.Show), QStringLiteral("B"));
    QCOMPARE(tickAt(justBefore(b.Hide)), QStringLiteral("B"));
    QCOMPARE(tickAt(b.Hide), QString());
    QCOMPARE(rig.clock.cur, quint16(2));
}

void TestClock::tickStepsInOrder_data()
{
    QTest::addColumn<bool>("mouseOver");
    QTest::addColumn<QString>("showTick");
    // On the hiding tick the bar moves and the start number is written before the box and the
    // caption. The remote is raised again only when the cursor is over the window.
    QTest::addColumn<QString>("hideTick");
    // Show: narrow to the monitor, the text, the raise; then the box and caption, then the remote.
    QTest::newRow("mouse over the window")
        << true << "width:1280,show:A,raise:subtitle,info,caption,remote:on,raise:remote"
        << "hide,bar:2,start:1,info,caption,raise:remote";
    QTest::newRow("mouse away") << false << "width:1280,show:A,raise:subtitle,info,caption"
                                << "hide,bar:2,start:1,info,caption";
}

void TestClock::tickStepsInOrder()
{
    QFETCH(bool, mouseOver);
    QFETCH(QString, showTick);
    QFETCH(QString, hideTick);
    ShowRig rig(QStringLiteral("1000-1050:A|5000-6000:B"));
    // A 1280-px monitor narrows the 1920-px window, which makes the width step visible. The remote
    // starts hidden, so turning it on is recorded as well.
    rig.view.monitor = QRect(0, 0, 1280, 800);
    rig.view.remoteVisible = false;
    if (mouseOver)
        rig.view.cursor = rig.view.window.center();
    // Start 1 gives stream time 1432 ms. A, already past its Hide of 1050, shows on the first tick
    // and goes on the second.
    rig.Go(1);
    rig.view.steps.clear();
    QCOMPARE(rig.Tick(), QStringLiteral("A"));
    QCOMPARE(rig.view.steps.join(u','), showTick);
    rig.view.steps.clear();
    QCOMPARE(rig.Tick(), QStringLiteral("-"));
    QCOMPARE(rig.view.steps.join(u','), hideTick);
}

void TestClock::infoAndCaptionOnlyWhenTheyChange()
{
    // Both subtitles lie far from the start, so the label never changes and only the clock text
    // drives the caption and info updates.
    ShowRig rig(QStringLiteral("100000-200000:A|300000-400000:B"));
    rig.Go(0); // stream time 0.432 s
    rig.Tick();
    QCOMPARE(rig.view.steps.count(QStringLiteral("caption")), 1);
    QCOMPARE(rig.view.repaints, 1);
    // Within the same second nothing they show changes.
    for (int i = 0; i < 4; ++i)
        rig.Tick(); // 0.932 s
    QCOMPARE(rig.view.steps.count(QStringLiteral("caption")), 1);
    QCOMPARE(rig.view.repaints, 1);
    rig.Tick(); // 1.032 s: "0:00:01"
    QCOMPARE(rig.view.steps.count(QStringLiteral("caption")), 2);
    QCOMPARE(rig.view.repaints, 2);
    QVERIFY(rig.view.caption.contains(QStringLiteral("Time: 0:00:01")));
    // A speed step repaints the box at once and the caption follows on the next tick.
    rig.clock.FrameViewFFClick();
    QCOMPARE(rig.view.repaints, 3);
    rig.Tick();
    QVERIFY(rig.view.caption.contains(QStringLiteral("Speed: 100.1%")));
    QCOMPARE(rig.view.steps.count(QStringLiteral("caption")), 3);
    // A seek changes the subtitle number.
    rig.clock.MenuInc1Click();
    rig.Tick();
    QVERIFY(rig.view.caption.contains(QStringLiteral("Subtitle: #2")));
}

// Milliseconds are rounded to whole ms before the seconds are truncated. So 59999.6 rounds to
// 60000 and shows "0:01:00", while 59999.4 becomes 59999 and shows "0:00:59". 3723500 ms is 1 h 2
// min 3.5 s, shown as "1:02:03". A negative time is signed and formatted from its magnitude, so
// -1500 gives "-0:00:01".
void TestClock::streamTimeFormat_data()
{
    QTest::addColumn<double>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0:00:00";
    QTest::newRow("seconds truncate") << 1999.0 << "0:00:01";
    QTest::newRow("rounded to ms before truncating") << 59999.6 << "0:01:00";
    QTest::newRow("below half a ms") << 59999.4 << "0:00:59";
    QTest::newRow("hours without leading zero") << 3723500.0 << "1:02:03";
    QTest::newRow("two-digit hours") << 36000000.0 << "10:00:00";
    QTest::newRow("negative") << -1500.0 << "-0:00:01";
}

void TestClock::streamTimeFormat()
{
    QFETCH(double, ms);
    QFETCH(QString, text);
    // FormatStreamTime takes days, so the milliseconds are divided by MsPerDay first.
    QCOMPARE(FormatStreamTime(ms / MsPerDay), text);
}

// One decimal place, with the given separator in place of the point. 90.00008f, the kind of value
// repeated float steps leave, still prints 90.0.
void TestClock::speedFormat_data()
{
    QTest::addColumn<float>("spd");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("normal") << 100.0f << "." << "100.0";
    QTest::newRow("one step") << 99.9f << "." << "99.9";
    QTest::newRow("accumulated error") << 90.00008f << "." << "90.0";
    QTest::newRow("comma") << 110.0f << "," << "110,0";
    QTest::newRow("before the first file") << 0.0f << "." << "0.0";
}

void TestClock::speedFormat()
{
    QFETCH(float, spd);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(FormatSpeed(spd, separator), text);
}

// SteadyDayClock reports the steady clock in days. Turned back into milliseconds, its reading must
// fall between two direct readings taken before and after, with 1e-6 ms of slack for the floating
// conversion.
void TestClock::steadyClockCountsDays()
{
    using namespace std::chrono;
    const auto ms = [] {
        return double(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
    SteadyDayClock clock;
    const double before = ms();
    const double read = clock.Now() * MsPerDay;
    const double after = ms();
    QVERIFY(before <= read + 1e-6 && read <= after + 1e-6);
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
