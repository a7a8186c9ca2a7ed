// Following a player on a hand-moved clock with a hand-driven player: the position mapping with
// speed factor and offset, extrapolation between reads, seeks and status changes in the player,
// our commands sent to it, the fall-back when it goes away, the sync commands and the frame-rate
// presets (these two in both clock modes).

#include "tst_clock_fakes.h"

#include <QtTest>

namespace {

class FakePlayer final : public IFollowedPlayer {
public:
    explicit FakePlayer(const ManualDayClock &clock) : m_clock(clock) {}

    QString Identity() const override { return QStringLiteral("mpv"); }
    const PlayerTrack &Track() const override { return track; }
    void PlayPause() override { ++playPauses; }
    void SetPosition(TTime position) override
    {
        positionsMs << position * MsPerDay;
        track.Position = position;
        track.ReadAt = m_clock.Now();
    }
    // A read taken now.
    void Read(double positionMs, PlayerStatus status = PlayerStatus::Playing, double rate = 1.0)
    {
        track.Known = true;
        track.Position = positionMs / MsPerDay;
        track.ReadAt = m_clock.Now();
        track.Status = status;
        track.Rate = rate;
    }

    PlayerTrack track;
    int playPauses = 0;
    QList<double> positionsMs;

private:
    const ManualDayClock &m_clock;
};

// Subtitles every 10 s, 2 s long: #1 at 10 s ... #6 at 60 s.
const QString Film = QStringLiteral(
    "10000-12000:A|20000-22000:B|30000-32000:C|40000-42000:D|50000-52000:E|60000-62000:F");

struct FollowRig : ShowRig {
    FollowRig() : ShowRig(Film), player(now)
    {
        player.track.CanSeek = true;
        Go(0);
    }
    // The player is at positionMs and playing; the show starts following it.
    void FollowAt(double positionMs, PlayerStatus status = PlayerStatus::Playing)
    {
        player.Read(positionMs, status);
        clock.Follow(&player);
    }
    QString Shown() const { return view.lines.isEmpty() ? QStringLiteral("-") : view.lines.join(u'/'); }
    FakePlayer player;
};

} // namespace

class TestFollow : public QObject {
    Q_OBJECT
private slots:
    void mapping_data();
    void mapping();
    void extrapolation_data();
    void extrapolation();
    void seekInPlayerMovesSubtitlesAtOnce_data();
    void seekInPlayerMovesSubtitlesAtOnce();
    void readWobbleDoesNotRepeatSubtitle();
    void playerStatusDrivesPause();
    void ourCommandsActOnPlayer();
    void seekWithoutSeekablePlayerMovesOffset();
    void speedStepKeepsStreamTime();
    void playerLostFallsBackAtSameTime();
    void endingFollowedPausedShowLeavesPlayer();
    void syncCommands_data();
    void syncCommands();
    void frameRatePresets_data();
    void frameRatePresets();
    void informationNamesPlayerAndTakenKeys();
};

void TestFollow::mapping_data()
{
    QTest::addColumn<double>("factor");   // SetSpeedFactor; 0 leaves normal speed
    QTest::addColumn<int>("jumps");
    QTest::addColumn<double>("positionMs");
    QTest::addColumn<double>("streamMs");
    QTest::newRow("plain") << 0.0 << 0 << 25000.0 << 25000.0;
    QTest::newRow("two jumps") << 0.0 << 2 << 25000.0 << 25399.6864;
    QTest::newRow("25 -> 23.976") << 24000.0 / 1001 / 25 << 0 << 25000.0 << 23976.024;
    QTest::newRow("24 -> 25 and a jump") << 25.0 / 24 << 1 << 24000.0 << 25199.8432;
}

void TestFollow::mapping()
{
    QFETCH(double, factor);
    QFETCH(int, jumps);
    QFETCH(double, positionMs);
    QFETCH(double, streamMs);
    FollowRig rig;
    rig.FollowAt(positionMs);
    if (factor != 0)
        rig.clock.SetSpeedFactor(factor);
    for (int i = 0; i < jumps; ++i)
        rig.clock.FrameViewJumpClick();
    QVERIFY(qAbs(rig.StreamMs() - streamMs) < 0.01);
    // The tick keeps the designed formula (now - tm) on the same time.
    rig.clock.Timer1Timer();
    QVERIFY(qAbs((rig.now.Now() - rig.clock.tm) * MsPerDay - streamMs) < 0.01);
}

void TestFollow::extrapolation_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("streamMs"); // 250 ms after a read at 10 s
    QTest::newRow("playing") << int(PlayerStatus::Playing) << 1.0 << 10250.0;
    QTest::newRow("playing at double rate") << int(PlayerStatus::Playing) << 2.0 << 10500.0;
    QTest::newRow("paused") << int(PlayerStatus::Paused) << 1.0 << 10000.0;
    QTest::newRow("stopped") << int(PlayerStatus::Stopped) << 1.0 << 10000.0;
}

