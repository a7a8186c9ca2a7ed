// Follow mode over a real session bus (a private one: this test runs under dbus-run-session)
// with a small MPRIS player of the test's own: the players we list, the reads we make, the
// calls we send, the signals we follow, and a player that quits or stops answering.

#include "../unit/tst_clock_fakes.h"
#include "FakeMprisPlayer.h"
#include "FollowControl.h"
#include "MprisFollower.h"
#include "MprisNames.h"
#include "MprisPlayers.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
const QString Service = QStringLiteral("org.mpris.MediaPlayer2.testplayer");
constexpr int Wait = 5000; // ms; a loaded machine still answers well within this

double Ms(TTime t)
{
    return t * MsPerDay;
}
}

class TestMprisBus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void playerKeys_data();
    void playerKeys();
    void playersListedByIdentity();
    void readsPositionStatusAndRate();
    void commandsReachPlayer();
    void seekAndStatusSignalsFollowedAtOnce();
    void quitPlayerReported();
    void silentPlayerReportedWithoutFreezing();
    void absentPlayerReported();
    void showFollowsPlayerEndToEnd();

private:
    SteadyDayClock m_clock;
};

void TestMprisBus::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run under dbus-run-session");
}

void TestMprisBus::playerKeys_data()
{
    QTest::addColumn<QString>("busName");
    QTest::addColumn<QString>("key");
    QTest::newRow("mpv") << "org.mpris.MediaPlayer2.mpv" << "mpv";
    QTest::newRow("second vlc") << "org.mpris.MediaPlayer2.vlc.instance4321" << "vlc";
    QTest::newRow("browser tab") << "org.mpris.MediaPlayer2.chromium.instance77" << "chromium";
    QTest::newRow("prefix only") << "org.mpris.MediaPlayer2." << "";
    QTest::newRow("other service") << "org.freedesktop.Notifications" << "";
}

void TestMprisBus::playerKeys()
{
    QFETCH(QString, busName);
    QFETCH(QString, key);
    QCOMPARE(Mpris::PlayerKey(busName), key);
}

