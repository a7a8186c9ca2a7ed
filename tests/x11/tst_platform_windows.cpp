// Windows on a real X server with openbox: overlays above a focused full-screen player without
// taking its focus, the colour-key shape read back from the server, panels, the foreground.
#include "ColorKeyShaper.h"
#include "X11TestSupport.h"
#include "Platform.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

namespace {

const QColor keyColor(255, 0, 255);

// A plain coloured window that counts the presses it gets and can start a move with them.
class Pane : public QWidget
{
public:
    explicit Pane(const QColor &color, Qt::WindowFlags flags = {}) : QWidget(nullptr, flags)
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, color);
        setPalette(p);
        setAutoFillBackground(true);
    }
    int presses = 0;
    Platform *mover = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        if (mover && event->button() == Qt::LeftButton)
            mover->startWindowMove(this, event->globalPosition().toPoint());
    }
};

class Patch : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::red); }
};

} // namespace

class TestPlatformWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void programInstanceIsX11();
    void overlayStaysAboveFocusedFullScreenPlayer();
    void clickOnOverlayLeavesFocusWithPlayer();
    void overlayMovesWithMouse();
    void framedOverlayIsManagedAndOnTop();
    void raiseTopmostKeepsOrdinaryWindowOnTop();
    void overlayStaysBelowAnotherProgramsOverrideRedirectWindow();
    void shapeExcludesKeyColour();
    void panelsHiddenAndShownAgain();
    void foregroundAndTopWindow();

private:
    Window topLevelOf(Window window) const;
    int stackIndex(Window window) const; // position among the root's children, bottom first
    Window inputFocus() const;
    QRgb screenPixel(int x, int y) const;
    bool isAbove(Window window) const; // _NET_WM_STATE holds _NET_WM_STATE_ABOVE
    void click(QPoint at);
    void showPlayerFullScreen();

    Display *m_probe = nullptr; // the test's own connection, a second client
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<Pane> m_player;
};

void TestPlatformWindows::initTestCase()
{
    m_probe = XOpenDisplay(nullptr);
    QVERIFY(m_probe);
    QVERIFY2(WaitForWindowManager(m_probe), "no window manager on this display");
}

void TestPlatformWindows::cleanupTestCase()
{
    if (m_probe)
        XCloseDisplay(m_probe);
}

void TestPlatformWindows::init()
{
    m_platform = Platform::create();
    QVERIFY(m_platform->isX11());
    m_player = std::make_unique<Pane>(Qt::darkGreen);
    m_player->setWindowTitle(QStringLiteral("player"));
}

void TestPlatformWindows::cleanup()
{
    m_player.reset();
    m_platform.reset();
}

Window TestPlatformWindows::topLevelOf(Window window) const
{
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_probe, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
}

int TestPlatformWindows::stackIndex(Window window) const
{
    const Window top = topLevelOf(window);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(m_probe, DefaultRootWindow(m_probe), &root, &parent, &children, &count);
    int index = -1;
    for (unsigned int i = 0; i < count; ++i) {
        if (children[i] == top)
            index = int(i);
    }
    if (children)
        XFree(children);
    return index;
}

Window TestPlatformWindows::inputFocus() const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_probe, &focus, &revert);
    return focus;
}

QRgb TestPlatformWindows::screenPixel(int x, int y) const
{
    XImage *image = XGetImage(m_probe, DefaultRootWindow(m_probe), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return qRgb(int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff)); // 24-bit TrueColor
}

bool TestPlatformWindows::isAbove(Window window) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(m_probe, window, XInternAtom(m_probe, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                       &type, &format, &count, &remaining, &data);
    const QList<Atom> states(reinterpret_cast<Atom *>(data), reinterpret_cast<Atom *>(data) + count);
    if (data)
        XFree(data);
    return states.contains(XInternAtom(m_probe, "_NET_WM_STATE_ABOVE", False));
}

void TestPlatformWindows::click(QPoint at)
{
    XTestFakeMotionEvent(m_probe, -1, at.x(), at.y(), 0);
    XTestFakeButtonEvent(m_probe, 1, True, 0);
    XTestFakeButtonEvent(m_probe, 1, False, 0);
    XSync(m_probe, False);
}

