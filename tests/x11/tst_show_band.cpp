// The band over a real film: a focused full-screen video player started by the test, the show's
// windows driven by real clicks, drags, hovers and hot keys (XTest), and screenshots of the screen.
#include "../widgets/tst_showwindows_doubles.h"

#include "BandFrame.h"
#include "ColorKeyShaper.h"
#include "RemoteControlFrame.h"
#include "RemoteControlWindow.h"
#include "RemoteHints.h"
#include "ShowPlacement.h"
#include "SpeedButton.h"
#include "SubtitleViewFrame.h"

#include "RealPlayer.h"
#include "X11TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <functional>
#include <QFileInfo>
#include <QScopeGuard>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

constexpr int ScreenshotTimeout = 20000; // ms; each try runs the screenshot tool once
const QRect ScreenRect(0, 0, 1280, 800);

bool Near(QRgb a, QRgb b, int tolerance = 8)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Counts the presses that reach a window or any of its children.
class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        presses += event->type() == QEvent::MouseButtonPress;
        return false;
    }
};

} // namespace

class TestShowBand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void colouredBandWithBordersStaysOverThePlayer();
    void bordersKeepTheRectangle_data();
    void bordersKeepTheRectangle();
    void doubleClickTogglesBorders_data();
    void doubleClickTogglesBorders();
    void captionMovesEdgesResizeCloseBoxCloses();
    void seeThroughBandShowsItsBordersOverTheFilm();
    void subtitleEndInSeeThroughBandOnlyEmptiesTheShape();
    void remoteHintOnHover();
    void compositorShowsOnlyTheLettering_data();
    void compositorShowsOnlyTheLettering();

private:
    void moveMouse(const QPoint &global);
    void press(const QPoint &global);
    void release();
    void click(const QPoint &global);
    void doubleClick(const QPoint &global);
    void tapCtrl(KeySym key);
    QImage Screenshot();
    // Takes screenshots until one satisfies `shows` or the time is up; the last one in `screen`.
    bool ScreenShows(const std::function<bool(const QImage &)> &shows, QImage &screen);
    void SaveScreenshot(const QImage &screen, const QString &name);
    // The window's rectangle as the X server has it, in root coordinates.
    QRect ServerGeometry(const QWidget *window) const;
    bool FilmAt(const QImage &screen, const QPoint &p) const { return Near(screen.pixel(p), m_film); }

    Display *m_input = nullptr;
    QTemporaryDir m_scratch;
    std::unique_ptr<RealPlayer> m_player;
    std::unique_ptr<ShowRig> m_rig;
    QRgb m_film = RealPlayer::Colour; // as the screen shows it
};

void TestShowBand::initTestCase()
{
    m_input = XOpenDisplay(nullptr);
    QVERIFY(m_input);
    int event = 0, error = 0, major = 0, minor = 0;
    QVERIFY(XTestQueryExtension(m_input, &event, &error, &major, &minor));
    QVERIFY(Platform::instance().isX11());
    QVERIFY2(WaitForWindowManager(m_input), "no window manager on this display");
    QCOMPARE(QRect(0, 0, DisplayWidth(m_input, 0), DisplayHeight(m_input, 0)), ScreenRect);
}

void TestShowBand::cleanupTestCase()
{
    if (m_input)
        XCloseDisplay(m_input);
}

void TestShowBand::init()
{
    moveMouse(QPoint(640, 100));
    m_player = std::make_unique<RealPlayer>(m_input);
    QVERIFY2(m_player->start(ScreenRect.width(), ScreenRect.height()), "the video player did not come up focused");
    // The film's colour as the screen shows it, once the player fills the screen.
    QImage screen;
    QVERIFY(ScreenShows([](const QImage &s) {
        return Near(s.pixel(640, 400), RealPlayer::Colour, 12) && Near(s.pixel(5, 795), RealPlayer::Colour, 12);
    }, screen));
    m_film = screen.pixel(640, 400);
    m_rig = std::make_unique<ShowRig>(Platform::instance());
}

void TestShowBand::cleanup()
{
    m_rig.reset();
    m_player.reset();
    Platform::instance().unregisterAllHotKeys();
}

void TestShowBand::moveMouse(const QPoint &global)
{
    XTestFakeMotionEvent(m_input, -1, global.x(), global.y(), 0);
    XSync(m_input, False);
}

