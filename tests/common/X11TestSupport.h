#pragma once

// Shared by the tests that talk to the X server on a connection of their own.

#include <QTest>

#include <X11/Xlib.h>

// On a busy machine the window manager may still be starting when a test begins; stacking and
// focus follow its rules only once it runs.
inline bool WaitForWindowManager(Display *display, int timeoutMs = 60000)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    return QTest::qWaitFor(
        [&] {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, remaining = 0;
            unsigned char *data = nullptr;
            XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type,
                               &format, &count, &remaining, &data);
            if (data)
                XFree(data);
            return count == 1;
        },
        timeoutMs);
}
