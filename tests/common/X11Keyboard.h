#pragma once

// The keyboard of a test's X server, seen from a connection of the test's own: typing with XTest,
// the live keyboard map, and asking whether a key combination is still free for other programs.

#include <QList>
#include <QProcess>
#include <QStringList>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstring>

namespace x11test {

inline int &trappedErrors()
{
    static int count = 0;
    return count;
}

inline int trapError(Display *, XErrorEvent *)
{
    ++trappedErrors();
    return 0;
}

// The keycode of a keysym in the live map (Xlib's own lookup can use a stale copy after a
// layout change); 0 if no key carries it.
inline unsigned int keycodeOf(Display *display, KeySym keysym)
{
    int minKeycode = 0, maxKeycode = 0, perKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    KeySym *map = XGetKeyboardMapping(display, KeyCode(minKeycode), maxKeycode - minKeycode + 1, &perKeycode);
    unsigned int found = 0;
    for (int column = 0; column < perKeycode && !found; ++column)
        for (int code = minKeycode; code <= maxKeycode && !found; ++code)
            if (map[(code - minKeycode) * perKeycode + column] == keysym)
                found = unsigned(code);
    XFree(map);
    return found;
}

// The keycode of a key by its XKB position name ("AD10": the key right of O on a US keyboard).
inline unsigned int keycodeAt(Display *display, const char *position)
{
    XkbDescPtr xkb = XkbGetMap(display, 0, XkbUseCoreKbd);
    unsigned int found = 0;
    if (xkb && XkbGetNames(display, XkbKeyNamesMask, xkb) == Success && xkb->names && xkb->names->keys) {
        for (int code = xkb->min_key_code; code <= xkb->max_key_code && !found; ++code)
            if (std::strncmp(xkb->names->keys[code].name, position, XkbKeyNameLength) == 0)
                found = unsigned(code);
    }
    if (xkb)
        XkbFreeKeyboard(xkb, 0, True);
    return found;
}

// Presses the held modifiers, taps the key, releases the modifiers in reverse order.
inline void tapCode(Display *display, const QList<KeySym> &held, unsigned int keycode)
{
    for (KeySym modifier : held)
        XTestFakeKeyEvent(display, keycodeOf(display, modifier), True, 0);
    XTestFakeKeyEvent(display, keycode, True, 0);
    XTestFakeKeyEvent(display, keycode, False, 0);
    for (qsizetype i = held.size(); i-- > 0;)
        XTestFakeKeyEvent(display, keycodeOf(display, held[i]), False, 0);
    XSync(display, False);
}

// The modifier bit of a lock key in the live modifier map (Caps Lock is always Lock).
inline unsigned int lockMask(Display *display, KeySym lock)
{
    if (lock == XK_Caps_Lock)
        return LockMask;
    const unsigned int code = keycodeOf(display, lock);
    XModifierKeymap *map = XGetModifierMapping(display);
    unsigned int mask = 0;
    for (int i = 0; i < 8 * map->max_keypermod; ++i) {
        if (code && map->modifiermap[i] == code)
            mask = 1u << (i / map->max_keypermod);
    }
    XFreeModifiermap(map);
    return mask;
}

inline unsigned int pointerState(Display *display)
{
    Window root, child;
    int rx, ry, wx, wy;
    unsigned int state = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rx, &ry, &wx, &wy, &state);
    return state;
}

// Whether a fresh client may grab the combination: false while any client holds it.
inline bool otherClientCanGrab(unsigned int keycode, unsigned int modifiers)
{
    Display *other = XOpenDisplay(nullptr);
    XSync(other, False);
    const XErrorHandler previous = XSetErrorHandler(trapError);
    const int before = trappedErrors();
    XGrabKey(other, int(keycode), modifiers, DefaultRootWindow(other), True, GrabModeAsync, GrabModeAsync);
    XSync(other, False);
    XSetErrorHandler(previous);
    const bool granted = trappedErrors() == before;
    XCloseDisplay(other);
    return granted;
}

// Every lock-key combination that a hot key is grabbed with (Caps, Num, Scroll Lock).
inline QList<unsigned int> lockCombinations(Display *display)
{
    QList<unsigned int> combinations{0u};
    for (unsigned int lock : {unsigned(LockMask), lockMask(display, XK_Num_Lock), lockMask(display, XK_Scroll_Lock)}) {
        if (!lock)
            continue;
        const qsizetype n = combinations.size();
        for (qsizetype i = 0; i < n; ++i)
            combinations.append(combinations[i] | lock);
    }
    return combinations;
}

// Whether the X server sends typed keys to the window now. A toolkit may call its window active a
// moment before the window manager has moved the input focus there, and keys typed in between
// reach no window at all.
inline bool hasInputFocus(Display *display, unsigned long window)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == window;
}

// Runs setxkbmap on the test's display; true when it succeeded.
inline bool setLayout(const QString &layout)
{
    QProcess p;
    p.start(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layout});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Moves a keysym to a key that types nothing, as a layout switch moves letters, and puts it back
// when it goes out of scope.
class MovedKey {
public:
    MovedKey(Display *display, KeySym keysym)
        : m_display(display)
    {
        int minKeycode = 0, maxKeycode = 0;
        XDisplayKeycodes(display, &minKeycode, &maxKeycode);
        KeySym *map = XGetKeyboardMapping(display, KeyCode(minKeycode), maxKeycode - minKeycode + 1, &m_per);
        auto symsOf = [&](int code) {
            return QList<KeySym>(map + (code - minKeycode) * m_per, map + (code - minKeycode + 1) * m_per);
        };
        m_oldCode = int(keycodeOf(display, keysym));
        for (int code = maxKeycode; code >= minKeycode && !m_newCode; --code) {
            const QList<KeySym> syms = symsOf(code);
            if (std::all_of(syms.begin(), syms.end(), [](KeySym s) { return s == NoSymbol; }))
                m_newCode = code;
        }
        if (m_oldCode && m_newCode) {
            m_syms = symsOf(m_oldCode);
            m_none = QList<KeySym>(m_per, NoSymbol);
            XChangeKeyboardMapping(display, m_newCode, m_per, m_syms.data(), 1);
            XChangeKeyboardMapping(display, m_oldCode, m_per, m_none.data(), 1);
            XSync(display, False);
        }
        XFree(map);
    }
    ~MovedKey()
    {
        if (!m_oldCode || !m_newCode)
            return;
        XChangeKeyboardMapping(m_display, m_oldCode, m_per, m_syms.data(), 1);
        XChangeKeyboardMapping(m_display, m_newCode, m_per, m_none.data(), 1);
        XSync(m_display, False);
    }
    bool moved() const { return m_oldCode && m_newCode; }
    unsigned int oldCode() const { return unsigned(m_oldCode); }
    unsigned int newCode() const { return unsigned(m_newCode); }

private:
    Display *m_display;
    int m_per = 0;
    int m_oldCode = 0;
    int m_newCode = 0;
    QList<KeySym> m_syms;
    QList<KeySym> m_none;
};

} // namespace x11test
