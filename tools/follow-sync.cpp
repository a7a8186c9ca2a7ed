// Measures follow mode: follows a player on the session bus exactly as a show does (its clock,
// its reads, its tick) and, every 97 ms, compares our stream time with the position the player
// itself reports. Prints the median and the worst difference.
//
//   follow-sync [SECONDS] [BUS NAME]     (defaults: 60, org.mpris.MediaPlayer2.mpv)
//
// scripts/follow-sync.sh runs it against mpv playing a generated film on a private bus.

#include "DayClock.h"
#include "MprisFollower.h"
#include "ShowClock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The windows of a show, left out: the clock only needs answers.
class NoView final : public IShowView {
public:
    // Every answer is fixed: no subtitle on screen, windows and remote visible, no menu open, and
    // one 1920×1080 monitor.
    bool SubtitleOnScreen() const override { return false; }
    void ShowSubtitleText(quint8, const QStringList &) override {}
    void ShowPlainText(const QString &) override {}
    void HideSubtitle() override {}
    QRect SubtitleWindowRect() const override { return {}; }
    bool SubtitleWindowVisible() const override { return true; }
    void SetSubtitleWindowWidth(int) override {}
    void SetSubtitleCaption(const QString &) override {}
    void RaiseSubtitleWindow() override {}
    bool IsMenuOpen() const override { return false; }
    bool RemoteVisible() const override { return true; }
    void ShowRemote(bool) override {}
    void RaiseRemote() override {}
    void RepaintInfo() override {}
    void SetPauseControls(bool) override {}
    int NavigationPosition() const override { return 1; }
    int NavigationMirrorOf(int) const override { return 1; }
    int NavigationMirrorPos() const override { return 1; }
    void SetNavigationMirrorPos(int) override {}
    QRect MonitorRect() const override { return {0, 0, 1920, 1080}; }
    void SetStartNumber(int) override {}
    void SetTimerEnabled(bool) override {}
    // On-screen messages are printed to stderr, so they can still be seen during a run.
    void ShowGo(const QString &text, int) override { std::fprintf(stderr, "OSD: %s\n", qPrintable(text)); }
    QPoint CursorPos() const override { return {}; }
    TopWindow TopOfZOrder() const override { return TopWindow::Other; }
};

// Returns the nearest-rank value, with the index rounded from p·(n−1). For n = 10: p = 0.5 gives
// index 5, and p = 0.95 gives 9.05, truncated to 9, the last element. The vector is taken by
// value, so sorting leaves the caller's order alone. It must not be empty; main returns before
// calling it when there are no samples.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // toInt gives 0 for text that is not a number, and the run then ends at once.
    const int seconds = args.size() > 1 ? args[1].toInt() : 60;
    const QString service = args.size() > 2 ? args[2] : QStringLiteral("org.mpris.MediaPlayer2.mpv");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "follow-sync: no session bus\n");
        return 2;
    }
    // The samples ask the player on a connection of their own, so that our reads are not held up.
    QDBusConnection probeBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("probe"));
    QDBusInterface probe(service, QStringLiteral("/org/mpris/MediaPlayer2"),
                         QStringLiteral("org.freedesktop.DBus.Properties"), probeBus);

    TSubtitleDocument doc;
    TSub sub;
    // Times are in days: 1/24 is one hour and 1/86400 is one second, so the only subtitle lies
    // past any run of less than an hour.
    sub.Show = 1.0 / 24; // an hour in: nothing to show during the run
    sub.Hide = sub.Show + 1.0 / 86400;
    sub.TextSub = {QStringLiteral("-")};
    doc.Subt1.push_back(sub);
    doc.Prew1.push_back({});
    doc.Cnt1 = 1;
    NoView view;
    SteadyDayClock now;
    ShowClock clock(doc, view, now, ShowTexts{});
    clock.ResetSpeed();
    MprisFollower follower(bus, now);
    QObject::connect(&follower, &MprisFollower::Changed, [&clock](bool seeked) { clock.PlayerChanged(seeked); });
    // A lost player ends the event loop with 1, and that code is returned even when samples exist.
    QObject::connect(&follower, &MprisFollower::Lost, [&app](const QString &message) {
        std::fprintf(stderr, "follow-sync: %s\n", qPrintable(message));
        app.exit(1);
    });

    std::vector<double> errors;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&clock] { clock.Timer1Timer(); });
    QTimer sample;
    sample.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sample, &QTimer::timeout, [&] {
        if (!clock.Player() || !clock.IsRunning())
            return;
        // Our stream time is read on both sides of the blocking call, and the mean of the two is
        // compared. That centres it on the moment of the call.
        const TTime before = clock.StreamTime();
        const QDBusReply<QVariant> reply =
            probe.call(QStringLiteral("Get"), QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Position"));
        const TTime after = clock.StreamTime();
        if (!reply.isValid())
            return;
        // Stream time is in days, so MsPerDay turns it into milliseconds. The MPRIS Position is in
        // microseconds, hence /1000. A positive error means our time is ahead of the player.
        const double ours = (before + after) / 2 * MsPerDay;
        errors.push_back(ours - reply.value().toLongLong() / 1000.0);
    });
    // Nothing is timed until the follower is Ready. Then the show starts, the clock follows the
    // player, the 100 ms tick drives it, and the run ends after the given number of seconds.
    QObject::connect(&follower, &MprisFollower::Ready, [&] {
        clock.StartShow(0);
        clock.Follow(&follower);
        tick.start(100);
        sample.start(97);
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    });
    follower.Start(service, QString());
    const int rc = app.exec();
    if (errors.empty()) {
        std::fprintf(stderr, "follow-sync: no samples\n");
        // A Lost exit keeps its code 1; otherwise a run without samples also ends with 1.
        return rc ? rc : 1;
    }
    std::vector<double> magnitudes;
    for (double e : errors)
        magnitudes.push_back(std::fabs(e));
    std::printf("sync error (our stream time - player position) over %d s, %zu samples\n", seconds, errors.size());
    // The median of the signed errors shows a steady lead or lag. The values from magnitudes show
    // spread, with p = 1.0 picking the largest.
    std::printf("  median        %+8.2f ms\n", percentile(errors, 0.5));
    std::printf("  median |err|  %8.2f ms   (goal < 20 ms)\n", percentile(magnitudes, 0.5));
    std::printf("  95th |err|    %8.2f ms\n", percentile(magnitudes, 0.95));
    std::printf("  worst |err|   %8.2f ms   (goal < 100 ms)\n", percentile(magnitudes, 1.0));
    return rc;
}
