// The program's three menus as a user opens them, on a real X server with a window manager: the
// main menu bar with "File" pushed and its "Subtitle file" submenu open, the subtitle window's
// popup menu and the remote control's popup menu during a show. Each open menu shows the flat
// look: the gutter strip, the lighter text area and the selected item's box; with
// QC_SCREENSHOT_DIR set the pictures are kept for the documentation.
#include "Xdotool.h"

#include "MenuMetrics.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPalette>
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

void moveTo(const QPoint &p)
{
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

// Moves in a few steps, as a hand does: an open menu follows the pointer only once it has moved.
void glideTo(const QPoint &from, const QPoint &to)
{
    for (int step = 1; step <= 4; ++step) {
        moveTo(from + (to - from) * step / 4);
        QTest::qWait(60);
    }
}

void clickAt(const QPoint &p, int button = 1)
{
    moveTo(p);
    QTest::qWait(100);
    xdotool({QStringLiteral("click"), QString::number(button)});
}

// A window's place on the screen, without the window manager's frame.
QRect geometryOf(const QString &id)
{
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    p.waitForFinished(10000);
    const QString info = QString::fromLocal8Bit(p.readAllStandardOutput());
    const auto value = [&](const char *key) {
        return info.section(QLatin1String(key), 1).section(u'\n', 0, 0).trimmed().toInt();
    };
    return {value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:")};
}

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of exactly this colour in the area.
int countColor(const QImage &image, const QRect &area, const QColor &color)
{
    int n = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += image.pixel(x, y) == color.rgb();
    return n;
}

QString screenshotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("QC_SCREENSHOT_DIR");
    return dir.isEmpty() ? QString() : QDir(dir).filePath(name);
}

} // namespace

class TestMenuScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void threeMenus();

private:
    // Waits until the area shows an open flat menu (gutter, text area and a selected box), then
    // keeps the picture of the area.
    void expectMenu(const QRect &area, const QString &name);

    QWidget film;
    QProcess program;
    QTemporaryDir installDir;
    QTemporaryDir runtimeDir;
    QColor gutter, textArea, selected;
};

void TestMenuScreens::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    QVERIFY2(QFileInfo(Program).isExecutable(), "build the program first (target quillcast-lite)");
    QVERIFY2(!xdotool({QStringLiteral("version")}).isEmpty(), "xdotool is missing");

    // The program runs with the same style and palette as this test, so the colours agree.
    const QPalette palette = QApplication::palette();
    gutter = Lighten(palette.color(QPalette::Active, QPalette::Button), 20);
    textArea = Lighten(palette.color(QPalette::Active, QPalette::Button), 80);
    selected = Lighten(palette.color(QPalette::Active, QPalette::Highlight), 70);

    QPalette pal = film.palette();
    pal.setColor(QPalette::Window, FilmColor);
    film.setPalette(pal);
    film.setAutoFillBackground(true);
    film.setWindowFlag(Qt::FramelessWindowHint);
    film.setWindowTitle(QStringLiteral("film"));
    // A window behind the menus, clear of the band at the bottom of the screen.
    film.setGeometry(QGuiApplication::primaryScreen()->geometry().adjusted(0, 0, 0, -260));
    film.show();
    QVERIFY(QTest::qWaitForWindowExposed(&film));

    QVERIFY(installDir.isValid() && runtimeDir.isValid());
    const QString copy = installDir.filePath(QStringLiteral("quillcast-lite"));
    QVERIFY(QFile::copy(Program, copy));
    QVERIFY(QFile::setPermissions(copy, QFile::permissions(Program)));
    QVERIFY(QFile::copy(Sample, installDir.filePath(QStringLiteral("test.srt"))));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    program.setProcessEnvironment(environment);
    program.setProgram(copy);
    program.setWorkingDirectory(installDir.path());
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start();
    QVERIFY(program.waitForStarted());
}

void TestMenuScreens::cleanupTestCase()
{
    if (program.state() != QProcess::NotRunning) {
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
    }
}

