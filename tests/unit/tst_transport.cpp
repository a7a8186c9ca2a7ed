// Transport commands on a hand-moved clock: speed steps and limits, pause and play, jump, the
// three seeks, the information report and ending a show.

#include "tst_clock_fakes.h"

#include <QtTest>

namespace {

// Runs a script of space-separated steps on a rig:
//   t<n> n ticks   w<ms> wait   p pause/play   j jump   s slower   f faster
//   u next subtitle   d previous subtitle   b<pos> navigation bar scrolled to raw position
//   i information report   e end the show
void Run(ShowRig &rig, const QString &script)
{
    // Steps are split on blanks; the first letter picks the command, and the rest, read as an
    // integer, is its count, milliseconds or position, with 0 when it is absent.
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int arg = step.mid(1).toInt();
        switch (step.at(0).toLatin1()) {
        // At normal speed each tick adds 100 ms of stream time, as the t50 rows below show with
        // 5000 ms.
        case 't': for (int i = 0; i < arg; ++i) rig.Tick(); break;
        case 'w': rig.now.AdvanceMs(arg); break;
        case 'p': rig.clock.FrameViewPauseClick(); break;
        case 'j': rig.clock.FrameViewJumpClick(); break;
        case 's': rig.clock.FrameViewRewClick(); break;
        case 'f': rig.clock.FrameViewFFClick(); break;
        case 'u': rig.clock.MenuInc1Click(); break;
        case 'd': rig.clock.MenuDec1Click(); break;
        case 'b': rig.clock.FrameRCScrollPosScroll(arg); break;
        case 'i': rig.clock.MenuInfClick(); break;
        case 'e': rig.clock.EndShow(); break;
        // QFAIL returns from Run only, and it records the failure for the running test.
        default: QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

// Three 1000 ms subtitles, written as show-hide:text, with 1000 ms gaps between them.
const QString ThreeSubs = QStringLiteral("1000-2000:A|3000-4000:B|5000-6000:C");

} // namespace

class TestTransport : public QObject {
    Q_OBJECT
private slots:
    void speedSteps_data();
    void speedSteps();
    void clockCommands_data();
    void clockCommands();
    void seeks_data();
    void seeks();
    void pauseSwitchesTimerAndControls_data();
    void pauseSwitchesTimerAndControls();
    void pauseShowsHiddenRemote();
    void newFileResetsSpeedGoKeepsIt();
};

void TestTransport::speedSteps_data()
{
    QTest::addColumn<int>("slower");
    QTest::addColumn<int>("faster");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("steps"); // TmOffset1 in speed steps
    // Each step is 0.1% of speed, and slowing down gives a positive TmOffset1.
    QTest::newRow("one slower") << 1 << 0 << "." << "1|Speed: 99.9%" << 1;
    QTest::newRow("one faster") << 0 << 1 << "." << "1|Speed: 100.1%" << -1;
    // 100 slower steps reach 90.0%, the lower limit.
    QTest::newRow("100 slower reach 90") << 100 << 0 << "." << "1|Speed: 90.0%" << 100;
    QTest::newRow("the 101st is refused") << 101 << 0 << "." << "1|Speed: 90.0%" << 100;
    QTest::newRow("back up one at a time") << 101 << 1 << "." << "1|Speed: 90.1%" << 99;
    // From 90% (+100 steps), 200 faster presses reach 110% (-100 steps), the upper limit.
    QTest::newRow("200 from 90 reach 110") << 101 << 200 << "." << "1|Speed: 110.0%" << -100;
    QTest::newRow("and stop there") << 101 << 205 << "." << "1|Speed: 110.0%" << -100;
    QTest::newRow("locale separator") << 1 << 0 << "," << "1|Speed: 99,9%" << 1;
}

void TestTransport::speedSteps()
{
    QFETCH(int, slower);
    QFETCH(int, faster);
    QFETCH(QString, separator);
    QFETCH(QString, report);
    QFETCH(int, steps);
    ShowRig rig(ThreeSubs, separator);
    rig.Go(1);
    for (int i = 0; i < slower; ++i)
        rig.clock.FrameViewRewClick();
    for (int i = 0; i < faster; ++i)
        rig.clock.FrameViewFFClick();
    QCOMPARE(rig.view.reports.size(), slower + faster); // every press reports, refused or not
    QCOMPARE(rig.view.LastReport(), report);
    // TmOffset1 divided by SpeedStep and rounded gives the offset in whole steps.
    QCOMPARE(qRound(rig.clock.TmOffset1 / SpeedStep), steps);
    // With 101 slower presses, the 100th report (index 99) already shows 90.0%, and the refused
    // press repeats it.
    if (slower == 101 && faster == 0)
        QCOMPARE(rig.view.reports.at(99), report); // the last two presses read the same
}

void TestTransport::clockCommands_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<double>("streamMs");
    QTest::addColumn<QString>("report");
    // Go(0): stream time starts at 432 ms.
    QTest::newRow("pause reports the stream time") << "t50" " p" << 5432.0 << "1|<Pause> - 0:00:05";
    // An hour waited while paused adds nothing to stream time.
    QTest::newRow("pause, wait, play continues")
        << "t50 p w3600000 p" << 5432.0 << "1|<Play> - 0:00:05";
    // After play, ten ticks add 1000 ms: 5432 becomes 6432.
    QTest::newRow("and runs on after play") << "t50 p w60000 p t10" << 6432.0 << "1|<Play> - 0:00:05";
    // Time waited while running counts, so only the 500 ms between the second play and pause add
    // up: 432 + 500 = 932.
    QTest::newRow("paused twice") << "p w1000 p w500 p w2000 p" << 932.0 << "1|<Play> - 0:00:00";
    // A jump moves stream time by the same amount whether running or paused: 932 to 1131.8432 and
    // 5432 to 5631.8432.
    QTest::newRow("jump running") << "t5 j" << 1131.8432 << "1|0:00:01";
    QTest::newRow("jump while paused") << "t50 p j" << 5631.8432 << "1|0:00:05";
    // The jump survives the pause: the 5000 ms wait adds nothing, and ten ticks after play take
    // 5631.8432 to 6631.8432.
    QTest::newRow("jump while paused, then play")
        << "t50 p j w5000 p t10" << 6631.8432 << "1|<Play> - 0:00:05";
    // At 99.9%, ten ticks add 999 ms instead of 1000, giving 1431.
    QTest::newRow("information running") << "s t10 i" << 1431.0 << "0|Speed: 99.9%\r\nCurrent: #1\r\n0:00:01";
    // Subtitle numbers in the report count from 1, and at 5432 ms C, the third, is current.
    QTest::newRow("information paused") << "t50 p w9000 i" << 5432.0 << "0|Speed: 100.0%\r\nCurrent: #3\r\n0:00:05";
    // At 7432 ms, past the last Hide, the current number is 4, one past the last subtitle.
    QTest::newRow("information after the end")
        << "t70" " i" << 7432.0 << "0|Speed: 100.0%\r\nCurrent: #4\r\n0:00:07";
}

void TestTransport::clockCommands()
{
    QFETCH(QString, script);
    QFETCH(double, streamMs);
    QFETCH(QString, report);
    ShowRig rig(ThreeSubs);
    rig.Go(0);
    Run(rig, script);
    // Stream time is compared within 1e-3 ms, and a failure prints it to four decimals.
    QVERIFY2(std::abs(rig.StreamMs() - streamMs) < 1e-3, qPrintable(QString::number(rig.StreamMs(), 'f', 4)));
    QCOMPARE(rig.view.LastReport(), report);
}

void TestTransport::seeks_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("cur");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("streamMs");
    QTest::addColumn<QString>("report"); // empty: the seek did nothing
    // Three subtitles: the bar runs 1..3 and is mirrored (raw position 3 is subtitle 1).
    QTest::newRow("next") << 1 << "u" << 1 << "B" << 3432.0 << "1|0:00:03\r\nCurrent: #2";
    QTest::newRow("previous") << 2 << "d" << 0 << "A" << 1432.0 << "1|0:00:01\r\nCurrent: #1";
    // On the last subtitle, next seeks to it again instead of moving past it.
    QTest::newRow("next on the last restarts it") << 3 << "t5 u" << 2 << "C" << 5432.0 << "1|0:00:05\r\nCurrent: #3";
    QTest::newRow("previous on the first restarts it") << 1 << "t5 d" << 0 << "A" << 1432.0 << "1|0:00:01\r\nCurrent: #1";
    // Once ticks pass C's Hide, next goes back to C and previous goes to B.
    QTest::newRow("next after the end returns to the last")
        << 3 << "t8 u" << 2 << "C" << 5432.0 << "1|0:00:05\r\nCurrent: #3";
    QTest::newRow("previous after the end") << 3 << "t8 d" << 1 << "B" << 3432.0 << "1|0:00:03\r\nCurrent: #2";
    // Raw bar position 1 mirrors to subtitle 3, so C is shown.
    QTest::newRow("bar scrolled") << 1 << "b1" << 2 << "C" << 5432.0 << "1|0:00:05\r\nCurrent: #3";
    // Raw position 3 is subtitle 1, where the show already is, so the seek does nothing and
    // reports nothing.
    QTest::newRow("bar at its own position does nothing") << 1 << "b3" << 0 << "-" << 1432.0 << "";
    QTest::newRow("paused seek counts from the pause")
        << 1 << "p w10000 u" << 1 << "B" << 3432.0 << "1|0:00:03\r\nCurrent: #2";
    // The 5000 ms paused wait after the seek adds nothing, and three ticks after play add 300:
    // 3432 becomes 3732.
    QTest::newRow("and runs on from there after play")
        << 1 << "p w10000 u w5000 p t3" << 1 << "B" << 3732.0 << "1|<Play> - 0:00:03";
    // Six ticks take B's 3432 to 4032, past its Hide of 4000, so B is taken down and cur moves on
    // to C while the seek's report stays the last.
    QTest::newRow("the tick hides a seeked subtitle at its Hide")
        << 1 << "u t6" << 2 << "-" << 4032.0 << "1|0:00:03\r\nCurrent: #2";
}