void TestPlatformWindows::showPlayerFullScreen()
{
    m_player->showFullScreen();
    m_player->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_player.get()));
    QTRY_COMPARE(m_player->geometry(), m_player->screen()->geometry());
    QTRY_COMPARE(inputFocus(), Window(m_player->winId()));
}

void TestPlatformWindows::programInstanceIsX11()
{
    QVERIFY(Platform::instance().isX11());
    QCOMPARE(&Platform::instance(), &Platform::instance());
}

void TestPlatformWindows::overlayStaysAboveFocusedFullScreenPlayer()
{
    showPlayerFullScreen();

    Pane overlay(Qt::blue, Qt::Tool | Qt::FramelessWindowHint);
    overlay.setGeometry(100, 100, 300, 80);
    m_platform->prepareOverlayWindow(&overlay);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    m_platform->raiseTopmost(&overlay);

    QTRY_VERIFY(m_platform->isTopWindow(&overlay));
    QVERIFY(stackIndex(overlay.winId()) > stackIndex(m_player->winId()));
    QTRY_COMPARE(screenPixel(250, 140), qRgb(0, 0, 255));
    QVERIFY(m_player->isActiveWindow()); // showing the overlay took no focus
    QCOMPARE(inputFocus(), Window(m_player->winId()));

    // The user works in another window and comes back to the player: the window manager
    // restacks the player, and the next raise puts the overlay back on top.
    Pane other(Qt::gray);
    other.setGeometry(50, 50, 200, 200);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    click(QPoint(900, 600)); // on the player, away from both windows
    QVERIFY(QTest::qWaitForWindowActive(m_player.get()));
    QTRY_VERIFY(stackIndex(m_player->winId()) > stackIndex(other.winId()));

    m_platform->raiseTopmost(&overlay);
    QTRY_VERIFY(m_platform->isTopWindow(&overlay));
    QTRY_COMPARE(screenPixel(250, 140), qRgb(0, 0, 255));
    QCOMPARE(inputFocus(), Window(m_player->winId()));
    QVERIFY(m_player->isFullScreen());
}

void TestPlatformWindows::clickOnOverlayLeavesFocusWithPlayer()
{
    showPlayerFullScreen();
    Pane overlay(Qt::blue, Qt::Tool | Qt::FramelessWindowHint);
    overlay.setGeometry(100, 100, 300, 80);
    m_platform->prepareOverlayWindow(&overlay);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    m_platform->raiseTopmost(&overlay);
    QTRY_VERIFY(m_platform->isTopWindow(&overlay));

    click(QPoint(200, 130));
    QTRY_COMPARE(overlay.presses, 1);
    QCOMPARE(m_player->presses, 0);
    // A focus change would be on its way by now; a second round trip through the server and
    // the event loop lets it land before looking.
    click(QPoint(210, 130));
    QTRY_COMPARE(overlay.presses, 2);
    QCOMPARE(inputFocus(), Window(m_player->winId()));
    QVERIFY(m_player->isActiveWindow());
    QVERIFY(!overlay.isActiveWindow());
}

void TestPlatformWindows::overlayMovesWithMouse()
{
    Pane overlay(Qt::blue, Qt::Tool | Qt::FramelessWindowHint);
    overlay.mover = m_platform.get();
    overlay.setGeometry(100, 100, 300, 80);
    m_platform->prepareOverlayWindow(&overlay);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    m_platform->raiseTopmost(&overlay);
    QTRY_VERIFY(m_platform->isTopWindow(&overlay));

    XTestFakeMotionEvent(m_probe, -1, 150, 120, 0);
    XTestFakeButtonEvent(m_probe, 1, True, 0);
    XSync(m_probe, False);
    QTRY_COMPARE(overlay.presses, 1);
    for (int step = 1; step <= 4; ++step)
        XTestFakeMotionEvent(m_probe, -1, 150 + 40 * step, 120 + 25 * step, 0);
    XSync(m_probe, False);
    QTRY_COMPARE(overlay.pos(), QPoint(260, 200));
    XTestFakeButtonEvent(m_probe, 1, False, 0);
    XTestFakeMotionEvent(m_probe, -1, 600, 500, 0);
    XSync(m_probe, False);
    // Moves after the release leave the window where it was dropped: wait for the pointer
    // to be seen at its last place by a window under it.
    Pane under(Qt::gray);
    under.setGeometry(550, 450, 100, 100);
    under.show();
    QVERIFY(QTest::qWaitForWindowExposed(&under));
    click(QPoint(600, 500));
    QTRY_COMPARE(under.presses, 1);
    QCOMPARE(overlay.pos(), QPoint(260, 200));

    // On the server too, not only in Qt's idea of the window.
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    XGetWindowAttributes(m_probe, overlay.winId(), &attributes);
    XTranslateCoordinates(m_probe, overlay.winId(), DefaultRootWindow(m_probe), 0, 0, &x, &y, &child);
    QCOMPARE(QPoint(x, y), QPoint(260, 200));
}

