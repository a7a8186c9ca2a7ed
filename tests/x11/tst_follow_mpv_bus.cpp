// Follow mode against the real mpv (with its MPRIS plug-in) on a private session bus and a real X
// server: the program follows mpv from the start of a show; mpv paused through its MPRIS
// interface (as a media key would) stops our clock; a seek in mpv to 30 s brings the subtitle at
// 30 s on screen at once; Ctrl+Down pressed while mpv has the focus seeks mpv back to the
// previous subtitle; mpv dying leaves the show running on our own clock.
#include "Xdotool.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

const QColor FilmColor(30, 110, 60);
const QString Program = QStringLiteral(QC_BINARY_DIR "/quillcast-lite");
const QString MprisPlugin = QStringLiteral("/usr/lib/mpv-mpris/mpris.so");
const QString MpvService = QStringLiteral("org.mpris.MediaPlayer2.mpv");
const QString MprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString PlayerIface = QStringLiteral("org.mpris.MediaPlayer2.Player");

const char Subtitles[] = "1\r\n00:00:05,000 --> 00:00:08,000\r\nFive\r\n\r\n"
                         "2\r\n00:00:10,000 --> 00:00:14,000\r\nTen\r\n\r\n"
                         "3\r\n00:00:29,900 --> 00:00:34,000\r\nThirty\r\n\r\n"
                         "4\r\n00:00:50,000 --> 00:00:55,000\r\nFifty\r\n\r\n";

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// White lettering in the subtitle band at the bottom, right of the remote control.
bool letteringInBand(const QImage &image)
{
    for (int y = image.height() - 222; y < image.height(); ++y)
        for (int x = 200; x < image.width() - 200; ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

class TestFollowMpv : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void followsMpv();

private:
    void stop(QProcess &process);
    QVariant mpvProperty(const QString &name);
    void mpvCall(const QString &method, const QVariantList &arguments = {});
    // The subtitle window's caption line, once a show runs: "... Subtitle: #n  Time: h:mm:ss >".
    QString captionLine() const
    {
        const QString id = findWindow(QStringLiteral("< Speed: "));
        return id.isEmpty() ? QString() : xdotool({QStringLiteral("getwindowname"), id});
    }
    QString captionTime() const
    {
        static const QRegularExpression time(QStringLiteral("Time: ([0-9:]+) >"));
        return time.match(captionLine()).captured(1);
    }

    QWidget film;
    QProcess mpv;
    QProcess program;
    QTemporaryDir installDir;
    QTemporaryDir runtimeDir;
};

void TestFollowMpv::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    QVERIFY2(QFileInfo(Program).isExecutable(), "build the program first (target quillcast-lite)");
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run under dbus-run-session");
    for (const char *tool : {"mpv", "ffmpeg", "xdotool"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
    QVERIFY2(QFileInfo::exists(MprisPlugin), "mpv-mpris is missing");
    QVERIFY(installDir.isValid() && runtimeDir.isValid());

    // The film: a minute of test picture, no sound.
    const QString video = installDir.filePath(QStringLiteral("film.mp4"));
    QCOMPARE(QProcess::execute(QStringLiteral("ffmpeg"),
                               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                                QStringLiteral("lavfi"), QStringLiteral("-i"),
                                QStringLiteral("testsrc2=size=320x240:rate=25"), QStringLiteral("-t"), QStringLiteral("60"),
                                QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), video}),
             0);

    // Behind everything, one plain colour, so that lettering in the subtitle band is ours.
    QPalette pal = film.palette();
    pal.setColor(QPalette::Window, FilmColor);
    film.setPalette(pal);
    film.setAutoFillBackground(true);
    film.setWindowFlag(Qt::FramelessWindowHint);
    film.setWindowTitle(QStringLiteral("backdrop"));
    film.setGeometry(QGuiApplication::primaryScreen()->geometry());
    film.show();
    QVERIFY(QTest::qWaitForWindowExposed(&film));

    // mpv in the upper part of the screen, paused on its first frame, staying open at the end.
    mpv.setProgram(QStringLiteral("mpv"));
    mpv.setArguments({QStringLiteral("--no-config"), QStringLiteral("--vo=x11"), QStringLiteral("--ao=null"),
                      QStringLiteral("--no-terminal"), QStringLiteral("--pause"), QStringLiteral("--keep-open=yes"), QStringLiteral("--no-border"),
                      QStringLiteral("--geometry=640x360+0+0"), QStringLiteral("--title=film in mpv"),
                      QStringLiteral("--script=") + MprisPlugin, video});
    mpv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mpv.setStandardOutputFile(QProcess::nullDevice());
    mpv.start();
    QVERIFY(mpv.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(MpvService), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!findWindow(QStringLiteral("^film in mpv$")).isEmpty(), 20000);

    // The program, from a copy of its folder whose settings choose mpv.
    const QString copy = installDir.filePath(QStringLiteral("quillcast-lite"));
    QVERIFY(QFile::copy(Program, copy));
    QVERIFY(QFile::setPermissions(copy, QFile::permissions(Program)));
    QFile srt(installDir.filePath(QStringLiteral("film.srt")));
    QVERIFY(srt.open(QIODevice::WriteOnly));
    srt.write(Subtitles);
    srt.close();
    QFile ini(installDir.filePath(QStringLiteral("QuillcastLite.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Follow]\nPlayer=mpv\nIdentity=mpv\n");
    ini.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    program.setProcessEnvironment(environment);
    program.setProgram(copy);
    program.setArguments({srt.fileName(), QStringLiteral("/play")});
    program.setWorkingDirectory(installDir.path());
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start();
    QVERIFY(program.waitForStarted());
}

void TestFollowMpv::stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}

void TestFollowMpv::cleanupTestCase()
{
    stop(program);
    stop(mpv);
}

QVariant TestFollowMpv::mpvProperty(const QString &name)
{
    QDBusInterface props(MpvService, MprisPath, QStringLiteral("org.freedesktop.DBus.Properties"));
    const QDBusReply<QVariant> reply = props.call(QStringLiteral("Get"), PlayerIface, name);
    return reply.isValid() ? reply.value() : QVariant();
}

void TestFollowMpv::mpvCall(const QString &method, const QVariantList &arguments)
{
    QDBusInterface player(MpvService, MprisPath, PlayerIface);
    const QDBusMessage reply = player.callWithArgumentList(QDBus::Block, method, arguments);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
}

void TestFollowMpv::followsMpv()
{
    // The show starts by itself ("/play") and follows mpv, which stands at its first frame.
    QTRY_VERIFY_WITH_TIMEOUT(!captionLine().isEmpty(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(captionTime(), QStringLiteral("0:00:00"), 5000);
    QTest::qWait(1500);
    QCOMPARE(captionTime(), QStringLiteral("0:00:00"));

    // Play through MPRIS: our clock runs with mpv.
    mpvCall(QStringLiteral("Play"));
    QTRY_COMPARE_WITH_TIMEOUT(captionTime(), QStringLiteral("0:00:01"), 5000);

    // Pause through MPRIS, as a media key would: our clock stops with mpv.
    mpvCall(QStringLiteral("Pause"));
    QTRY_COMPARE_WITH_TIMEOUT(mpvProperty(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"), 5000);
    QTest::qWait(300);
    const QString stopped = captionTime();
    QTest::qWait(2500);
    QCOMPARE(captionTime(), stopped);
    QVERIFY(!letteringInBand(grabScreen()));

    // Play again, then seek mpv to 30 s: the subtitle at 30 s is on screen at once.
    mpvCall(QStringLiteral("Play"));
    QTRY_COMPARE_WITH_TIMEOUT(mpvProperty(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"), 5000);
    QVERIFY(!letteringInBand(grabScreen()));
    const QString track = mpvProperty(QStringLiteral("Metadata")).isValid() ? QStringLiteral("/0") : QString();
    QElapsedTimer sinceSeek;
    sinceSeek.start();
    mpvCall(QStringLiteral("SetPosition"),
            {QVariant::fromValue(QDBusObjectPath(track.isEmpty() ? QStringLiteral("/0") : track)),
             QVariant::fromValue(qlonglong(30'000'000))});
    while (!letteringInBand(grabScreen()) && sinceSeek.elapsed() < 5000)
        QTest::qWait(1);
    const qint64 shownAfter = sinceSeek.elapsed();
    qInfo("subtitle at 30 s on screen %lld ms after the seek", shownAfter);
    // 200 ms is the goal on an idle machine; the bound leaves room for a loaded one.
    QVERIFY2(shownAfter < 1000, qPrintable(QString::number(shownAfter)));
    QTRY_VERIFY_WITH_TIMEOUT(captionLine().contains(QLatin1String("Subtitle: #3 ")), 2000);

    // Ctrl+Down with mpv in front: mpv goes back to the previous subtitle (10 s + 432 ms).
    const QString mpvWindow = findWindow(QStringLiteral("^film in mpv$"));
    QVERIFY(!mpvWindow.isEmpty());
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), mpvWindow});
    QTRY_COMPARE_WITH_TIMEOUT(xdotool({QStringLiteral("getactivewindow")}), mpvWindow, 5000);
    // Right after the activation the synthetic key now and then reaches no client at all (about
    // one run in three on a loaded Xvfb with openbox, also before this program changed); a key
    // that our grab never sees is pressed once more. A grab that is really missing still fails.
    auto wentBack = [&](int ms) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms) {
            if (mpvProperty(QStringLiteral("Position")).toLongLong() < 20'000'000)
                return true;
            QTest::qWait(50);
        }
        return false;
    };
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+Down")});
    if (!wentBack(2000)) {
        qInfo("Ctrl+Down pressed again");
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+Down")});
    }
    QVERIFY(wentBack(5000));
    const qlonglong back = mpvProperty(QStringLiteral("Position")).toLongLong();
    QVERIFY2(back >= 10'400'000 && back < 13'000'000, qPrintable(QString::number(back)));
    QTRY_VERIFY_WITH_TIMEOUT(captionLine().contains(QLatin1String("Subtitle: #2 ")), 3000);
    QVERIFY(letteringInBand(grabScreen()));

    // mpv dies while playing: the show goes on, on our own clock, from where it was.
    mpv.kill();
    mpv.waitForFinished(5000);
    QTest::qWait(500);
    const QString atQuit = captionTime();
    QTRY_VERIFY_WITH_TIMEOUT(captionTime() != atQuit, 5000);
    QCOMPARE(program.state(), QProcess::Running);
}

QTEST_MAIN(TestFollowMpv)
#include "tst_follow_mpv_bus.moc"
