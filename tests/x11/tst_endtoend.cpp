// The real program on a real X server with a window manager, driven from outside with xdotool
// (XTest) like a user: over a plain "film" window it opens the sample test.srt through its open
// dialog, starts from subtitle 2, changes the speed and steps with the hot keys, and ends the
// show; the main window comes back with the start field where the show got to.
#include "Xdotool.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

const QColor FilmColor(30, 110, 60);
const QString Program = QStringLiteral(QC_BINARY_DIR "/quillcast-lite");
const QString Sample = QStringLiteral(QC_BINARY_DIR "/test.srt");

// Polls for a window, letting the film repaint meanwhile.
QString waitForWindow(const QString &pattern, int ms)
{
    QString id;
    for (QDeadlineTimer deadline(ms); (id = findWindow(pattern)).isEmpty() && !deadline.hasExpired();)
        QTest::qWait(50);
    return id;
}

void key(const QString &combination)
{
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), combination});
}

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

bool isFilm(QRgb c)
{
    return qRed(c) == FilmColor.red() && qGreen(c) == FilmColor.green() && qBlue(c) == FilmColor.blue();
}

// Rows of the image that hold white lettering, looked for right of the remote control.
QList<int> letteringRows(const QImage &image)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 200; x < image.width() - 200; ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255)) {
                rows.append(y);
                break;
            }
    return rows;
}

// With QC_SCREENSHOT_DIR set, the test leaves pictures of what it saw for the documentation.
QString screenshotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("QC_SCREENSHOT_DIR");
    return dir.isEmpty() ? QString() : QDir(dir).filePath(name);
}

void screenshotOfWindow(const QString &id, const QString &name)
{
    const QString path = screenshotPath(name);
    if (!path.isEmpty())
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), id, QStringLiteral("-frame"), path});
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void openStartFromTwoAndComeBack();

private:
    QWidget film;
    QProcess program;
    // The program runs from a copy of its install folder, with a runtime folder of its own, so
    // that its settings file stays out of the build folder and no other running copy can take
    // the test's start as a hand-over.
    QTemporaryDir installDir;
    QTemporaryDir runtimeDir;
    QString sample;
    // The subtitle window's caption line, once a show runs.
    QString captionLine() const
    {
        const QString id = findWindow(QStringLiteral("< Speed: "));
        return id.isEmpty() ? QString() : xdotool({QStringLiteral("getwindowname"), id});
    }
};

void TestEndToEnd::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    QVERIFY2(QFileInfo(Program).isExecutable(), "build the program first (target quillcast-lite)");
    QVERIFY(QFileInfo::exists(Sample));
    QVERIFY2(!xdotool({QStringLiteral("version")}).isEmpty(), "xdotool is missing");

    // The film: one plain colour over the whole screen, behind everything the program shows.
    QPalette pal = film.palette();
    pal.setColor(QPalette::Window, FilmColor);
    film.setPalette(pal);
    film.setAutoFillBackground(true);
    film.setWindowFlag(Qt::FramelessWindowHint);
    film.setWindowTitle(QStringLiteral("film"));
    film.setGeometry(QGuiApplication::primaryScreen()->geometry());
    film.show();
    QVERIFY(QTest::qWaitForWindowExposed(&film));

    QVERIFY(installDir.isValid() && runtimeDir.isValid());
    const QString copy = installDir.filePath(QStringLiteral("quillcast-lite"));
    QVERIFY(QFile::copy(Program, copy));
    QVERIFY(QFile::setPermissions(copy, QFile::permissions(Program)));
    sample = installDir.filePath(QStringLiteral("test.srt"));
    QVERIFY(QFile::copy(Sample, sample));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    program.setProcessEnvironment(environment);
    program.setProgram(copy);
    program.setWorkingDirectory(installDir.path());
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start();
    QVERIFY(program.waitForStarted());
}

void TestEndToEnd::cleanupTestCase()
{
    if (program.state() != QProcess::NotRunning) {
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
    }
}