void TestPlatformWindows::framedOverlayIsManagedAndOnTop()
{
    Pane normal(Qt::gray);
    normal.setGeometry(80, 80, 400, 300);
    normal.show();
    normal.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&normal));

    Pane overlay(Qt::blue, Qt::Tool | Qt::FramelessWindowHint);
    overlay.setGeometry(100, 100, 300, 80);
    m_platform->prepareOverlayWindow(&overlay);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    XWindowAttributes attributes;
    XGetWindowAttributes(m_probe, overlay.winId(), &attributes);
    QVERIFY(attributes.override_redirect);

    m_platform->setOverlayBorders(&overlay, true);
    QVERIFY(overlay.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    XGetWindowAttributes(m_probe, overlay.winId(), &attributes);
    QVERIFY(!attributes.override_redirect);
    QTRY_VERIFY(topLevelOf(overlay.winId()) != Window(overlay.winId())); // framed by the window manager

    normal.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&normal));
    m_platform->raiseTopmost(&overlay);
    QTRY_VERIFY(m_platform->isTopWindow(&overlay)); // the client is found inside its frame
    QVERIFY(normal.isActiveWindow());

    // Stay-on-top: the normal window raised again does not cover the overlay.
    QVERIFY(isAbove(overlay.winId()));
    XRaiseWindow(m_probe, topLevelOf(normal.winId()));
    XSync(m_probe, False);
    QTRY_VERIFY(m_platform->isTopWindow(&overlay));

    // Among stay-on-top windows, the one raised last is on top.
    Pane another(Qt::cyan, Qt::Tool);
    another.setGeometry(150, 120, 200, 80);
    m_platform->prepareOverlayWindow(&another);
    another.show();
    QVERIFY(QTest::qWaitForWindowExposed(&another));
    m_platform->raiseTopmost(&another);
    QTRY_VERIFY(m_platform->isTopWindow(&another));
    m_platform->raiseTopmost(&overlay);
    QTRY_VERIFY(m_platform->isTopWindow(&overlay));
    QVERIFY(normal.isActiveWindow());

    m_platform->setOverlayBorders(&overlay, false);
    QVERIFY(overlay.isVisible());
    XGetWindowAttributes(m_probe, overlay.winId(), &attributes);
    QVERIFY(attributes.override_redirect);
}

void TestPlatformWindows::raiseTopmostKeepsOrdinaryWindowOnTop()
{
    // As the main window and its dialogs do: an ordinary window put into the topmost band.
    Pane dialog(Qt::gray);
    dialog.setGeometry(100, 100, 200, 150);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Pane other(Qt::lightGray);
    other.setGeometry(150, 150, 300, 200);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(m_platform->isTopWindow(&other));
    QVERIFY(!isAbove(dialog.winId()));

    m_platform->raiseTopmost(&dialog);
    QTRY_VERIFY(m_platform->isTopWindow(&dialog));
    QTRY_VERIFY(isAbove(dialog.winId()));
    QVERIFY(other.isActiveWindow()); // raised, not activated
    QCOMPARE(inputFocus(), Window(other.winId()));

    XRaiseWindow(m_probe, topLevelOf(other.winId()));
    XSync(m_probe, False);
    QTRY_VERIFY(m_platform->isTopWindow(&dialog));
}

