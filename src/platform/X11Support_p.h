#pragma once
// Small Xlib helpers shared by the X11 platform files. Private: include only from .cpp files
// built with QC_HAVE_X11 (Xlib's macros clash with Qt names, so include it after Qt headers).
#include <QByteArray>
#include <QList>

#include <X11/Xlib.h>

namespace x11 {

// Catches the X errors of the requests made while it lives, instead of Xlib's default handler
// ending the program. Errors are collected with XSync; UI thread only.
class ErrorTrap
{
public:
    explicit ErrorTrap(Display *display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

    // Waits for every request so far and tells whether any of them failed since the last call.
    bool failed();

private:
    Display *m_display;
    XErrorHandler m_previous;
    int m_errorsBefore;
};

Atom atom(Display *display, const char *name);

// A 32-bit property (windows, atoms, cardinals) as a list; empty when missing.
QList<unsigned long> longProperty(Display *display, Window window, Atom property, Atom type);
bool hasProperty(Display *display, Window window, Atom property);

// Sends an EWMH client message to the root window, as pagers and taskbars do.
void sendRootMessage(Display *display, Window window, Atom type, long d0, long d1 = 0, long d2 = 0,
                     long d3 = 0, long d4 = 0);

// True when the running window manager announces the given hint in _NET_SUPPORTED.
bool wmSupports(Display *display, const char *hint);

// The keycode that produces a keysym in the current (fresh, uncached) keyboard map; 0 if none.
unsigned int keycodeForKeysym(Display *display, unsigned long keysym);

// The keycode of a key by its XKB name ("AD10"), whatever it types in the current layout; 0 if
// the keyboard has no such key.
unsigned int keycodeForKeyName(Display *display, const char *name);

// The modifier masks of Num Lock and Scroll Lock in the live modifier map (0 when unmapped).
unsigned int modifierMaskForKeysym(Display *display, unsigned long keysym);

// The client window inside a top-level window (a window-manager frame holds it); the window
// itself when it carries WM_STATE or no descendant does.
Window clientWindow(Display *display, Window topLevel);

bool isViewable(Display *display, Window window);

} // namespace x11