void TestFollow::extrapolation()
{
    QFETCH(int, status);
    QFETCH(double, rate);
    QFETCH(double, streamMs);
    FollowRig rig;
    rig.player.Read(10000, PlayerStatus(status), rate);
    rig.clock.Follow(&rig.player);
    rig.now.AdvanceMs(250);
    QCOMPARE(rig.StreamMs(), streamMs);
}

void TestFollow::seekInPlayerMovesSubtitlesAtOnce_data()
{
    QTest::addColumn<double>("fromMs");
    QTest::addColumn<double>("toMs");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cur");
    QTest::newRow("forward into #3") << 10500.0 << 30500.0 << "C" << 2;
    QTest::newRow("forward between") << 10500.0 << 35000.0 << "-" << 3;
    QTest::newRow("back into #1") << 40500.0 << 11000.0 << "A" << 0;
    QTest::newRow("back to the start") << 40500.0 << 0.0 << "-" << 0;
    QTest::newRow("past the end") << 10500.0 << 70000.0 << "-" << 6;
    QTest::newRow("back from the end") << 70000.0 << 50500.0 << "E" << 4;
}

void TestFollow::seekInPlayerMovesSubtitlesAtOnce()
{
    QFETCH(double, fromMs);
    QFETCH(double, toMs);
    QFETCH(QString, shown);
    QFETCH(int, cur);
    FollowRig rig;
    rig.FollowAt(fromMs);
    rig.Tick();
    rig.player.Read(toMs);
    rig.clock.PlayerChanged(true);
    QCOMPARE(rig.Shown(), shown);
    QCOMPARE(int(rig.clock.cur), cur);
    QCOMPARE(rig.view.startNumber, cur);
    QCOMPARE(rig.view.NavigationMirrorPos(), std::min(cur + 1, int(rig.doc.Cnt1)));
    // A seek that was not announced is found by the next tick.
    FollowRig quiet;
    quiet.FollowAt(fromMs);
    quiet.Tick();
    quiet.player.Read(toMs);
    const QString afterTick = quiet.Tick();
    QCOMPARE(int(quiet.clock.cur), cur);
    if (cur < quiet.doc.Cnt1)
        QCOMPARE(afterTick, shown);
}

void TestFollow::readWobbleDoesNotRepeatSubtitle()
{
    FollowRig rig;
    rig.FollowAt(11950);
    QCOMPARE(rig.Tick(), QStringLiteral("-")); // 12.05 s: #1 has gone
    QCOMPARE(int(rig.clock.cur), 1);
    // The next read puts the player 60 ms behind our estimate: #1 must not come back.
    rig.player.Read(11990);
    rig.clock.PlayerChanged(false);
    QCOMPARE(rig.Shown(), QStringLiteral("-"));
    QCOMPARE(rig.Tick(), QStringLiteral("-"));
    QCOMPARE(int(rig.clock.cur), 1);
}

void TestFollow::playerStatusDrivesPause()
{
    FollowRig rig;
    rig.FollowAt(20500);
    rig.Tick();
    QVERIFY(rig.view.timerEnabled);
    rig.player.Read(20650, PlayerStatus::Paused);
    rig.clock.PlayerChanged(false);
    QVERIFY(!rig.clock.IsRunning());
    QVERIFY(!rig.view.timerEnabled);
    QVERIFY(rig.view.pausedControls);
    QCOMPARE(rig.view.LastReport(), QStringLiteral("1|<Pause> - 0:00:20"));
    rig.now.AdvanceMs(5000);
    QCOMPARE(rig.StreamMs(), 20650.0);
    rig.player.Read(20650, PlayerStatus::Playing);
    rig.clock.PlayerChanged(false);
    QVERIFY(rig.clock.IsRunning());
    QVERIFY(rig.view.timerEnabled);
    QVERIFY(!rig.view.pausedControls);
    rig.now.AdvanceMs(300);
    QCOMPARE(rig.StreamMs(), 20950.0);
    QCOMPARE(rig.player.playPauses, 0);
}