void TestMenuScreens::expectMenu(const QRect &area, const QString &name)
{
    QImage shot;
    const auto looksOpen = [&] {
        shot = grabScreen();
        return countColor(shot, area, gutter) > 200 && countColor(shot, area, textArea) > 1000
            && countColor(shot, area, selected) > 100;
    };
    const bool open = QTest::qWaitFor(looksOpen, 5000);
    if (const QString path = screenshotPath(name); !path.isEmpty())
        QVERIFY(shot.copy(area & shot.rect()).save(path));
    QVERIFY2(open,
             qPrintable(QStringLiteral("%1: gutter %2, text area %3, selected %4")
                            .arg(name)
                            .arg(countColor(shot, area, gutter))
                            .arg(countColor(shot, area, textArea))
                            .arg(countColor(shot, area, selected))));
}

void TestMenuScreens::threeMenus()
{
    // The first start opens the sample test.srt beside the program.
    const QString main = waitForWindow(QStringLiteral("^Quillcast Lite$"), 15000);
    QVERIFY2(!main.isEmpty(), "the main window did not appear");
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    QRect window = geometryOf(main);
    const int menuHeight = window.height() - 387; // the client area below the menu bar is 387 high
    QVERIFY(menuHeight > 0);
    // The start-up wait keeps the window disabled for a second; then the bar answers.
    QTest::qWait(1500);

    // Main menu: "File" pushed, the mouse on "Subtitle file", whose submenu opens beside it.
    clickAt(window.topLeft() + QPoint(15, menuHeight / 2));
    QTest::qWait(300);
    glideTo(window.topLeft() + QPoint(15, menuHeight / 2), window.topLeft() + QPoint(40, menuHeight + 12));
    QTest::qWait(800);
    expectMenu(QRect(window.left() - 4, window.top() - 4, 480, 300), QStringLiteral("menu-main.png"));
    key(QStringLiteral("Escape"));
    key(QStringLiteral("Escape"));
    QTest::qWait(300);

    // A show with a coloured background (Ctrl+T), so that the band takes clicks everywhere; the
    // subtitle window's menu with the right button on the band.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    clickAt(window.topLeft() + QPoint(300, menuHeight + 370)); // an empty place: the bar lets go
    key(QStringLiteral("ctrl+t"));
    QTest::qWait(200);
    key(QStringLiteral("shift+g"));
    QVERIFY(!waitForWindow(QStringLiteral("< Speed: "), 5000).isEmpty());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint onBand(900, screen.height() - 150);
    clickAt(onBand, 3);
    QTest::qWait(300);
    glideTo(onBand, onBand + QPoint(40, -40));
    expectMenu(QRect(onBand - QPoint(8, 400), QSize(460, 410)) & screen, QStringLiteral("menu-subtitle-window.png"));
    key(QStringLiteral("Escape"));
    QTest::qWait(300);

    // The remote control's menu, opened on its information box.
    moveTo(onBand);
    const QString remote = waitForWindow(QStringLiteral("^Remote control$"), 5000);
    QVERIFY(!remote.isEmpty());
    const QRect remoteRect = geometryOf(remote);
    const QPoint onInfo(remoteRect.left() + 30, remoteRect.bottom() - 15);
    clickAt(onInfo, 3);
    QTest::qWait(300);
    glideTo(onInfo, onInfo + QPoint(40, -40));
    expectMenu(QRect(remoteRect.left() - 8, remoteRect.top() - 260, 480, 440) & screen,
               QStringLiteral("menu-remote-control.png"));
    key(QStringLiteral("Escape"));
    QTest::qWait(300);

    key(QStringLiteral("ctrl+c"));
    QTRY_VERIFY_WITH_TIMEOUT(!findWindow(QStringLiteral("^Quillcast Lite$")).isEmpty(), 5000);
}

QTEST_MAIN(TestMenuScreens)
#include "tst_menu_screens.moc"
