#pragma once

// Shared by the tests that talk to the X server on a connection of their own.

#include <QImage>
#include <QProcess>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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

// Taps key with the left Ctrl held, through XTest, as a user's keyboard would.
inline void TapCtrl(Display *display, KeySym key)
{
    const KeyCode ctrl = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, ctrl, True, 0);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    XTestFakeKeyEvent(display, ctrl, False, 0);
    XSync(display, False);
}

// The whole screen as the X server shows it, saved to file on the way; a null image when the
// screenshot tool fails.
inline QImage RootScreenshot(const QString &file)
{
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    if (!import.waitForFinished(20000) || import.exitCode() != 0)
        return QImage();
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}