void TestFollow::ourCommandsActOnPlayer()
{
    FollowRig rig;
    rig.FollowAt(20500);
    rig.Tick();
    // Pause asks the player; our state waits for its answer.
    rig.clock.FrameViewPauseClick();
    QCOMPARE(rig.player.playPauses, 1);
    QVERIFY(rig.clock.IsRunning());
    // Next subtitle: the player goes to #3's show time + 432 ms, and so do we, at once.
    rig.clock.MenuInc1Click();
    QCOMPARE(rig.player.positionsMs.size(), 1);
    QVERIFY(qAbs(rig.player.positionsMs.first() - 30432.0) < 0.01);
    QCOMPARE(rig.Shown(), QStringLiteral("C"));
    QCOMPARE(rig.view.LastReport(), QStringLiteral("1|0:00:30\r\nCurrent: #3"));
    // With an offset and a speed factor the player's position is mapped back.
    rig.clock.FrameViewJumpClick();
    rig.clock.SetSpeedFactor(0.96);
    rig.clock.MenuDec1Click();
    QCOMPARE(rig.player.positionsMs.size(), 2);
    QVERIFY(qAbs(rig.player.positionsMs.last() - (20432.0 - 199.8432) / 0.96) < 0.01);
    QVERIFY(qAbs(rig.StreamMs() - 20432.0) < 0.01);
}

void TestFollow::seekWithoutSeekablePlayerMovesOffset()
{
    FollowRig rig;
    rig.player.track.CanSeek = false;
    rig.FollowAt(20500);
    rig.clock.MenuInc1Click();
    QVERIFY(rig.player.positionsMs.isEmpty());
    QVERIFY(qAbs(rig.StreamMs() - 30432.0) < 0.01);
    QVERIFY(qAbs(rig.clock.SyncOffset * MsPerDay - 9932.0) < 0.01);
    rig.now.AdvanceMs(1000);
    QVERIFY(qAbs(rig.StreamMs() - 31432.0) < 0.01);
}

void TestFollow::speedStepKeepsStreamTime()
{
    FollowRig rig;
    rig.FollowAt(3600000); // an hour in: a 0.1 % step would be 3.6 s if applied to the past
    const double before = rig.StreamMs();
    rig.clock.FrameViewRewClick();
    QVERIFY(qAbs(rig.StreamMs() - before) < 0.01);
    rig.now.AdvanceMs(10000);
    QVERIFY(qAbs(rig.StreamMs() - (before + 9990)) < 0.01);
}

void TestFollow::playerLostFallsBackAtSameTime()
{
    FollowRig rig;
    rig.FollowAt(20500);
    rig.now.AdvanceMs(400);
    const int reportsBefore = rig.view.reports.size();
    rig.clock.PlayerLost(QStringLiteral("mpv quit: own clock"));
    rig.clock.PlayerLost(QStringLiteral("mpv quit: own clock"));
    QVERIFY(!rig.clock.Player());
    QCOMPARE(rig.view.reports.size(), reportsBefore + 1);
    QCOMPARE(rig.view.LastReport(), QStringLiteral("3|mpv quit: own clock"));
    QCOMPARE(rig.StreamMs(), 20900.0);
    // Our clock runs on, and our commands are ours again.
    rig.now.AdvanceMs(1000);
    QCOMPARE(rig.StreamMs(), 21900.0);
    rig.clock.FrameViewPauseClick();
    QVERIFY(!rig.clock.IsRunning());
    QCOMPARE(rig.player.playPauses, 0);
}

void TestFollow::endingFollowedPausedShowLeavesPlayer()
{
    FollowRig rig;
    rig.FollowAt(20500, PlayerStatus::Paused);
    QVERIFY(!rig.clock.IsRunning());
    QVERIFY(rig.view.pausedControls);
    rig.clock.EndShow();
    QCOMPARE(rig.player.playPauses, 0);
    QVERIFY(!rig.view.pausedControls);
    QVERIFY(!rig.clock.Player());
    QVERIFY(!rig.clock.IsShowActive());
}

void TestFollow::syncCommands_data()
{
    QTest::addColumn<bool>("follow");
    QTest::addColumn<double>("atMs");     // stream time when the command is given
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("offsetMs");
    QTest::addColumn<QString>("report");
    for (const bool follow : {false, true}) {
        const char *mode = follow ? "follow" : "own clock";
        // Late subtitles: #2 is due at 20 s, the line is spoken at 18.5 s.
        QTest::addRow("%s: next before #2", mode) << follow << 18500.0 << true << "B" << 1500.0
                                                  << "1|#2 now\r\nOffset: +1.500 s";
        // #1 on screen: the next one is #2.
        QTest::addRow("%s: next while #1 shows", mode) << follow << 11000.0 << true << "B" << 9000.0
                                                       << "1|#2 now\r\nOffset: +9.000 s";
        // Early subtitles: #1 went at 12 s, the line comes at 13.25 s.
        QTest::addRow("%s: previous after #1", mode) << follow << 13250.0 << false << "A" << -3250.0
                                                     << "1|#1 now\r\nOffset: -3.250 s";
        QTest::addRow("%s: previous while #1 shows", mode) << follow << 11000.0 << false << "A" << -1000.0
                                                           << "1|#1 now\r\nOffset: -1.000 s";
        QTest::addRow("%s: previous before any", mode) << follow << 5000.0 << false << "-" << 0.0
                                                       << "1|Offset: +0.000 s";
        QTest::addRow("%s: next after the end", mode) << follow << 65000.0 << true << "#" << 0.0
                                                      << "1|Offset: +0.000 s";
    }
}