void TestMprisBus::playersListedByIdentity()
{
    FakeMprisPlayer before(Service + QStringLiteral(".instance12"), QStringLiteral("Film & Co"));
    MprisPlayers players(QDBusConnection::sessionBus());
    QTRY_COMPARE_WITH_TIMEOUT(players.Players().size(), 1, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(players.Players().first().Identity, QStringLiteral("Film & Co"), Wait);
    QCOMPARE(players.Players().first().Key, QStringLiteral("testplayer"));
    // One that comes later is seen too, and one that quits is gone.
    FakeMprisPlayer later(QStringLiteral("org.mpris.MediaPlayer2.other"), QStringLiteral("Other"));
    QTRY_COMPARE_WITH_TIMEOUT(players.Players().size(), 2, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(players.Find(QStringLiteral("other")) && players.Find(QStringLiteral("other"))->Identity == QStringLiteral("Other"), Wait);
    before.Quit();
    QTRY_COMPARE_WITH_TIMEOUT(players.Players().size(), 1, Wait);
    QVERIFY(!players.Find(QStringLiteral("testplayer")));

    // The menu: our own clock first, then each player by its identity; a chosen player that is
    // not running stays listed, checked.
    ShowRig rig(QStringLiteral("1000-2000:A"));
    FollowControl follow(rig.clock, rig.now, QDBusConnection::sessionBus());
    QTRY_COMPARE_WITH_TIMEOUT(follow.MenuCaptions(), (QStringList{OwnClockCaption, QStringLiteral("Other")}), Wait);
    follow.SetChoice(QStringLiteral("vlc"), QStringLiteral("VLC media player"));
    QCOMPARE(follow.MenuCaptions(), (QStringList{OwnClockCaption, QStringLiteral("Other"),
                                                 QStringLiteral("VLC media player (not running)")}));
}

void TestMprisBus::readsPositionStatusAndRate()
{
    FakeMprisPlayer player(Service);
    player.SeekTo(12'000'000, false);
    MprisFollower follower(QDBusConnection::sessionBus(), m_clock);
    QSignalSpy ready(&follower, &MprisFollower::Ready);
    follower.Start(Service, QStringLiteral("Test Player"));
    QVERIFY(ready.wait(Wait));
    const PlayerTrack &t = follower.Track();
    QVERIFY(t.Known);
    QVERIFY(t.Playing());
    QVERIFY(t.CanSeek);
    QCOMPARE(t.Rate, 1.0);
    // Extrapolated from the read, the position stays with the player's own.
    QTest::qWait(300);
    QVERIFY2(qAbs(Ms(t.PositionAt(m_clock.Now())) - player.PositionUs() / 1000.0) < 20,
             qPrintable(QString::number(Ms(t.PositionAt(m_clock.Now())) - player.PositionUs() / 1000.0)));
}

void TestMprisBus::commandsReachPlayer()
{
    FakeMprisPlayer player(Service);
    MprisFollower follower(QDBusConnection::sessionBus(), m_clock);
    QSignalSpy ready(&follower, &MprisFollower::Ready);
    follower.Start(Service, QString());
    QVERIFY(ready.wait(Wait));
    // Started without a name, it asks the player for the one it gives itself.
    QCOMPARE(follower.Identity(), QStringLiteral("Test Player"));
    follower.PlayPause();
    QTRY_COMPARE_WITH_TIMEOUT(player.calls, QStringList{QStringLiteral("PlayPause")}, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!follower.Track().Playing(), Wait);
    follower.SetPosition(30432.0 / MsPerDay);
    // The track takes the new place before the player has even answered.
    QCOMPARE(qRound(Ms(follower.Track().Position)), 30432);
    QTRY_COMPARE_WITH_TIMEOUT(player.calls.value(1), QStringLiteral("SetPosition /track/1 30432000"), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(player.PositionUs(), qint64(30'432'000), Wait);
    QCOMPARE(qRound(Ms(follower.Track().PositionAt(m_clock.Now()))), 30432);
}

void TestMprisBus::seekAndStatusSignalsFollowedAtOnce()
{
    FakeMprisPlayer player(Service);
    MprisFollower follower(QDBusConnection::sessionBus(), m_clock);
    follower.PollInterval = 60'000; // only the signals can tell us in time
    QSignalSpy ready(&follower, &MprisFollower::Ready);
    QSignalSpy changed(&follower, &MprisFollower::Changed);
    follower.Start(Service, QString());
    QVERIFY(ready.wait(Wait));
    player.SeekTo(45'000'000);
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), Wait);
    QCOMPARE(changed.first().first().toBool(), true);
    QVERIFY(qAbs(Ms(follower.Track().PositionAt(m_clock.Now())) - 45000) < 100);
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, Wait); // the read that follows the signal
    changed.clear();
    player.SetPlaying(false);
    QTRY_VERIFY_WITH_TIMEOUT(!follower.Track().Playing(), Wait);
    QCOMPARE(changed.first().first().toBool(), false); // a status change is no seek
    // The re-read after the change gives the place where the player stopped.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(Ms(follower.Track().Position) - player.PositionUs() / 1000.0) < 1, Wait);
}

void TestMprisBus::quitPlayerReported()
{
    FakeMprisPlayer player(Service);
    MprisFollower follower(QDBusConnection::sessionBus(), m_clock);
    QSignalSpy ready(&follower, &MprisFollower::Ready);
    QSignalSpy lost(&follower, &MprisFollower::Lost);
    follower.Start(Service, QStringLiteral("Test Player"));
    QVERIFY(ready.wait(Wait));
    player.Quit();
    QVERIFY(lost.wait(Wait));
    QCOMPARE(lost.first().first().toString(), QStringLiteral("Test Player has quit: own clock"));
    QVERIFY(!follower.IsStarted());
    QTest::qWait(700);
    QCOMPARE(lost.size(), 1); // said once
}