void TestPlatformWindows::shapeExcludesKeyColour()
{
    Pane under(Qt::darkYellow);
    under.setGeometry(0, 0, 600, 400);
    under.show();
    QVERIFY(QTest::qWaitForWindowExposed(&under));
    QTRY_COMPARE(screenPixel(150, 150), QColor(Qt::darkYellow).rgb());

    Pane overlay(keyColor, Qt::Tool | Qt::FramelessWindowHint);
    overlay.setGeometry(100, 100, 300, 100);
    auto *first = new Patch(&overlay);
    first->setGeometry(20, 10, 40, 30);
    auto *second = new Patch(&overlay);
    second->setGeometry(200, 50, 10, 10);
    setWindowColorKey(&overlay, true, keyColor);
    m_platform->prepareOverlayWindow(&overlay);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    m_platform->raiseTopmost(&overlay);

    auto serverShape = [&] {
        int count = 0, ordering = 0;
        XRectangle *rects = XShapeGetRectangles(m_probe, overlay.winId(), ShapeBounding, &count, &ordering);
        QRegion region;
        for (int i = 0; i < count; ++i)
            region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        if (rects)
            XFree(rects);
        return region.intersected(QRect(QPoint(), overlay.size()));
    };
    const QRegion painted = QRegion(20, 10, 40, 30) + QRegion(200, 50, 10, 10);
    QTRY_VERIFY((serverShape() ^ painted).isEmpty());

    // On screen: the patches in red, the film (here a window) where the key colour was.
    QTRY_COMPARE(screenPixel(100 + 30, 100 + 20), qRgb(255, 0, 0));
    QCOMPARE(screenPixel(100 + 150, 100 + 20), QColor(Qt::darkYellow).rgb());
    QCOMPARE(screenPixel(100 + 205, 100 + 55), qRgb(255, 0, 0));

    // Keyed pixels let the mouse through to the window below; painted ones do not.
    click(QPoint(100 + 150, 100 + 20));
    QTRY_COMPARE(under.presses, 1);
    QCOMPARE(overlay.presses, 0);
    click(QPoint(100 + 30, 100 + 20));
    QTRY_COMPARE(overlay.presses, 1);
    QCOMPARE(under.presses, 1);

    // Nothing but key colour: nothing of the window is shown.
    first->hide();
    second->hide();
    QTRY_VERIFY(serverShape().isEmpty());
    QTRY_COMPARE(screenPixel(100 + 30, 100 + 20), QColor(Qt::darkYellow).rgb());

    // New content where the window was keyed shows up.
    second->setGeometry(250, 80, 20, 20);
    second->show();
    QTRY_VERIFY((serverShape() ^ QRegion(250, 80, 20, 20)).isEmpty());
    QTRY_COMPARE(screenPixel(100 + 255, 100 + 85), qRgb(255, 0, 0));

    // Borders on and off again re-create the native window; the new one is shaped as well.
    m_platform->setOverlayBorders(&overlay, true);
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    QTRY_VERIFY((serverShape() ^ QRegion(250, 80, 20, 20)).isEmpty());
    m_platform->setOverlayBorders(&overlay, false);
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    QTRY_VERIFY((serverShape() ^ QRegion(250, 80, 20, 20)).isEmpty());
}

void TestPlatformWindows::panelsHiddenAndShownAgain()
{
    // A panel and an ordinary window of another client.
    const Window root = DefaultRootWindow(m_probe);
    const Window panel = XCreateSimpleWindow(m_probe, root, 0, 770, 1280, 30, 0, 0, 0x404040);
    const Window plain = XCreateSimpleWindow(m_probe, root, 300, 300, 100, 100, 0, 0, 0x808080);
    const Atom typeAtom = XInternAtom(m_probe, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(m_probe, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(m_probe, panel, typeAtom, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&dock), 1);
    XMapWindow(m_probe, panel);
    XMapWindow(m_probe, plain);
    XSync(m_probe, False);

    auto viewable = [&](Window window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_probe, window, &attributes) && attributes.map_state == IsViewable;
    };
    QTRY_VERIFY(viewable(panel) && viewable(plain));

    for (int round = 0; round < 2; ++round) {
        QCOMPARE(m_platform->hidePanels(), 1);
        QCOMPARE(m_platform->hidePanels(), 0); // already hidden, remembered once
        XSync(m_probe, False);
        QTRY_VERIFY(!viewable(panel));
        QVERIFY(viewable(plain));

        m_platform->showPanels();
        QTRY_VERIFY(viewable(panel));
        QVERIFY(viewable(plain));
    }

    // A panel that quits while hidden is skipped when showing.
    QCOMPARE(m_platform->hidePanels(), 1);
    XSync(m_probe, False);
    QTRY_VERIFY(!viewable(panel));
    XDestroyWindow(m_probe, panel);
    XSync(m_probe, False);
    m_platform->showPanels();
    QCOMPARE(m_platform->hidePanels(), 0);
    XDestroyWindow(m_probe, plain);
    XSync(m_probe, False);
}