void TestFollow::syncCommands()
{
    QFETCH(bool, follow);
    QFETCH(double, atMs);
    QFETCH(bool, next);
    QFETCH(QString, shown);
    QFETCH(double, offsetMs);
    QFETCH(QString, report);
    FollowRig rig;
    if (follow) {
        rig.FollowAt(atMs - 100);
        rig.Tick();
    } else {
        // Our own clock takes one subtitle per tick: run up to the moment.
        rig.Go(0);
        while (rig.StreamMs() < atMs - 100)
            rig.Tick();
        rig.now.AdvanceMs(atMs - rig.StreamMs());
    }
    if (next)
        rig.clock.MenuSyncNextClick();
    else
        rig.clock.MenuSyncPrevClick();
    const QString label = rig.view.lines.isEmpty() ? QStringLiteral("-")
                        : rig.view.lines.join(u'\n') == rig.clock.EndText() ? QStringLiteral("#")
                                                                           : rig.view.lines.join(u'/');
    QCOMPARE(label, shown);
    QCOMPARE(rig.view.LastReport(), report);
    QVERIFY(qAbs(rig.clock.SyncOffset * MsPerDay - offsetMs) < 0.01);
    QVERIFY(qAbs(rig.StreamMs() - (atMs + offsetMs)) < 0.01);
    QCOMPARE(rig.player.positionsMs.size(), 0); // the film is never moved by a sync command
    // The shifted clock runs on: the shown subtitle goes at its own Hide.
    if (shown == QStringLiteral("B")) {
        for (int i = 0; i < 19; ++i)
            rig.Tick();
        QCOMPARE(rig.Tick(), QStringLiteral("B"));
        rig.Tick();
        QCOMPARE(rig.Tick(), QStringLiteral("-"));
    }
}

void TestFollow::frameRatePresets_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("speed");
    QTest::newRow("25 -> 23.976") << 24000.0 / 1001 / 25 << "95.9";
    QTest::newRow("23.976 -> 25") << 25 / (24000.0 / 1001) << "104.3";
    QTest::newRow("24 -> 25") << 25.0 / 24 << "104.2";
    QTest::newRow("25 -> 24") << 24.0 / 25 << "96.0";
    QTest::newRow("normal") << 1.0 << "100.0";
}

void TestFollow::frameRatePresets()
{
    QFETCH(double, factor);
    QFETCH(QString, speed);
    ShowRig rig(Film);
    rig.clock.FrameViewFFClick(); // a preset replaces whatever steps came before
    rig.Go(0);
    const double start = rig.StreamMs();
    rig.clock.SetSpeedFactor(factor);
    QCOMPARE(rig.view.LastReport(), QStringLiteral("1|Speed: ") + speed + QStringLiteral("%"));
    // Our own clock: 100 ticks of 100 ms give 10 s x factor of stream time.
    for (int i = 0; i < 100; ++i)
        rig.Tick();
    QVERIFY2(qAbs(rig.StreamMs() - start - 10000 * factor) < 0.5, qPrintable(QString::number(rig.StreamMs() - start)));
    // The steps go on from the preset, by 0.1 %.
    rig.clock.FrameViewFFClick();
    QVERIFY(qAbs(rig.clock.SpeedFactor() - factor - 0.001) < 1e-9);
}

void TestFollow::informationNamesPlayerAndTakenKeys()
{
    FollowRig rig;
    rig.clock.MenuInfClick();
    const QString designed = rig.view.LastReport();
    QCOMPARE(designed.count(QStringLiteral("\r\n")), 2);
    rig.FollowAt(20500);
    rig.clock.FrameViewJumpClick();
    rig.clock.SetUnavailableHotKeys({QStringLiteral("Ctrl+P"), QStringLiteral("Ctrl+Left")});
    rig.clock.MenuInfClick();
    QCOMPARE(rig.view.LastReport(), QStringLiteral("0|Speed: 100.0%\r\nCurrent: #2\r\n0:00:20\r\n"
                                                   "Following mpv, Offset: +0.200 s\r\n"
                                                   "Held by another program: Ctrl+P, Ctrl+Left"));
}

QTEST_GUILESS_MAIN(TestFollow)
#include "tst_follow.moc"