void TestMprisBus::silentPlayerReportedWithoutFreezing()
{
    FakeMprisPlayer player(Service);
    MprisFollower follower(QDBusConnection::sessionBus(), m_clock);
    follower.PollInterval = 100;
    follower.ReplyTimeout = 800;
    QSignalSpy ready(&follower, &MprisFollower::Ready);
    QSignalSpy lost(&follower, &MprisFollower::Lost);
    follower.Start(Service, QStringLiteral("Test Player"));
    QVERIFY(ready.wait(Wait));
    player.frozen = true;
    // Our event loop keeps turning while the player says nothing.
    int turns = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
    ticker.start(20);
    QElapsedTimer waited;
    waited.start();
    follower.PlayPause();
    follower.SetPosition(1.0 / 86400);
    QVERIFY(lost.wait(Wait));
    QCOMPARE(lost.first().first().toString(), QStringLiteral("Test Player is not answering: own clock"));
    QVERIFY2(turns >= waited.elapsed() / 20 / 4, qPrintable(QString::number(turns)));
}

void TestMprisBus::absentPlayerReported()
{
    MprisFollower follower(QDBusConnection::sessionBus(), m_clock);
    QSignalSpy lost(&follower, &MprisFollower::Lost);
    follower.Start(QStringLiteral("org.mpris.MediaPlayer2.nobody"), QStringLiteral("Nobody"));
    QVERIFY(lost.wait(Wait));
    QCOMPARE(lost.first().first().toString(), QStringLiteral("Nobody is not running: own clock"));
}

// The chosen player drives a show's clock: the start, a seek in the player, a pause from our
// side, the player quitting.
void TestMprisBus::showFollowsPlayerEndToEnd()
{
    FakeMprisPlayer player(Service);
    player.SeekTo(500'000, false);
    struct Rig {
        TSubtitleDocument doc = MakeDoc(QStringLiteral("1000-2000:A|30000-32000:B|40000-42000:C"));
        FakeShowView view;
        SteadyDayClock now;
        ShowClock clock{doc, view, now, ShowTexts{}};
    } rig;
    rig.view.navMax = 3;
    rig.clock.ResetSpeed();
    FollowControl follow(rig.clock, rig.now, QDBusConnection::sessionBus());
    follow.SetChoice(QStringLiteral("testplayer"), QString());
    rig.view.SetNavigationMirrorPos(1);
    rig.clock.StartShow(1); // own clock says #1 + 432 ms; the player says 0.5 s
    follow.ShowStarted();
    QTRY_VERIFY_WITH_TIMEOUT(rig.clock.Player() != nullptr, Wait);
    QVERIFY(qAbs(rig.clock.StreamTime() * MsPerDay - player.PositionUs() / 1000.0) < 20);
    player.SeekTo(30'500'000);
    QTRY_COMPARE_WITH_TIMEOUT(rig.view.lines, QStringList{QStringLiteral("B")}, Wait);
    QCOMPARE(int(rig.clock.cur), 1);
    rig.clock.FrameViewPauseClick();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.clock.IsRunning(), Wait);
    QCOMPARE(player.calls, QStringList{QStringLiteral("PlayPause")});
    const TTime stopped = rig.clock.StreamTime();
    player.Quit();
    QTRY_VERIFY_WITH_TIMEOUT(rig.clock.Player() == nullptr, Wait);
    QCOMPARE(rig.view.LastReport(), QStringLiteral("3|Test Player has quit: own clock"));
    QVERIFY(qAbs((rig.clock.StreamTime() - stopped) * MsPerDay) < 1);
    follow.ShowEnded();
}

QTEST_MAIN(TestMprisBus)
#include "tst_mpris_bus.moc"