// Another program's menu, notification or screen locker bypasses the window manager too: the band
// goes above every normal and full-screen window, never above those.
void TestPlatformWindows::overlayStaysBelowAnotherProgramsOverrideRedirectWindow()
{
    showPlayerFullScreen();
    Pane overlay(Qt::blue, Qt::Tool | Qt::FramelessWindowHint);
    overlay.setGeometry(100, 100, 300, 80);
    m_platform->prepareOverlayWindow(&overlay);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    m_platform->raiseTopmost(&overlay);
    QTRY_VERIFY(m_platform->isTopWindow(&overlay));

    // A window of another client (the test's own connection), over the right half of the overlay.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xff0000; // red
    const Window foreign = XCreateWindow(m_probe, DefaultRootWindow(m_probe), 250, 50, 300, 200, 0, CopyFromParent,
                                         InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    const auto destroyForeign = qScopeGuard([&] {
        XDestroyWindow(m_probe, foreign);
        XSync(m_probe, False);
    });
    XMapRaised(m_probe, foreign);
    XSync(m_probe, False);
    QTRY_COMPARE(screenPixel(300, 140), qRgb(255, 0, 0));

    // Raising again changes nothing: the overlay is the top of the band already.
    m_platform->raiseTopmost(&overlay);
    QVERIFY(m_platform->isTopWindow(&overlay));
    XSync(m_probe, False);
    QVERIFY(stackIndex(foreign) > stackIndex(overlay.winId()));
    QTRY_COMPARE(screenPixel(300, 140), qRgb(255, 0, 0));
    QTRY_COMPARE(screenPixel(150, 140), qRgb(0, 0, 255));

    // The overlay falls below the player (as when the window manager raises the player): the raise
    // puts it above the player and still below the other program's window.
    XLowerWindow(m_probe, overlay.winId());
    XSync(m_probe, False);
    QTRY_VERIFY(stackIndex(m_player->winId()) > stackIndex(overlay.winId()));
    QTRY_VERIFY(!m_platform->isTopWindow(&overlay));
    m_platform->raiseTopmost(&overlay);
    QTRY_VERIFY(m_platform->isTopWindow(&overlay));
    XSync(m_probe, False);
    QVERIFY(stackIndex(overlay.winId()) > stackIndex(m_player->winId()));
    QVERIFY(stackIndex(foreign) > stackIndex(overlay.winId()));
    QTRY_COMPARE(screenPixel(150, 140), qRgb(0, 0, 255));
    QTRY_COMPARE(screenPixel(300, 140), qRgb(255, 0, 0));
    QCOMPARE(inputFocus(), Window(m_player->winId()));
}

void TestPlatformWindows::foregroundAndTopWindow()
{
    Pane first(Qt::gray);
    first.setGeometry(50, 50, 300, 200);
    Pane second(Qt::lightGray);
    second.setGeometry(200, 150, 300, 200);
    second.show();
    second.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    first.show();
    first.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&first));
    QTRY_VERIFY(m_platform->isTopWindow(&first));

    m_platform->setForeground(&second);
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QTRY_VERIFY(m_platform->isTopWindow(&second));
    QCOMPARE(inputFocus(), Window(second.winId()));
    QCOMPARE(m_platform->topWindow(), second.winId());

    m_platform->setForeground(&second); // already there: nothing changes
    QVERIFY(second.isActiveWindow());
    QVERIFY(m_platform->isTopWindow(&second));
}

QTEST_MAIN(TestPlatformWindows)
#include "tst_platform_windows.moc"
