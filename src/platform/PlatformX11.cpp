#ifdef QC_HAVE_X11
#include "PlatformX11.h"

#include "X11HotKeys_p.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QSet>
#include <QRect>
#include <QtMath>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include "X11DesktopWatch_p.h"
#include "X11Support_p.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

// Staying visible over the film. Under a window manager a focused full-screen window sits in
// a layer above "always on top" windows (openbox's fullscreen layer, and most others do the
// same), so a managed overlay disappears behind the player the moment the player is focused.
// A frameless overlay therefore bypasses the window manager (override-redirect): only stacking
// requests place it, and raiseTopmost() restacks it above everything, the full-screen player
// included. Such a window is never given the focus by the window manager, so the player keeps
// the keyboard; clicks, Qt's popup menus (which grab the keyboard themselves) and drags (done
// by hand, see startWindowMove) still work. With a frame the overlay has to be managed to get
// its caption and resize handles; it then stays on top (_NET_WM_STATE_ABOVE) of ordinary
// windows and refuses the focus (WM_HINTS input = false), and Qt maps it without activating it.

namespace {

Window nativeId(const QWidget *window)
{
    return window ? Window(window->internalWinId()) : 0;
}

bool bypassesWindowManager(const QWidget *window)
{
    return window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
}

constexpr long sourcePager = 2; // EWMH source indication: a pager, honoured without focus stealing checks
constexpr long netWmStateAdd = 1;

} // namespace

std::unique_ptr<Platform> X11Platform::tryCreate()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!native || !native->display())
        return nullptr;
    return std::unique_ptr<Platform>(new X11Platform(native->display()));
}

X11Platform::X11Platform(_XDisplay *display)
    : m_display(display)
    , m_root(DefaultRootWindow(display))
    , m_hotKeys(new X11HotKeys(display, m_root, this))
{
    connect(m_hotKeys, &X11HotKeys::pressed, this, &Platform::hotKeyPressed);
    m_watch = new X11DesktopWatch(DisplayString(display), this);
    if (!m_watch->isValid()) {
        delete m_watch;
        m_watch = nullptr;
    }
}

X11Platform::~X11Platform()
{
    // Deleted before the application: leave no panel hidden behind.
    if (QCoreApplication::instance())
        showPanels();
}

void X11Platform::prepareOverlayWindow(QWidget *window)
{
    if (window)
        applyOverlayFlags(window, window->windowFlags().testFlag(Qt::FramelessWindowHint));
}

namespace {

// Our windows that belong to the topmost band: every top-level window but popup menus and tool
// tips, which, like other programs' override-redirect windows, stay above it.
QSet<Window> bandWindowsOfOurs()
{
    QSet<Window> ours;
    for (const QWindow *w : QGuiApplication::topLevelWindows()) {
        const Qt::WindowType type = w->type();
        if (type != Qt::Popup && type != Qt::ToolTip && w->handle()) // never create one here
            ours.insert(Window(w->winId()));
    }
    return ours;
}

// Index in the stack of the window at the top of the topmost band, leaving out `exclude`; -1 when
// none.
qsizetype findBandTop(Display *display, const std::vector<X11DesktopWatch::Entry> &stack, Window exclude)
{
    // Window managers keep helper windows mapped off screen (openbox: 1x1 at -64,-64, above
    // every frame); only a window that shows on the screen counts.
    const QRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)),
                       DisplayHeight(display, DefaultScreen(display)));
    const QSet<Window> ours = bandWindowsOfOurs();
    for (qsizetype i = qsizetype(stack.size()) - 1; i >= 0; --i) {
        const X11DesktopWatch::Entry &e = stack[i];
        if (e.id == exclude || !e.mapped || !e.inputOutput || !screen.intersects(e.geometry))
            continue;
        if (e.overrideRedirect && !ours.contains(e.id))
            continue; // another program's menu, tool tip, notification or locker
        return i;
    }
    return -1;
}

} // namespace

qsizetype X11Platform::bandTop(unsigned long exclude) const
{
    const std::vector<X11DesktopWatch::Entry> &stack = m_watch->stack();
    if (exclude != 0)
        return findBandTop(m_display, stack, exclude);
    // The tick asks at every step; the answer holds until the stacking order changes (our own
    // windows come and go with notices as well).
    if (m_bandTopGeneration != m_watch->generation()) {
        m_bandTop = findBandTop(m_display, stack, 0);
        m_bandTopGeneration = m_watch->generation();
    }
    return m_bandTop;
}

unsigned long X11Platform::clientOf(unsigned long topLevel) const
{
    // A frame keeps its client for life; a full read (windows created or reparented) starts over.
    if (m_clientsRead != m_watch->fullReads()) {
        m_clients.clear();
        m_clientsRead = m_watch->fullReads();
    }
    auto it = m_clients.constFind(topLevel);
    if (it == m_clients.constEnd()) {
        x11::ErrorTrap trap(m_display);
        it = m_clients.insert(topLevel, x11::clientWindow(m_display, Window(topLevel)));
    }
    return it.value();
}