void TestTransport::seeks()
{
    QFETCH(int, start);
    QFETCH(QString, script);
    QFETCH(int, cur);
    QFETCH(QString, label);
    QFETCH(double, streamMs);
    QFETCH(QString, report);
    ShowRig rig(ThreeSubs);
    rig.Go(start);
    Run(rig, script);
    QCOMPARE(int(rig.clock.cur), cur);
    // Shown lines are joined with '/', and an empty view reads as "-".
    QCOMPARE(rig.view.lines.isEmpty() ? QStringLiteral("-") : rig.view.lines.join(QLatin1Char('/')), label);
    QVERIFY2(std::abs(rig.StreamMs() - streamMs) < 1e-3, qPrintable(QString::number(rig.StreamMs(), 'f', 4)));
    QCOMPARE(rig.view.LastReport(), report);
    // Every seek that reports also moves the navigation bar, which NavigationMirrorPos reads back
    // as cur + 1.
    if (!report.isEmpty())
        QCOMPARE(rig.view.NavigationMirrorPos(), cur + 1);
}

void TestTransport::pauseSwitchesTimerAndControls_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<bool>("pausedControls");
    QTest::addColumn<QString>("report");
    QTest::newRow("pause") << "p" << false << true << "1|<Pause> - 0:00:00";
    QTest::newRow("play") << "p p" << true << false << "1|<Play> - 0:00:00";
    // Ending a paused show plays it first, so the last report is <Play> and the timer ends
    // stopped.
    QTest::newRow("ending a paused show resumes it first") << "p e" << false << false << "1|<Play> - 0:00:00";
    QTest::newRow("ending a running show") << "e" << false << false << "";
    // After the show ends, pause does nothing and reports nothing.
    QTest::newRow("no pause outside a show") << "e p" << false << false << "";
}

