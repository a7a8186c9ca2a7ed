// A whole show on a real X server with a window manager and no main window: a full-screen "film"
// has the focus, the show runs over it from a subtitle file with a hand-moved clock and the real
// 100 ms tick, and is driven by real clicks, menus and hot keys typed with XTest.
#include "../widgets/tst_showwindows_doubles.h"
#include "X11TestSupport.h"

#include "ColorKeyShaper.h"
#include "RPopupMenu.h"
#include "ShowMenu.h"
#include "SpeedButton.h"
#include "RemoteControlWindow.h"
#include "RemoteControlFrame.h"
#include "SubtitleViewFrame.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

const QColor FilmColor(40, 150, 60);
constexpr int ScreenshotTimeout = 20000; // ms; each try runs the screenshot tool once

// The video player: full screen, focused, counting the keys it receives.
class Film : public QWidget {
public:
    Film()
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, FilmColor);
        setPalette(pal);
        setAutoFillBackground(true);
        setWindowTitle(QStringLiteral("film"));
    }
    QList<int> keys;
    QList<QPoint> presses; // screen coordinates

protected:
    void mousePressEvent(QMouseEvent *event) override { presses.append(event->globalPosition().toPoint()); }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Control)
            keys.append(event->key());
    }
};

bool IsFilm(QRgb c)
{
    return qAbs(qRed(c) - FilmColor.red()) < 6 && qAbs(qGreen(c) - FilmColor.green()) < 6
        && qAbs(qBlue(c) - FilmColor.blue()) < 6;
}

int CountNotFilm(const QImage &screen, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += !IsFilm(screen.pixel(x, y));
    return count;
}

} // namespace

class TestShow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void wholeShow();
    void staysAboveAFocusedFullScreenFilm();
    void menuRepaintKeepsTheShape();
    void taskBarHiddenDuringTheShow();

private:
    void moveMouse(const QPoint &global);
    void click(const QPoint &global, unsigned int button = 1);
    void tapCtrl(KeySym key);
    // The root window as the screen shows it.
    QImage Screenshot();
    unsigned long WindowProperty(unsigned long window, unsigned long property) const;
    WId ActiveWindow() const;
    // The window's name as the X server holds it.
    QString ServerCaption(unsigned long window) const;
    // Position of a window's top-level ancestor among the root's children, bottom first.
    int StackIndex(unsigned long window) const;
    // An override-redirect window of another client (our own X connection), in the film's colour.
    Window MapForeignOverrideRedirect(const QRect &place);
    bool FilmIsActive() const;

    Display *m_input = nullptr;
    QTemporaryDir m_scratch;
    std::unique_ptr<Film> m_film;
    std::unique_ptr<ShowRig> m_rig;
};

void TestShow::initTestCase()
{
    m_input = XOpenDisplay(nullptr);
    QVERIFY(m_input);
    int event = 0, error = 0, major = 0, minor = 0;
    QVERIFY(XTestQueryExtension(m_input, &event, &error, &major, &minor));
    QVERIFY(Platform::instance().isX11());
    QVERIFY2(WaitForWindowManager(m_input), "no window manager on this display");
}

void TestShow::cleanupTestCase()
{
    if (m_input)
        XCloseDisplay(m_input);
}

void TestShow::init()
{
    moveMouse(QPoint(5, 5));
    m_film = std::make_unique<Film>();
    m_film->showFullScreen();
    m_film->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(FilmIsActive(), 20000);
    m_rig = std::make_unique<ShowRig>(Platform::instance());
}

void TestShow::cleanup()
{
    m_rig.reset();
    m_film.reset();
    Platform::instance().unregisterAllHotKeys();
}

QString TestShow::ServerCaption(unsigned long window) const
{
    XTextProperty property{};
    if (!XGetTextProperty(m_input, window, &property, XInternAtom(m_input, "_NET_WM_NAME", False)) || !property.value)
        return {};
    const QString caption = QString::fromUtf8(reinterpret_cast<const char *>(property.value), int(property.nitems));
    XFree(property.value);
    return caption;
}

void TestShow::moveMouse(const QPoint &global)
{
    XTestFakeMotionEvent(m_input, -1, global.x(), global.y(), 0);
    XSync(m_input, False);
}

void TestShow::click(const QPoint &global, unsigned int button)
{
    moveMouse(global);
    XTestFakeButtonEvent(m_input, button, True, 0);
    XTestFakeButtonEvent(m_input, button, False, 0);
    XSync(m_input, False);
}

void TestShow::tapCtrl(KeySym key)
{
    ::TapCtrl(m_input, key);
}

