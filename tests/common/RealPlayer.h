#pragma once

// A real video player, full screen and focused, as the user has it while a show runs: mpv (or
// ffplay when mpv is missing) playing a plain-coloured film, started and ended by the test.

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

class RealPlayer {
public:
    // The film's colour as the player is asked to show it (the screen may differ by a little).
    static constexpr QRgb Colour = 0xff289641;

    explicit RealPlayer(Display *display)
        : m_display(display)
    {
    }
    ~RealPlayer() { stop(); }

    // Starts the player full screen over a `width` x `height` screen and waits until its window
    // has the focus; false if no player came up.
    bool start(int width, int height)
    {
        const QString colour = QStringLiteral("0x%1").arg(Colour & 0xffffff, 6, 16, QLatin1Char('0'));
        // The film has the screen's shape, so that it fills it without black bars.
        const QString source =
            QStringLiteral("color=c=%1:s=%2x%3:r=5").arg(colour).arg(width / 4).arg(height / 4);
        if (!QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty()) {
            m_process.start(QStringLiteral("mpv"),
                            {QStringLiteral("--no-config"), QStringLiteral("--fs"), QStringLiteral("--vo=x11"),
                             QStringLiteral("--ao=null"), QStringLiteral("--loop=inf"), QStringLiteral("--no-osc"),
                             QStringLiteral("--osd-level=0"), QStringLiteral("--no-input-default-bindings"),
                             QStringLiteral("--cursor-autohide=no"), QStringLiteral("--title=film"),
                             QStringLiteral("av://lavfi:") + source});
        } else {
            m_process.start(QStringLiteral("ffplay"),
                            {QStringLiteral("-fs"), QStringLiteral("-an"), QStringLiteral("-loglevel"),
                             QStringLiteral("quiet"), QStringLiteral("-window_title"), QStringLiteral("film"),
                             QStringLiteral("-f"), QStringLiteral("lavfi"), source});
        }
        if (!m_process.waitForStarted(20000))
            return false;
        return QTest::qWaitFor([this] { return (m_window = findWindow()) != 0 && isActive(); }, 60000);
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The player's top-level client window (0 until it is mapped).
    Window window() const { return m_window; }

    bool isActive() const
    {
        const unsigned long active = property(DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW");
        return active != 0 && active == m_window;
    }

    // Asks the window manager to focus and raise the player, as a click into it does.
    void activate() const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = m_window;
        event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // as a pager asks
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, DefaultRootWindow(m_display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XRaiseWindow(m_display, m_window);
        XSync(m_display, False);
    }

private:
    unsigned long property(Window window, const char *name) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char *data = nullptr;
        unsigned long value = 0;
        if (XGetWindowProperty(m_display, window, XInternAtom(m_display, name, False), 0, 1, False,
                               AnyPropertyType, &type, &format, &count, &remaining, &data) == Success
            && data && count == 1 && format == 32)
            value = *reinterpret_cast<unsigned long *>(data);
        if (data)
            XFree(data);
        return value;
    }

    // The managed window that carries the player's process id.
    Window findWindow() const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char *data = nullptr;
        Window found = 0;
        if (XGetWindowProperty(m_display, DefaultRootWindow(m_display),
                               XInternAtom(m_display, "_NET_CLIENT_LIST", False), 0, 1024, False, XA_WINDOW,
                               &type, &format, &count, &remaining, &data) == Success && data) {
            const auto *windows = reinterpret_cast<const unsigned long *>(data);
            for (unsigned long i = 0; i < count && !found; ++i)
                if (property(windows[i], "_NET_WM_PID") == (unsigned long)m_process.processId())
                    found = windows[i];
        }
        if (data)
            XFree(data);
        return found;
    }

    Display *m_display;
    QProcess m_process;
    Window m_window = 0;
};