void TestShowBand::press(const QPoint &global)
{
    moveMouse(global);
    XTestFakeButtonEvent(m_input, 1, True, 0);
    XSync(m_input, False);
}

void TestShowBand::release()
{
    XTestFakeButtonEvent(m_input, 1, False, 0);
    XSync(m_input, False);
}

void TestShowBand::click(const QPoint &global)
{
    press(global);
    release();
}

void TestShowBand::doubleClick(const QPoint &global)
{
    moveMouse(global);
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(m_input, 1, True, 0);
        XTestFakeButtonEvent(m_input, 1, False, 0);
    }
    XSync(m_input, False);
}

void TestShowBand::tapCtrl(KeySym key)
{
    ::TapCtrl(m_input, key);
}

QImage TestShowBand::Screenshot()
{
    return RootScreenshot(m_scratch.filePath(QStringLiteral("root.png")));
}

bool TestShowBand::ScreenShows(const std::function<bool(const QImage &)> &shows, QImage &screen)
{
    QElapsedTimer clock;
    clock.start();
    do {
        screen = Screenshot();
        if (!screen.isNull() && shows(screen))
            return true;
        QTest::qWait(100);
    } while (clock.elapsed() < ScreenshotTimeout);
    return false;
}

void TestShowBand::SaveScreenshot(const QImage &screen, const QString &name)
{
    const QString dir = QStringLiteral(QC_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    QVERIFY(screen.save(dir + u'/' + name));
}

QRect TestShowBand::ServerGeometry(const QWidget *window) const
{
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    // The native window as it is now (a widget's own id can lag behind a re-created window).
    const Window id = window->windowHandle() ? Window(window->windowHandle()->winId()) : 0;
    if (!id || !XGetGeometry(m_input, id, &root, &x, &y, &width, &height, &border, &depth))
        return QRect();
    XTranslateCoordinates(m_input, id, root, 0, 0, &x, &y, &child);
    return QRect(x, y, int(width), int(height));
}

// Without "Transparent background" the band keeps its borders and shows the chosen colour. It is
// the band that the user places and sizes, and it must not vanish behind the film for that.
void TestShowBand::colouredBandWithBordersStaysOverThePlayer()
{
    ShowSession &show = *m_rig->session;
    TForm1 *form = show.Form1();
    m_rig->host.blend = false;
    m_rig->Go(1);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(form->HasBorders());
    QTRY_COMPARE(ServerGeometry(form), QRect(0, 800 - 222, 1280, 222));
    QTRY_COMPARE(show.LabelSubt()->TextCaption(), QStringList{QStringLiteral("First subtitle")});
    QTRY_VERIFY(!show.FormRC1()->isVisible()); // the mouse is elsewhere
    QTRY_COMPARE(Platform::instance().topWindow(), form->winId());
    QVERIFY(m_player->isActive());

    const QRgb panel = m_rig->host.panelColor.rgb();
    const QPoint inside(1200, 700), caption(300, 800 - 222 + BandFrame::EdgeWidth + BandFrame::CaptionHeight / 2);
    auto bandShows = [&](const QImage &screen) {
        return !screen.isNull() && Near(screen.pixel(inside), panel, 2) && !FilmAt(screen, caption)
            && !Near(screen.pixel(caption), panel, 2) && FilmAt(screen, QPoint(640, 300))
            && FilmAt(screen, QPoint(640, 800 - 222 - 2));
    };
    QImage screen;
    QVERIFY(ScreenShows(bandShows, screen));
    SaveScreenshot(screen, QStringLiteral("band-with-borders-over-player.png"));

    // A click into the player focuses and raises it; the next tick puts the band back on top,
    // and the player keeps the focus.
    m_player->activate();
    QTRY_COMPARE(Platform::instance().topWindow(), form->winId());
    QVERIFY(ScreenShows(bandShows, screen));
    QVERIFY(m_player->isActive());
}

void TestShowBand::bordersKeepTheRectangle_data()
{
    QTest::addColumn<bool>("bottom");
    QTest::newRow("bottom") << true;
    QTest::newRow("top") << false;
}

// The borders come and go inside the band: its outer rectangle, on the monitor's edge, stays.
void TestShowBand::bordersKeepTheRectangle()
{
    QFETCH(bool, bottom);
    ShowSession &show = *m_rig->session;
    TForm1 *form = show.Form1();
    m_rig->host.blend = false;
    ShowStart start = m_rig->Start(1);
    start.Bottom = bottom;
    show.Go(start);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QRect band = SubtitleWindowBounds(ScreenRect, bottom);
    QTRY_COMPARE(ServerGeometry(form), band);
    const QRect textWithBorders = form->FrameView->geometry();

    for (const bool borders : {false, true}) {
        tapCtrl(XK_b);
        QTRY_COMPARE(form->HasBorders(), borders);
        QVERIFY(form->isVisible());
        // Give a wrong size every chance to arrive from the server before comparing.
        QTest::qWait(300);
        QCOMPARE(ServerGeometry(form), band);
        QCOMPARE(form->geometry(), band);
        QCOMPARE(form->FrameView->geometry() == textWithBorders, borders);
        QCOMPARE(show.FormRC1()->pos(), RemotePlace(band, bottom));
    }
    QVERIFY(m_player->isActive());
}

void TestShowBand::doubleClickTogglesBorders_data()
{
    QTest::addColumn<bool>("onRemote");
    QTest::newRow("band") << false;
    QTest::newRow("remote") << true;
}

// A double click toggles the borders also while they are shown: the first press of it does not
// start a move that would swallow the second.
void TestShowBand::doubleClickTogglesBorders()
{
    QFETCH(bool, onRemote);
    ShowSession &show = *m_rig->session;
    TForm1 *form = show.Form1();
    m_rig->host.blend = false;
    m_rig->Go(1);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QRect band(0, 800 - 222, 1280, 222);
    QTRY_COMPARE(ServerGeometry(form), band);
    TFrameRC *remote = show.FormRC1()->FrameRC;
    const QPoint target = onRemote ? QPoint(25 + 50, 800 - 180 + 150) // the information box
                                   : QPoint(900, 720);                  // the text area
    moveMouse(target);
    if (onRemote) {
        QTRY_VERIFY(show.FormRC1()->isVisible());
        QCOMPARE(QApplication::widgetAt(target), static_cast<QWidget *>(remote->PaintInfo));
    }
    QVERIFY(form->HasBorders());
    for (const bool borders : {false, true}) {
        doubleClick(target);
        QTRY_COMPARE(form->HasBorders(), borders);
        QTest::qWait(200);
        QCOMPARE(form->HasBorders(), borders); // one toggle per double click
        QCOMPARE(ServerGeometry(form), band);
        QCOMPARE(remote->SpeedButtonBorders->text(), borders ? HideBordersCaption : ShowBordersCaption);
    }
    QVERIFY(m_player->isActive());
}

// A see-through show starts without borders; shown with a double click on the lettering, they
// are drawn over the film around a band that stays see-through, and a double click on the
// caption bar takes them away again.
void TestShowBand::seeThroughBandShowsItsBordersOverTheFilm()
{
    ShowSession &show = *m_rig->session;
    TForm1 *form = show.Form1();
    m_rig->Go(1);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(!form->HasBorders());
    const QRect band(0, 800 - 222, 1280, 222);
    QTRY_COMPARE(ServerGeometry(form), band);
    QTRY_COMPARE(show.LabelSubt()->TextCaption(), QStringList{QStringLiteral("First subtitle")});
    ColorKeyShaper *shaper = ColorKeyShaper::of(form);
    QTRY_VERIFY(!shaper->visibleRegion().isEmpty());
    const QRect lettering = shaper->visibleRegion().boundingRect().translated(band.topLeft());

    // The caption bar right of its text, and the bottom edge, as the frame paints them.
    const QPoint caption(1000, band.top() + BandFrame::EdgeWidth + BandFrame::CaptionHeight / 2);
    const QPoint edge(640, band.bottom() - 1), inside(1200, 700), above(640, band.top() - 3);
    QImage frame(band.size(), QImage::Format_RGB32);
    {
        QPainter painter(&frame);
        BandFrame::Paint(painter, band.size(), form->windowTitle(), form->palette(), form->font());
    }
    auto frameAt = [&](const QImage &screen, const QPoint &p) {
        return Near(screen.pixel(p), frame.pixel(p - band.topLeft()), 4);
    };
    QVERIFY(!Near(frame.pixel(caption - band.topLeft()), m_film) && !Near(frame.pixel(edge - band.topLeft()), m_film));
    auto framed = [&](const QImage &screen) {
        return !screen.isNull() && frameAt(screen, caption) && frameAt(screen, edge) && FilmAt(screen, inside)
            && FilmAt(screen, above) && !FilmAt(screen, lettering.center());
    };
    auto bare = [&](const QImage &screen) {
        return !screen.isNull() && FilmAt(screen, caption) && FilmAt(screen, edge) && FilmAt(screen, inside)
            && FilmAt(screen, above);
    };
    QImage screen;
    QVERIFY(ScreenShows(bare, screen));

    doubleClick(lettering.center());
    QTRY_VERIFY(form->HasBorders());
    QVERIFY(ScreenShows(framed, screen));
    SaveScreenshot(screen, QStringLiteral("see-through-band-with-borders.png"));
    QCOMPARE(ServerGeometry(form), band);
    QVERIFY(m_player->isActive());

    doubleClick(caption);
    QTRY_VERIFY(!form->HasBorders());
    QVERIFY(ScreenShows(bare, screen));
    QCOMPARE(ServerGeometry(form), band);
}

// In a see-through band a subtitle's end needs no paint: the shape alone takes the words off the
// film, and the next subtitle's paint clears the old words unseen.
void TestShowBand::subtitleEndInSeeThroughBandOnlyEmptiesTheShape()
{
    ShowSession &show = *m_rig->session;
    TForm1 *form = show.Form1();
    RSubtitleLabel2 *label = show.LabelSubt();
    m_rig->Go(1); // the clock stands 432 ms into "First subtitle" (1.0 s to 2.0 s)
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QRect band(0, 800 - 222, 1280, 222);
    QTRY_COMPARE(ServerGeometry(form), band);
    QTRY_COMPARE(label->TextCaption(), QStringList{QStringLiteral("First subtitle")});
    ColorKeyShaper *shaper = ColorKeyShaper::of(form);
    QTRY_VERIFY(!shaper->visibleRegion().isEmpty());
    const QRegion first = shaper->visibleRegion();
    const QPoint firstInk = first.begin()->center() + band.topLeft();
    QImage screen;
    QVERIFY(ScreenShows([&](const QImage &s) { return !s.isNull() && !FilmAt(s, firstInk); }, screen));

    const int paints = label->Work().paints;
    QCOMPARE(m_rig->TickAfter(600), QString());
    QCOMPARE(label->Work().paints, paints);
    QVERIFY(shaper->visibleRegion().isEmpty());
    QVERIFY(ScreenShows([&](const QImage &s) { return !s.isNull() && FilmAt(s, firstInk); }, screen));

    QCOMPARE(m_rig->TickAfter(600), QStringLiteral("<i>Second</i> subtitle"));
    QCOMPARE(label->Work().paints, paints + 1);
    QTRY_VERIFY(!shaper->visibleRegion().isEmpty());
    const QRegion second = shaper->visibleRegion();
    // The first words where the second ones have no ink: gone from the screen.
    const QRegion oldOnly = first - second;
    QVERIFY(!oldOnly.isEmpty());
    QList<QPoint> oldPlaces;
    for (const QRect &r : oldOnly)
        oldPlaces << r.topLeft() + band.topLeft();
    const QPoint secondInk = second.begin()->center() + band.topLeft();
    QVERIFY(ScreenShows([&](const QImage &s) {
        if (s.isNull() || FilmAt(s, secondInk))
            return false;
        for (const QPoint &p : oldPlaces)
            if (!FilmAt(s, p))
                return false;
        return true;
    }, screen));
}

// The caption bar moves the band, the edges resize it, the close box ends the show.
void TestShowBand::captionMovesEdgesResizeCloseBoxCloses()
{
    ShowSession &show = *m_rig->session;
    TForm1 *form = show.Form1();
    m_rig->host.blend = false;
    m_rig->Go(1);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QRect band(0, 800 - 222, 1280, 222);
    QTRY_COMPARE(ServerGeometry(form), band);

    const QPoint grip(400, band.top() + BandFrame::EdgeWidth + 5);
    moveMouse(grip);
    QTRY_COMPARE(form->cursor().shape(), Qt::ArrowCursor);
    press(grip);
    moveMouse(grip + QPoint(-40, -30));
    moveMouse(grip + QPoint(-100, -150));
    release();
    band.translate(-100, -150);
    QTRY_COMPARE(ServerGeometry(form), band);
    QTRY_COMPARE(show.FormRC1()->pos(), RemotePlace(band, true));

    // The right edge: the cursor says so, and a drag makes the band narrower.
    const QPoint edge(band.right() - 1, band.center().y());
    moveMouse(edge + QPoint(-20, 0));
    moveMouse(edge);
    QTRY_COMPARE(form->cursor().shape(), Qt::SizeHorCursor);
    press(edge);
    moveMouse(edge + QPoint(-100, 0));
    moveMouse(edge + QPoint(-300, 0));
    release();
    band.setRight(band.right() - 300);
    QTRY_COMPARE(ServerGeometry(form), band);
    // The top edge: taller, the bottom edge stays.
    const QPoint top(band.center().x(), band.top() + 1);
    press(top);
    moveMouse(top + QPoint(0, -60));
    release();
    band.setTop(band.top() - 60);
    QTRY_COMPARE(ServerGeometry(form), band);
    QVERIFY(m_player->isActive());

    const QPoint closeBox = BandFrame::CloseBoxRect(band.size()).center() + band.topLeft();
    click(closeBox);
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(!show.FormRC1()->isVisible());
    QVERIFY(m_rig->host.mainVisible);
}

// The remote is never the active window, yet its hints appear on a real hover: beside it,
// 20 pixels above the cursor, for five seconds, and the film keeps the focus.
void TestShowBand::remoteHintOnHover()
{
    ShowSession &show = *m_rig->session;
    TFormRC1 *rc = show.FormRC1();
    m_rig->host.blend = false; // the hint stands over the coloured band, which must not cover it
    m_rig->Go(1);
    QVERIFY(QTest::qWaitForWindowExposed(show.Form1()));
    moveMouse(QPoint(640, 700));
    QTRY_VERIFY(rc->isVisible());
    QTRY_COMPARE(rc->pos(), QPoint(25, 800 - 180));
    TSpeedButton *jump = rc->FrameRC->SpeedButtonJump;
    const QPoint cursor = jump->mapToGlobal(QPoint(30, 8));
    moveMouse(cursor - QPoint(0, 12)); // over the pause button first
    moveMouse(cursor);
    const HintWindow *hint = rc->Hints->window();
    QTRY_VERIFY_WITH_TIMEOUT(hint->isVisible(), 10000);
    QElapsedTimer shown;
    shown.start();
    QCOMPARE(hint->text(), jump->toolTip());
    QCOMPARE(hint->pos(), QPoint(rc->frameGeometry().right() + 1 + 3, cursor.y() - 20));
    QTRY_COMPARE(ServerGeometry(hint).topLeft(), hint->pos());
    QVERIFY(QApplication::activeWindow() != rc);
    QVERIFY(m_player->isActive());
    // Seen on the screen, above the band and the film.
    const QRect area = ServerGeometry(hint);
    QImage screen;
    const QRgb hintColour = hint->palette().color(QPalette::ToolTipBase).rgb();
    QVERIFY(ScreenShows([&](const QImage &s) { return Near(s.pixel(area.center()), hintColour, 4); }, screen));
    SaveScreenshot(screen.copy(QRect(0, 800 - 260, 400, 260)), QStringLiteral("remote-hint.png"));
    QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), 15000);
    QVERIFY2(shown.elapsed() >= 4500, qPrintable(QString::number(shown.elapsed())));
    QVERIFY(m_player->isActive());
}