int X11Platform::stackingReads() const
{
    return m_watch ? m_watch->fullReads() : 0;
}

void X11Platform::raiseTopmost(QWidget *window)
{
    const Window id = nativeId(window);
    if (!id)
        return;
    if (m_watch && window->isVisible()) {
        const qsizetype top = bandTop(0);
        const std::vector<X11DesktopWatch::Entry> &stack = m_watch->stack();
        if (top >= 0 && (stack[top].id == id || (!stack[top].overrideRedirect && clientOf(stack[top].id) == id)))
            return; // on top of the band already: nothing to send
        if (bypassesWindowManager(window)) {
            // Directly above the highest window of the band: other programs' override-redirect
            // windows above that stay where they are.
            const qsizetype below = bandTop(id);
            x11::ErrorTrap trap(m_display); // the sibling may be gone on the server already
            if (below < 0) {
                XRaiseWindow(m_display, id);
                return;
            }
            const Window sibling = stack[below].id;
            XWindowChanges changes{};
            changes.sibling = sibling;
            changes.stack_mode = Above;
            XConfigureWindow(m_display, id, CWSibling | CWStackMode, &changes);
            if (trap.failed())
                XRaiseWindow(m_display, id);
            else
                m_watch->noteRestackedAbove(id, sibling);
            return;
        }
    }
    x11::ErrorTrap trap(m_display); // the window may be gone on the server already
    if (bypassesWindowManager(window) || !window->isVisible()) {
        XRaiseWindow(m_display, id);
        return;
    }
    // A managed window: ask the window manager, which owns its frame and its layer.
    const Atom state = x11::atom(m_display, "_NET_WM_STATE");
    const Atom above = x11::atom(m_display, "_NET_WM_STATE_ABOVE");
    if (!x11::longProperty(m_display, id, state, XA_ATOM).contains(above))
        x11::sendRootMessage(m_display, id, state, netWmStateAdd, long(above), 0, sourcePager);
    if (x11::wmSupports(m_display, "_NET_RESTACK_WINDOW"))
        x11::sendRootMessage(m_display, id, x11::atom(m_display, "_NET_RESTACK_WINDOW"), sourcePager,
                             0 /* no sibling */, Above);
    else
        XRaiseWindow(m_display, id);
}

WId X11Platform::topWindow() const
{
    if (m_watch) {
        // Learnt from the server's notices: no question to the server while nothing changed.
        const qsizetype top = bandTop(0);
        if (top < 0)
            return 0;
        const X11DesktopWatch::Entry &e = m_watch->stack()[top];
        return WId(e.overrideRedirect ? e.id : clientOf(e.id));
    }
    // The root's children in stacking order, bottom first. Unlike _NET_CLIENT_LIST_STACKING this
    // also holds override-redirect windows, which is what the overlays are.
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    x11::ErrorTrap trap(m_display);
    if (!XQueryTree(m_display, m_root, &root, &parent, &children, &count) || !children)
        return 0;
    const QRect screen(0, 0, DisplayWidth(m_display, DefaultScreen(m_display)),
                       DisplayHeight(m_display, DefaultScreen(m_display)));
    const QSet<Window> ours = bandWindowsOfOurs();
    Window top = 0;
    for (unsigned int i = count; i-- > 0 && !top;) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, children[i], &attributes)
            && attributes.map_state == IsViewable && attributes.c_class == InputOutput
            && !(attributes.override_redirect && !ours.contains(children[i]))
            && screen.intersects(QRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                                       attributes.height + 2 * attributes.border_width)))
            top = children[i];
    }
    XFree(children);
    return top ? WId(x11::clientWindow(m_display, top)) : 0;
}

QPoint X11Platform::cursorPos()
{
    if (!m_watch || m_watch->takePointerMoved() || !m_cursorKnown) {
        m_cursor = QCursor::pos();
        m_cursorKnown = true;
    }
    return m_cursor;
}

bool X11Platform::registerHotKey(int id, int qtKey, Qt::KeyboardModifiers modifiers)
{
    return m_hotKeys->registerKey(id, qtKey, modifiers);
}

void X11Platform::unregisterHotKey(int id)
{
    m_hotKeys->unregisterKey(id);
}

QList<int> X11Platform::registeredHotKeys() const
{
    return m_hotKeys->grabbedIds();
}

int X11Platform::hidePanels()
{
    const Atom typeAtom = x11::atom(m_display, "_NET_WM_WINDOW_TYPE");
    const Atom dock = x11::atom(m_display, "_NET_WM_WINDOW_TYPE_DOCK");
    x11::ErrorTrap trap(m_display);

    QList<unsigned long> candidates =
        x11::longProperty(m_display, m_root, x11::atom(m_display, "_NET_CLIENT_LIST"), XA_WINDOW);
    if (candidates.isEmpty()) {
        // No EWMH window manager: clients are the root's own children.
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(m_display, m_root, &root, &parent, &children, &count) && children) {
            candidates = QList<unsigned long>(children, children + count);
            XFree(children);
        }
    }

    int hidden = 0;
    for (unsigned long window : std::as_const(candidates)) {
        if (m_hiddenPanels.contains(window))
            continue;
        if (!x11::longProperty(m_display, window, typeAtom, XA_ATOM).contains(dock))
            continue;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state == IsUnmapped)
            continue;
        XUnmapWindow(m_display, window);
        m_hiddenPanels.append(window);
        ++hidden;
    }
    return hidden;
}