QImage TestShow::Screenshot()
{
    return RootScreenshot(m_scratch.filePath(QStringLiteral("root.png")));
}

unsigned long TestShow::WindowProperty(unsigned long window, unsigned long property) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    unsigned long value = 0;
    if (XGetWindowProperty(m_input, window, property, 0, 1, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) == Success && data && count == 1 && format == 32)
        value = *reinterpret_cast<unsigned long *>(data);
    if (data)
        XFree(data);
    return value;
}

WId TestShow::ActiveWindow() const
{
    return WId(WindowProperty(DefaultRootWindow(m_input), XInternAtom(m_input, "_NET_ACTIVE_WINDOW", False)));
}

int TestShow::StackIndex(unsigned long window) const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    for (;;) { // up to the root's child
        if (!XQueryTree(m_input, window, &root, &parent, &children, &count))
            return -1;
        if (children)
            XFree(children);
        if (parent == root)
            break;
        window = parent;
    }
    int index = -1;
    XQueryTree(m_input, root, &root, &parent, &children, &count);
    for (unsigned int i = 0; i < count; ++i)
        if (children[i] == window)
            index = int(i);
    if (children)
        XFree(children);
    return index;
}

Window TestShow::MapForeignOverrideRedirect(const QRect &place)
{
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = (unsigned long)(FilmColor.rgb() & 0xffffff);
    const Window w = XCreateWindow(m_input, DefaultRootWindow(m_input), place.x(), place.y(), place.width(),
                                   place.height(), 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(m_input, w);
    XSync(m_input, False);
    return w;
}

bool TestShow::FilmIsActive() const
{
    return ActiveWindow() == m_film->winId() && QApplication::activeWindow() == m_film.get();
}

void TestShow::wholeShow()
{
    ShowSession &show = *m_rig->session;
    TForm1 *form = show.Form1();
    TFrameRC *remote = show.FormRC1()->FrameRC;
    RSubtitleLabel2 *label = show.LabelSubt();
    ShowClock &clock = show.Clock();
    m_rig->Go(0);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->OuterGeometry(), QRect(0, 800 - 222, 1280, 222));
    QCOMPARE(show.HotKeyIds().size(), 12); // the ten keys of a show and the two sync keys
    QCOMPARE(Platform::instance().registeredHotKeys(), show.HotKeyIds());
    QTRY_VERIFY(FilmIsActive());

    // Subtitles appear and disappear at their times; the real tick does the work.
    QVERIFY(label->TextCaption().isEmpty());
    m_rig->clock.AdvanceMs(700); // stream time 1.132 s
    QTRY_COMPARE(label->TextCaption(), QStringList{QStringLiteral("First subtitle")});
    QCOMPARE(clock.cur, quint16(0));
    QVERIFY(form->windowTitle().contains(QStringLiteral("Subtitle: #1  Time: 0:00:01")));
    // The caption line reaches the server with every change, while no client of the band, we
    // included, hears of its property changes: each change would wake the program twice.
    QTRY_VERIFY(ServerCaption(form->winId()).contains(QStringLiteral("Subtitle: #1  Time: 0:00:01")));
    XWindowAttributes attributes;
    QVERIFY(XGetWindowAttributes(m_input, form->winId(), &attributes));
    QCOMPARE(attributes.all_event_masks & PropertyChangeMask, 0L);

    // Over the film only the lettering shows; the key lets the film through everywhere else.
    ColorKeyShaper *shaper = ColorKeyShaper::of(form);
    QTRY_VERIFY(!shaper->visibleRegion().isEmpty());
    const QRect lettering = shaper->visibleRegion().boundingRect().translated(form->geometry().topLeft());
    QVERIFY(lettering.bottom() > 700 && lettering.width() < 900);
    const QString saved = QStringLiteral(QC_BINARY_DIR "/screenshots/show-over-film.png");
    QDir().mkpath(QFileInfo(saved).path());
    QImage screen;
    QTRY_VERIFY_WITH_TIMEOUT((screen = Screenshot(), !screen.isNull() && CountNotFilm(screen, lettering) > 200
                              && IsFilm(screen.pixel(1200, 600))),
                             ScreenshotTimeout);
    QVERIFY(screen.save(saved));
    int white = 0, dark = 0, film = 0;
    for (int y = lettering.top(); y <= lettering.bottom(); ++y)
        for (int x = lettering.left(); x <= lettering.right(); ++x) {
            const QRgb c = screen.pixel(x, y);
            white += qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230;
            dark += qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40;
            film += IsFilm(c);
        }
    QVERIFY2(white > 100 && dark > 100 && film > 100,
             qPrintable(QStringLiteral("white %1 dark %2 film %3").arg(white).arg(dark).arg(film)));
    for (const QPoint p : {QPoint(5, 600), QPoint(640, 590), QPoint(1270, 795), QPoint(640, 300)})
        QVERIFY2(IsFilm(screen.pixel(p)), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // A click on a keyed pixel of the subtitle window reaches the film below it.
    click(QPoint(1100, 700));
    QTRY_COMPARE(m_film->presses, QList<QPoint>{QPoint(1100, 700)});

    m_rig->clock.AdvanceMs(1000); // 2.132 s: between the first and the second
    QTRY_VERIFY(label->TextCaption().isEmpty());
    QCOMPARE(clock.cur, quint16(1));
    QTRY_VERIFY(shaper->visibleRegion().isEmpty());
    m_rig->clock.AdvanceMs(500); // 2.632 s
    QTRY_COMPARE(label->TextCaption(), QStringList{QStringLiteral("<i>Second</i> subtitle")});

    // The remote appears with the mouse over the subtitle window and takes real clicks without
    // taking the focus from the film.
    moveMouse(QPoint(600, 700));
    QTRY_VERIFY(show.FormRC1()->isVisible());
    QCOMPARE(show.FormRC1()->pos(), QPoint(25, 800 - 180));
    click(remote->SpeedButtonPause->mapToGlobal(remote->SpeedButtonPause->rect().center()));
    QTRY_VERIFY(!clock.IsRunning());
    QVERIFY(!show.Timer1().isActive());
    QCOMPARE(remote->SpeedButtonPause->text(), PlayCaption);
    QVERIFY(FilmIsActive());

    // The remote's menu: open with the right button, choose "+200ms jump".
    const TTime tmBefore = clock.tm;
    click(remote->PaintInfo->mapToGlobal(QPoint(10, 10)), 3);
    QTRY_VERIFY(remote->PopupMenu->isVisible());
    QVERIFY(form->FrameView->IsMenuOpen);
    const QRect jump = remote->PopupMenu->actionGeometry(remote->Menu.MenuJump);
    click(remote->PopupMenu->mapToGlobal(jump.center()));
    QTRY_VERIFY(!remote->PopupMenu->isVisible());
    QTRY_COMPARE(clock.tm, tmBefore - JumpStep);
    QVERIFY(!form->FrameView->IsMenuOpen);

    // Hot keys reach the show while the film has the keyboard.
    moveMouse(QPoint(5, 5));
    QTRY_VERIFY(FilmIsActive());
    tapCtrl(XK_p);
    QTRY_VERIFY(clock.IsRunning());
    QCOMPARE(remote->SpeedButtonPause->text(), PauseCaption);
    tapCtrl(XK_q);
    QTRY_COMPARE(m_rig->host.LastReport(), QStringLiteral("1|Speed: 100.1%"));
    QVERIFY(m_film->keys.isEmpty());

    // To the end of the stream: the end text stays.
    m_rig->clock.AdvanceMs(1000);
    QTRY_COMPARE(clock.cur, quint16(2));
    m_rig->clock.AdvanceMs(3000);
    QTRY_VERIFY(label->TextCaption2().startsWith(QStringLiteral("Quillcast Lite v1.0\n\r")));
    QCOMPARE(clock.cur, m_rig->doc.Cnt1);

    // Ctrl+C closes: the tick stops, the keys go back to the film, the main window returns.
    tapCtrl(XK_c);
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(!show.FormRC1()->isVisible());
    QVERIFY(!show.Timer1().isActive());
    QVERIFY(m_rig->host.mainVisible);
    QCOMPARE(m_rig->host.foregrounds, 1);
    QVERIFY(Platform::instance().registeredHotKeys().isEmpty());
    m_film->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(FilmIsActive(), 20000);
    tapCtrl(XK_p);
    QTRY_COMPARE(m_film->keys, QList<int>{Qt::Key_P});
}

void TestShow::staysAboveAFocusedFullScreenFilm()
{
    ShowSession &show = *m_rig->session;
    TForm1 *form = show.Form1();
    Platform &platform = Platform::instance();
    m_rig->Go(1);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_COMPARE(show.LabelSubt()->TextCaption(), QStringList{QStringLiteral("First subtitle")});
    QTRY_VERIFY(FilmIsActive());
    QTRY_VERIFY(!show.FormRC1()->isVisible()); // the mouse is elsewhere

    // Above the focused full-screen film from the start.
    QTRY_COMPARE(platform.topWindow(), form->winId());
    // A film window that the window manager raised, as after a click into the player: the next
    // tick puts the subtitle window back on top while the same subtitle is still on screen, and
    // the film keeps the focus.
    m_film->raise();
    QTRY_COMPARE(platform.topWindow(), form->winId());
    QTRY_VERIFY(StackIndex(form->winId()) > StackIndex(m_film->winId()));
    QCOMPARE(show.LabelSubt()->TextCaption(), QStringList{QStringLiteral("First subtitle")});
    QVERIFY(FilmIsActive());
    // Another program's window that bypasses the window manager (a player's menu or on-screen
    // display, a notification, a screen locker) stays above the band, tick after tick, also
    // through the raise of a new subtitle. It has the film's colour, so no lettering may show.
    const Window foreign = MapForeignOverrideRedirect(QRect(0, 500, 1280, 300));
    QTRY_VERIFY(StackIndex(foreign) > StackIndex(form->winId()));
    QCOMPARE(platform.topWindow(), form->winId()); // still the top of the band it stays above
    m_rig->clock.AdvanceMs(1700);
    QTRY_COMPARE(show.LabelSubt()->TextCaption(), QStringList{QStringLiteral("<i>Second</i> subtitle")});
    QTRY_COMPARE(platform.topWindow(), form->winId());
    QVERIFY(StackIndex(foreign) > StackIndex(form->winId()));
    QVERIFY(StackIndex(form->winId()) > StackIndex(m_film->winId()));
    QVERIFY(FilmIsActive());
    const QRect band = form->frameGeometry();
    QImage covered;
    QTRY_VERIFY_WITH_TIMEOUT((covered = Screenshot(), !covered.isNull() && CountNotFilm(covered, band) == 0),
                             ScreenshotTimeout);
    XDestroyWindow(m_input, foreign);
    XSync(m_input, False);
    // The shape follows the new picture once the label has painted it.
    ColorKeyShaper *shaper = ColorKeyShaper::of(form);
    QTRY_VERIFY(!shaper->visibleRegion().isEmpty());
    const QRect lettering = shaper->visibleRegion().boundingRect().translated(form->geometry().topLeft());
    QImage screen;
    QTRY_VERIFY_WITH_TIMEOUT((screen = Screenshot(), !screen.isNull() && CountNotFilm(screen, lettering) > 200),
                             ScreenshotTimeout);
}

// The shape is the label's business: the popup menu, a window of its own, repaints as the mouse
// moves over its items without the band being shaped again.
void TestShow::menuRepaintKeepsTheShape()
{
    ShowSession &show = *m_rig->session;
    TForm1 *form = show.Form1();
    m_rig->Go(1);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_COMPARE(show.LabelSubt()->TextCaption(), QStringList{QStringLiteral("First subtitle")});
    ColorKeyShaper *shaper = ColorKeyShaper::of(form);
    QTRY_VERIFY(!shaper->visibleRegion().isEmpty());
    const QRegion shape = shaper->visibleRegion();
    const QPoint onLettering = form->mapToGlobal(shape.boundingRect().center());
    QTest::qWait(300); // let the paints of the first show settle
    const int refreshes = shaper->refreshCount();

    TRPopupMenu *menu = form->FrameView->PopupMenu;
    click(onLettering, 3);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    int painted = 0;
    for (QAction *item : {form->FrameView->Menu.MenuPause, form->FrameView->Menu.MenuJump,
                          form->FrameView->Menu.MenuOutline, form->FrameView->Menu.MenuClose}) {
        moveMouse(menu->mapToGlobal(menu->actionGeometry(item).center()));
        QTRY_COMPARE(menu->activeAction(), item); // highlighted: the menu painted it
        ++painted;
    }
    menu->close();
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(painted, 4);
    QCOMPARE(shaper->refreshCount(), refreshes);
    QCOMPARE(shaper->visibleRegion(), shape);
}

void TestShow::taskBarHiddenDuringTheShow()
{
    // Another program's panel: a dock window along the top edge.
    const Window root = DefaultRootWindow(m_input);
    const Window panel = XCreateSimpleWindow(m_input, root, 0, 0, 1280, 30, 0, 0, 0x808080);
    const Atom dock = XInternAtom(m_input, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(m_input, panel, XInternAtom(m_input, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&dock), 1);
    XMapWindow(m_input, panel);
    XSync(m_input, False);
    auto mapped = [&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_input, panel, &attributes) && attributes.map_state == IsViewable;
    };
    QTRY_VERIFY(mapped());
    m_rig->host.task = true;
    m_rig->Go(1);
    QTRY_VERIFY(!mapped());
    m_rig->session->Form1()->FrameViewCloseClick();
    QTRY_VERIFY(mapped());
    XDestroyWindow(m_input, panel);
    XSync(m_input, False);
}

QTEST_MAIN(TestShow)
#include "tst_show.moc"