void TestTransport::pauseSwitchesTimerAndControls()
{
    QFETCH(QString, script);
    QFETCH(bool, timer);
    QFETCH(bool, pausedControls);
    QFETCH(QString, report);
    ShowRig rig(ThreeSubs);
    rig.Go(0);
    Run(rig, script);
    // The view's timer and the clock's running state must agree in every case.
    QCOMPARE(rig.view.timerEnabled, timer);
    QCOMPARE(rig.clock.IsRunning(), timer);
    QCOMPARE(rig.view.pausedControls, pausedControls);
    QCOMPARE(rig.view.LastReport(), report);
}

void TestTransport::pauseShowsHiddenRemote()
{
    ShowRig rig(ThreeSubs);
    // The remote starts hidden so the test can see that pausing shows it.
    rig.view.remoteVisible = false;
    rig.Go(0);
    rig.clock.FrameViewPauseClick();
    QVERIFY(rig.view.remoteVisible);
}

void TestTransport::newFileResetsSpeedGoKeepsIt()
{
    ShowRig rig(ThreeSubs);
    rig.clock.spd = 0; // as the remote is created, before any file
    rig.Go(0);
    // Go on a fresh clock shows 100.0%.
    QCOMPARE(rig.clock.SpeedText(), QStringLiteral("100.0"));
    Run(rig, QStringLiteral("s s s e"));
    rig.Go(0); // the next show of the same file keeps the speed
    QCOMPARE(rig.clock.SpeedText(), QStringLiteral("99.7"));
    // The three slower steps are kept: 99.7% and a TmOffset1 of 3 steps.
    QCOMPARE(qRound(rig.clock.TmOffset1 / SpeedStep), 3);
    rig.clock.EndShow();
    rig.clock.ResetSpeed(); // a file was loaded
    rig.Go(0);
    QCOMPARE(rig.clock.SpeedText(), QStringLiteral("100.0"));
    // ResetSpeed clears the offset as well as the shown speed.
    QCOMPARE(rig.clock.TmOffset1, 0.0);
}

QTEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"