void X11Platform::showPanels()
{
    if (m_hiddenPanels.isEmpty())
        return;
    x11::ErrorTrap trap(m_display); // a panel that quit meanwhile is simply skipped
    for (unsigned long window : std::as_const(m_hiddenPanels))
        XMapWindow(m_display, window);
    m_hiddenPanels.clear();
}

void X11Platform::setForeground(QWidget *window)
{
    const Window id = nativeId(window);
    if (!id)
        return;
    const Atom active = x11::atom(m_display, "_NET_ACTIVE_WINDOW");
    const QList<unsigned long> current = x11::longProperty(m_display, m_root, active, XA_WINDOW);
    if (!current.isEmpty() && current.first() == id)
        return;
    {
        x11::ErrorTrap trap(m_display);
        // As a pager asks: window managers grant it even when another program has the focus.
        x11::sendRootMessage(m_display, id, active, sourcePager, CurrentTime,
                             current.isEmpty() ? 0 : long(current.first()));
    }
    window->activateWindow();
}

void X11Platform::startWindowMove(QWidget *window, const QPoint &pressGlobal)
{
    // The window manager moves only the windows it manages.
    moveWithMouse(window, pressGlobal, window && !bypassesWindowManager(window));
}
bool X11Platform::compositorRunning() const
{
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(m_display));
    return XGetSelectionOwner(m_display, x11::atom(m_display, selection.constData())) != None;
}

void X11Platform::setInputShape(QWidget *window, const QRegion &region)
{
    const Window id = nativeId(window);
    if (!id)
        return;
    int event = 0, error = 0;
    if (!XShapeQueryExtension(m_display, &event, &error))
        return;
    x11::ErrorTrap trap(m_display);
    // Device pixels: Qt's widget coordinates times the window's scale.
    const qreal scale = window->devicePixelRatioF();
    QList<XRectangle> rects;
    rects.reserve(region.rectCount());
    for (const QRect &r : region) {
        const QRect d(QPoint(qFloor(r.left() * scale), qFloor(r.top() * scale)),
                      QPoint(qCeil((r.right() + 1) * scale) - 1, qCeil((r.bottom() + 1) * scale) - 1));
        rects.append(XRectangle{short(d.x()), short(d.y()), static_cast<unsigned short>(d.width()),
                                static_cast<unsigned short>(d.height())});
    }
    // No rectangle at all is an empty input shape: every click goes through.
    XShapeCombineRectangles(m_display, id, ShapeInput, 0, 0, rects.data(), int(rects.size()), ShapeSet,
                            Unsorted);
}

void X11Platform::clearInputShape(QWidget *window)
{
    const Window id = nativeId(window);
    int event = 0, error = 0;
    if (!id || !XShapeQueryExtension(m_display, &event, &error))
        return;
    x11::ErrorTrap trap(m_display);
    XShapeCombineMask(m_display, id, ShapeInput, 0, 0, None, ShapeSet);
}

// Compositors shadow every window unless told otherwise, and there is no one standard way to tell
// them. The desktop window type is the one that they leave without a shadow by default (picom and
// compton say so, xcompmgr draws no shadow for windows with an alpha channel anyway); the window
// manager does not see the type of an override-redirect window, so it changes nothing else.
// _COMPTON_SHADOW = 0 asks compton and picom where they are told to honour it.
void X11Platform::markWithoutShadow(QWidget *window)
{
    const Window id = nativeId(window);
    if (!id)
        return;
    x11::ErrorTrap trap(m_display);
    const Atom desktop = x11::atom(m_display, "_NET_WM_WINDOW_TYPE_DESKTOP");
    XChangeProperty(m_display, id, x11::atom(m_display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&desktop), 1);
    const unsigned long none = 0;
    XChangeProperty(m_display, id, x11::atom(m_display, "_COMPTON_SHADOW"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&none), 1);
}

void X11Platform::ignorePropertyNotices(QWidget *window)
{
    // Qt listens to property changes of its windows for what the window manager says about them
    // (state, frame extents); an overlay that bypasses the window manager hears nothing of that,
    // only its own caption coming back, twice per change.
    const Window id = nativeId(window);
    if (!id || !bypassesWindowManager(window))
        return;
    x11::ErrorTrap trap(m_display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, id, &attributes) || !(attributes.your_event_mask & PropertyChangeMask))
        return;
    XSelectInput(m_display, id, attributes.your_event_mask & ~PropertyChangeMask);
    XFlush(m_display);
}
#endif