void TestEndToEnd::openStartFromTwoAndComeBack()
{
    QString main = waitForWindow(QStringLiteral("^Quillcast Lite$"), 15000);
    QVERIFY2(!main.isEmpty(), "the main window did not appear");
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});

    // Ctrl+O opens the file dialog once the start-up has enabled the window.
    QString dialog;
    for (int attempt = 0; attempt < 20 && dialog.isEmpty(); ++attempt) {
        key(QStringLiteral("ctrl+o"));
        dialog = waitForWindow(QStringLiteral("^Open subtitle file$"), 500);
    }
    QVERIFY2(!dialog.isEmpty(), "the open dialog did not appear");
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), sample});
    // The name box's completer may take the first Return.
    for (int attempt = 0; attempt < 3 && !findWindow(QStringLiteral("^Open subtitle file$")).isEmpty(); ++attempt) {
        key(QStringLiteral("Return"));
        QTest::qWait(300);
    }
    QTRY_VERIFY_WITH_TIMEOUT(findWindow(QStringLiteral("^Open subtitle file$")).isEmpty(), 5000);

    // The start field: a double click selects its number, then 2 is typed over it.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    const QString geometry = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), main});
    const int height = geometry.section(QStringLiteral("HEIGHT="), 1).section(u'\n', 0, 0).toInt();
    const int menuHeight = height - 387; // the client area below the menu is 387 pixels high
    QVERIFY(menuHeight > 0);
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), main, QStringLiteral("105"),
             QString::number(menuHeight + 8 + 220 + 18 + 10)});
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
             QStringLiteral("80"), QStringLiteral("1")});
    key(QStringLiteral("2"));
    xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("100")});
    QTest::qWait(200);
    screenshotOfWindow(main, QStringLiteral("main-window.png"));

    // Go (Shift+G): subtitle 2 is on screen within a tick. The mouse rests over the subtitle
    // band, where it keeps the remote control up.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("700")});
    key(QStringLiteral("shift+g"));
    QTRY_VERIFY_WITH_TIMEOUT(captionLine().contains(QLatin1String("Subtitle: #2 ")), 5000);
    QVERIFY(findWindow(QStringLiteral("^Quillcast Lite$")).isEmpty());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect band(0, screen.height() - 222, screen.width(), 222);
    QImage shot;
    QList<int> rows;
    QTRY_VERIFY_WITH_TIMEOUT((rows = letteringRows((shot = grabScreen()))).size() > 0, 3000);
    // Two lines of lettering, all of it in the band at the bottom of the monitor...
    QVERIFY2(rows.first() >= band.top(), qPrintable(QString::number(rows.first())));
    QVERIFY2(rows.last() - rows.first() > 40, "subtitle 2 has two lines");
    // ...and the film everywhere else, also through the keyed background of the band.
    for (const QPoint p : {QPoint(10, 10), QPoint(640, 300), QPoint(1270, band.top() + 5),
                           QPoint(1270, screen.height() - 2), QPoint(1100, band.top() + 100)})
        QVERIFY2(isFilm(shot.pixel(p)), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    if (const QString path = screenshotPath(QStringLiteral("show.png")); !path.isEmpty()) {
        QVERIFY(shot.save(path));
        const QString remote = waitForWindow(QStringLiteral("^Remote control$"), 3000);
        QVERIFY(!remote.isEmpty());
        const QString place = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), remote});
        const auto value = [&](const char *key) {
            return place.section(QLatin1String(key) + u'=', 1).section(u'\n', 0, 0).toInt();
        };
        const QRect around = QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT")).adjusted(-12, -12, 12, 12);
        QVERIFY(shot.copy(around).save(screenshotPath(QStringLiteral("remote-control.png"))));
    }

    // Ctrl+Q: faster by a tenth of a percent.
    key(QStringLiteral("ctrl+q"));
    QTRY_VERIFY_WITH_TIMEOUT(captionLine().contains(QLatin1String("Speed: 100.1%")), 3000);
    // Ctrl+Up twice: on to subtitle 4.
    key(QStringLiteral("ctrl+Up"));
    QTRY_VERIFY_WITH_TIMEOUT(captionLine().contains(QLatin1String("Subtitle: #3 ")), 3000);
    key(QStringLiteral("ctrl+Up"));
    QTRY_VERIFY_WITH_TIMEOUT(captionLine().contains(QLatin1String("Subtitle: #4 ")), 3000);

    // Ctrl+C ends the show; the main window comes back.
    key(QStringLiteral("ctrl+c"));
    QTRY_VERIFY_WITH_TIMEOUT(!findWindow(QStringLiteral("^Quillcast Lite$")).isEmpty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(captionLine().isEmpty(), 5000);
    QCOMPARE(program.state(), QProcess::Running);

    // Its start field holds the subtitle reached (3, the one before the current 4): a new Go
    // starts there, at the speed of the last show.
    main = findWindow(QStringLiteral("^Quillcast Lite$"));
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    key(QStringLiteral("shift+g"));
    QTRY_VERIFY_WITH_TIMEOUT(captionLine().contains(QLatin1String("Subtitle: #3 ")), 5000);
    QVERIFY(captionLine().contains(QLatin1String("Speed: 100.1%")));
    key(QStringLiteral("ctrl+c"));
    QTRY_VERIFY_WITH_TIMEOUT(!findWindow(QStringLiteral("^Quillcast Lite$")).isEmpty(), 5000);

    // Shift+E: the program ends.
    main = findWindow(QStringLiteral("^Quillcast Lite$"));
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    key(QStringLiteral("shift+e"));
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