void TestShowBand::compositorShowsOnlyTheLettering_data()
{
    QTest::addColumn<QStringList>("compositor");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("xcompmgr -c") << QStringList{QStringLiteral("xcompmgr"), QStringLiteral("-c")};
    // Shadows on, with picom's own defaults (an empty configuration file, none of the user's).
    QTest::newRow("picom --shadow") << QStringList{QStringLiteral("picom"), QStringLiteral("--shadow"),
                                                   QStringLiteral("--config"), QStringLiteral("EMPTY")};
}

// A compositor that draws shadows would turn the whole band into a dark box over the film. With
// one running the band has per-pixel alpha and no shadow; without one the colour key stays.
void TestShowBand::compositorShowsOnlyTheLettering()
{
    QFETCH(QStringList, compositor);
    const bool composited = !compositor.isEmpty();
    const QString managerName = composited ? compositor.first() : QStringLiteral("none");
    const Atom cm = XInternAtom(m_input, "_NET_WM_CM_S0", False);
    QProcess manager;
    if (composited) {
        const QString empty = m_scratch.filePath(QStringLiteral("empty.conf"));
        QFile(empty).open(QIODevice::WriteOnly);
        compositor.replaceInStrings(QStringLiteral("EMPTY"), empty);
        manager.start(compositor.takeFirst(), compositor);
        QVERIFY(manager.waitForStarted(20000));
        QTRY_VERIFY_WITH_TIMEOUT(XGetSelectionOwner(m_input, cm) != None, 30000);
    }
    QCOMPARE(Platform::instance().compositorRunning(), composited);
    auto stopManager = qScopeGuard([&] {
        manager.terminate();
        manager.waitForFinished(10000);
    });

    ShowSession &show = *m_rig->session;
    TForm1 *form = show.Form1();
    PressCounter counter;
    form->installEventFilter(&counter);
    show.LabelSubt()->installEventFilter(&counter);
    m_rig->Go(0);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->Composited(), composited);
    XWindowAttributes attributes;
    QVERIFY(XGetWindowAttributes(m_input, Window(form->windowHandle()->winId()), &attributes));
    QCOMPARE(attributes.depth == 32, composited);
    m_rig->clock.AdvanceMs(700);
    QTRY_COMPARE(show.LabelSubt()->TextCaption(), QStringList{QStringLiteral("First subtitle")});
    QTRY_VERIFY(!show.FormRC1()->isVisible()); // the mouse is away from the band
    QVERIFY(m_player->isActive());

    // The lettering: where the shape (drawn or input) lets the band be hit.
    ColorKeyShaper *shaper = ColorKeyShaper::of(form);
    QTRY_VERIFY(!shaper->visibleRegion().isEmpty());
    const QRect lettering = shaper->visibleRegion().boundingRect().translated(form->geometry().topLeft());
    QVERIFY(lettering.bottom() > 700 && lettering.width() < 900);
    // Everywhere else the film shows unchanged: the band, the edges around it, above it.
    auto filmAroundTheLettering = [&](const QImage &screen, QString *where) {
        const QRect around = lettering.adjusted(-3, -3, 3, 3);
        for (int y = 800 - 222 - 40; y < 800; y += 2)
            for (int x = 0; x < 1280; x += 2)
                if (!around.contains(x, y) && !FilmAt(screen, QPoint(x, y))) {
                    *where = QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(screen.pixel(x, y), 8, 16);
                    return false;
                }
        return true;
    };
    QImage screen;
    QString where;
    auto lettered = [&](const QImage &s) {
        int n = 0;
        for (int y = lettering.top(); y <= lettering.bottom(); ++y)
            for (int x = lettering.left(); x <= lettering.right(); ++x)
                n += !FilmAt(s, QPoint(x, y));
        return n;
    };
    ScreenShows([&](const QImage &s) { return filmAroundTheLettering(s, &where) && lettered(s) > 500; }, screen);
    QVERIFY2(lettered(screen) > 500, qPrintable(QString::number(lettered(screen))));
    QVERIFY2(filmAroundTheLettering(screen, &where), qPrintable(where));
    SaveScreenshot(screen.copy(QRect(0, 800 - 260, 1280, 260)),
                   QStringLiteral("band-compositor-%1.png")
                       .arg(managerName));

    // Clicks beside the lettering go through to the film.
    click(QPoint(lettering.right() + 60, lettering.center().y()));
    click(QPoint(200, 700));
    QTest::qWait(300);
    QCOMPARE(counter.presses, 0);
    click(shaper->visibleRegion().begin()->center() + form->geometry().topLeft());
    QTRY_VERIFY(counter.presses > 0);
}

QTEST_MAIN(TestShowBand)
#include "tst_show_band.moc"
