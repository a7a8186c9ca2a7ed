#ifdef QC_HAVE_X11
#include "X11DesktopWatch_p.h"

#include <QSocketNotifier>

#include "X11Support_p.h"

#include <X11/extensions/XInput2.h>

#include <algorithm>

X11DesktopWatch::X11DesktopWatch(const char *displayName, QObject *parent)
    : QObject(parent)
{
    m_display = XOpenDisplay(displayName);
    if (!m_display)
        return;
    m_root = DefaultRootWindow(m_display);
    // Selected before the first read of the stack, so that no change falls between the two.
    XSelectInput(m_display, m_root, SubstructureNotifyMask);

    int event = 0, error = 0;
    int major = 2, minor = 2;
    if (XQueryExtension(m_display, "XInputExtension", &m_xiOpcode, &event, &error)
        && XIQueryVersion(m_display, &major, &minor) == Success && (major > 2 || (major == 2 && minor >= 1))) {
        // Raw motion reaches the root whichever window the pointer is over, grabs or not (2.1 on).
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_RawMotion);
        XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
        XISelectEvents(m_display, m_root, &mask, 1);
    } else {
        m_xiOpcode = -1;
    }
    XFlush(m_display);

    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11DesktopWatch::readEvents);
}

X11DesktopWatch::~X11DesktopWatch()
{
    delete m_notifier;
    if (m_display)
        XCloseDisplay(m_display);
}

const std::vector<X11DesktopWatch::Entry> &X11DesktopWatch::stack()
{
    if (!m_display)
        return m_stack;
    takeQueuedEvents();
    if (!m_stackKnown)
        readWholeStack();
    return m_stack;
}

bool X11DesktopWatch::takePointerMoved()
{
    if (!m_display || m_xiOpcode < 0)
        return true;
    takeQueuedEvents();
    return std::exchange(m_pointerMoved, false);
}

void X11DesktopWatch::readEvents()
{
    // The connection has data: read in what has arrived, without a round trip, and take it.
    XEventsQueued(m_display, QueuedAfterReading);
    takeQueuedEvents();
}

void X11DesktopWatch::takeQueuedEvents()
{
    // Questions come at every tick: they take what Xlib holds already (read from the connection
    // while it waited for a reply, after which the connection no longer signals it) and leave
    // the connection itself to the notifier, so that a quiet desktop costs no system call.
    while (XQLength(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        handle(event);
    }
}

qsizetype X11DesktopWatch::indexOf(Window window) const
{
    const auto it = std::find_if(m_stack.begin(), m_stack.end(), [window](const Entry &e) { return e.id == window; });
    return it == m_stack.end() ? -1 : it - m_stack.begin();
}

void X11DesktopWatch::moveAbove(qsizetype from, Window sibling)
{
    ++m_generation;
    Entry entry = m_stack[from];
    m_stack.erase(m_stack.begin() + from);
    if (sibling == 0) {
        m_stack.insert(m_stack.begin(), entry);
        return;
    }
    const qsizetype at = indexOf(sibling);
    if (at < 0) {
        m_stackKnown = false; // a sibling we never heard of: read the whole order again
        return;
    }
    m_stack.insert(m_stack.begin() + at + 1, entry);
}

void X11DesktopWatch::noteRestackedAbove(Window window, Window sibling)
{
    if (!m_stackKnown)
        return;
    if (const qsizetype i = indexOf(window); i >= 0)
        moveAbove(i, sibling);
}

void X11DesktopWatch::handle(XEvent &event)
{
    if (event.type == GenericEvent) {
        if (event.xcookie.extension == m_xiOpcode && event.xcookie.evtype == XI_RawMotion)
            m_pointerMoved = true;
        return;
    }
    if (!m_stackKnown)
        return; // the next question reads the whole order anyway
    bool changed = true;
    switch (event.type) {
    case ConfigureNotify: {
        const XConfigureEvent &e = event.xconfigure;
        if (e.event != m_root)
            return;
        const qsizetype i = indexOf(e.window);
        if (i < 0) {
            m_stackKnown = false;
            break;
        }
        const int b = 2 * e.border_width;
        m_stack[i].geometry = QRect(e.x, e.y, e.width + b, e.height + b);
        m_stack[i].overrideRedirect = e.override_redirect;
        moveAbove(i, e.above);
        break;
    }
    case MapNotify:
    case UnmapNotify: {
        const Window window = event.type == MapNotify ? event.xmap.window : event.xunmap.window;
        if ((event.type == MapNotify ? event.xmap.event : event.xunmap.event) != m_root)
            return;
        const qsizetype i = indexOf(window);
        if (i < 0) {
            m_stackKnown = false;
            break;
        }
        m_stack[i].mapped = event.type == MapNotify;
        if (event.type == MapNotify)
            m_stack[i].overrideRedirect = event.xmap.override_redirect;
        break;
    }
    case DestroyNotify:
        if (event.xdestroywindow.event != m_root)
            return;
        if (const qsizetype i = indexOf(event.xdestroywindow.window); i >= 0)
            m_stack.erase(m_stack.begin() + i);
        break;
    case CirculateNotify: {
        const XCirculateEvent &e = event.xcirculate;
        const qsizetype i = indexOf(e.window);
        if (e.event != m_root || i < 0)
            return;
        Entry entry = m_stack[i];
        m_stack.erase(m_stack.begin() + i);
        if (e.place == PlaceOnTop)
            m_stack.push_back(entry);
        else
            m_stack.insert(m_stack.begin(), entry);
        break;
    }
    case GravityNotify: {
        const qsizetype i = indexOf(event.xgravity.window);
        if (event.xgravity.event != m_root || i < 0)
            return;
        m_stack[i].geometry.moveTo(event.xgravity.x, event.xgravity.y);
        break;
    }
    case CreateNotify:
    case ReparentNotify:
        // Rare: a new child of the root (whose class the notice does not tell) or one that
        // moved in or out. Read the whole order at the next question.
        m_stackKnown = false;
        break;
    default:
        changed = false;
        break;
    }
    if (changed) {
        ++m_generation;
        emit stackingChanged();
    }
}

void X11DesktopWatch::readWholeStack()
{
    ++m_fullReads;
    ++m_generation;
    m_stack.clear();
    // Notices of changes made before the read describe what the read will show: drop them.
    XSync(m_display, False);
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == GenericEvent)
            handle(event);
    }
    x11::ErrorTrap trap(m_display); // a child may go away while it is read
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, m_root, &root, &parent, &children, &count)) {
        m_stackKnown = true;
        return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_display, children[i], &a))
            continue;
        const int b = 2 * a.border_width;
        m_stack.push_back({children[i], bool(a.override_redirect), a.map_state != IsUnmapped,
                           a.c_class == InputOutput, QRect(a.x, a.y, a.width + b, a.height + b)});
    }
    if (children)
        XFree(children);
    m_stackKnown = true;
    // Changes made while the order was read arrive as events and are taken in next time.
}
#endif
