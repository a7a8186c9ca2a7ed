/*
 * Wraps the Xlib calls the X11 platform code needs: trapping protocol errors, reading window
 * properties, sending root-window client messages, finding keycodes and modifier bits in the live
 * keyboard map, and finding the client window under a frame. Every buffer Xlib hands back is freed
 * before the helper returns, and keyboard lookups query the server on each call. ErrorTrap
 * installs a counting handler for its lifetime and relies on XSync so that errors arrive before
 * they are counted.
 */
#ifdef QC_HAVE_X11
#include "X11Support_p.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>

namespace x11 {

namespace {
// Shared by all traps; each trap compares it against its own baseline, so nested traps each see
// the errors raised since their own start or last check.
int errorCount = 0;

int countError(Display *, XErrorEvent *)
{
    ++errorCount;
    return 0;
}
} // namespace

ErrorTrap::ErrorTrap(Display *display)
    : m_display(display)
{
    XSync(display, False); // errors of earlier requests are not ours to catch
    m_previous = XSetErrorHandler(countError);
    m_errorsBefore = errorCount;
}

ErrorTrap::~ErrorTrap()
{
    // Waits for the pending requests first, so that their errors still reach the counting handler
    // before the previous handler is put back.
    XSync(m_display, False);
    XSetErrorHandler(m_previous);
}

bool ErrorTrap::failed()
{
    XSync(m_display, False);
    const bool any = errorCount != m_errorsBefore;
    // The baseline moves on, so a second call reports only errors raised after the first.
    m_errorsBefore = errorCount;
    return any;
}

Atom atom(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

QList<unsigned long> longProperty(Display *display, Window window, Atom property, Atom type)
{
    QList<unsigned long> values;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    // Asks for up to 65536 32-bit units from offset 0 without deleting; a property of another type
    // or format yields an empty list, but its buffer is still freed below.
    if (XGetWindowProperty(display, window, property, 0, 65536, False, type, &actualType, &format,
                           &count, &remaining, &data) == Success
        && data && format == 32 && actualType == type) {
        // Xlib hands 32-bit properties over as longs.
        const auto *items = reinterpret_cast<const unsigned long *>(data);
        values = QList<unsigned long>(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

bool hasProperty(Display *display, Window window, Atom property)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    // A zero-length read returns only the type; a missing property comes back with type None,
    // which is 0.
    const bool found = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType,
                                          &actualType, &format, &count, &remaining, &data)
                           == Success
                       && actualType != 0;
    if (data)
        XFree(data);
    return found;
}

void sendRootMessage(Display *display, Window window, Atom type, long d0, long d1, long d2, long d3,
                     long d4)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = d0;
    event.xclient.data.l[1] = d1;
    event.xclient.data.l[2] = d2;
    event.xclient.data.l[3] = d3;
    event.xclient.data.l[4] = d4;
    // The window travels inside the event, while the event itself goes to the root with the
    // substructure masks, the way EWMH expects root messages.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool wmSupports(Display *display, const char *hint)
{
    const QList<unsigned long> supported =
        longProperty(display, DefaultRootWindow(display), atom(display, "_NET_SUPPORTED"), XA_ATOM);
    // Both atoms are interned with creation allowed, so a hint that no window manager has set
    // still gets an atom and is simply not found.
    return supported.contains(atom(display, hint));
}

unsigned int keycodeForKeysym(Display *display, unsigned long keysym)
{
    if (keysym == NoSymbol) // empty map slots hold NoSymbol too: that is no key
        return 0;
    // Xlib's own keycode cache is refreshed from events that Qt's event loop consumes, so it can
    // be stale after a layout change; the map is read afresh instead.
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    KeySym *map = XGetKeyboardMapping(display, KeyCode(minKeycode), maxKeycode - minKeycode + 1, &perKeycode);
    if (!map)
        return 0;
    unsigned int found = 0;
    // The unshifted symbol first, so that a key is found where it is typed without Shift.
    for (int column = 0; column < perKeycode && !found; ++column) {
        for (int code = minKeycode; code <= maxKeycode; ++code) {
            if (map[(code - minKeycode) * perKeycode + column] == keysym) {
                found = unsigned(code);
                break;
            }
        }
    }
    XFree(map);
    return found;
}

unsigned int keycodeForKeyName(Display *display, const char *name)
{
    XkbDescPtr xkb = XkbGetMap(display, 0, XkbUseCoreKbd);
    if (!xkb)
        return 0;
    unsigned int found = 0;
    if (XkbGetNames(display, XkbKeyNamesMask, xkb) == Success && xkb->names && xkb->names->keys) {
        for (int code = xkb->min_key_code; code <= xkb->max_key_code && !found; ++code) {
            // XKB key names are fixed four-character fields without a guaranteed terminator, so
            // only that many characters are compared.
            if (std::strncmp(xkb->names->keys[code].name, name, XkbKeyNameLength) == 0)
                found = unsigned(code);
        }
    }
    XkbFreeKeyboard(xkb, 0, True);
    return found;
}

unsigned int modifierMaskForKeysym(Display *display, unsigned long keysym)
{
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    KeySym *map = XGetKeyboardMapping(display, KeyCode(minKeycode), maxKeycode - minKeycode + 1, &perKeycode);
    XModifierKeymap *modifiers = XGetModifierMapping(display);
    unsigned int mask = 0;
    if (map && modifiers) {
        auto produces = [&](int keycode) {
            if (keycode < minKeycode || keycode > maxKeycode)
                return false;
            for (int column = 0; column < perKeycode; ++column) {
                if (map[(keycode - minKeycode) * perKeycode + column] == keysym)
                    return true;
            }
            return false;
        };
        // The modifier map has eight rows (Shift, Lock, Control, Mod1 to Mod5) of max_keypermod
        // keycodes each; a match in row 4 sets bit 1 << 4, and several rows are OR'd together.
        // Unused slots hold 0, which produces rejects as out of range.
        for (int index = 0; index < 8; ++index) {
            for (int k = 0; k < modifiers->max_keypermod; ++k) {
                if (produces(modifiers->modifiermap[index * modifiers->max_keypermod + k]))
                    mask |= 1u << index;
            }
        }
    }
    if (map)
        XFree(map);
    if (modifiers)
        XFreeModifiermap(modifiers);
    return mask;
}

Window clientWindow(Display *display, Window topLevel)
{
    const Atom wmState = atom(display, "WM_STATE");
    QList<Window> level{topLevel};
    // Breadth first, a few levels: window managers put the client one or two levels down.
    for (int depth = 0; depth < 4 && !level.isEmpty(); ++depth) {
        QList<Window> next;
        for (Window window : std::as_const(level)) {
            if (hasProperty(display, window, wmState))
                return window;
            Window root = 0;
            Window parent = 0;
            Window *children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(display, window, &root, &parent, &children, &count) && children) {
                next.append(QList<Window>(children, children + count));
                XFree(children);
            }
        }
        level.swap(next);
    }
    return topLevel;
}

bool isViewable(Display *display, Window window)
{
    XWindowAttributes attributes;
    // IsViewable also requires every ancestor to be mapped; a failed attribute query gives false.
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

} // namespace x11
#endif
