#pragma once
// The window-system services the program needs beyond Qt: keeping windows on top, the stacking
// order, system-wide hot keys, panels (task bar), the foreground window, moving overlays.
// One implementation talks to X11; a plain-Qt one serves other platforms (offscreen, Wayland
// without XWayland, a build without X11). Every call degrades silently when a service is
// missing. This header is free of X11 types on purpose.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>

class Platform : public QObject
{
    Q_OBJECT
public:
    ~Platform() override;

    // The program's instance, chosen on first use (a QGuiApplication must exist) and owned by
    // the application object.
    static Platform &instance();

    // A new instance of the kind this session supports: X11 when Qt runs on xcb with a display,
    // otherwise the plain-Qt one.
    static std::unique_ptr<Platform> create();
    static std::unique_ptr<Platform> createFallback();

    // True when this instance talks to an X server.
    virtual bool isX11() const = 0;

    // Makes a window an overlay that stays above the video player, also a focused full-screen
    // one, without ever taking the player's keyboard focus. Call it before the first show and
    // again after every change of the window's frame (Qt::FramelessWindowHint); it re-shows the
    // window if changing flags hid it. Recommended window type: Qt::Tool (no task-bar entry).
    virtual void prepareOverlayWindow(QWidget *window) = 0;

    // Frame on or off for an overlay, then prepareOverlayWindow(); a visible window stays visible.
    void setOverlayBorders(QWidget *window, bool borders);

    // Puts a window at the top of the topmost band: it becomes stay-on-top and is restacked above
    // every other program's normal and full-screen windows and above our own windows, but never
    // above another program's override-redirect windows; without moving, resizing or activating
    // it. Nothing is sent when the window is there already.
    virtual void raiseTopmost(QWidget *window) = 0;

    // The top-level window at the top of the topmost band (0 when unknown): the highest window
    // on screen, leaving out other programs' override-redirect windows (menus, tool tips,
    // notifications, screen lockers), which stay above the band.
    virtual WId topWindow() const = 0;
    bool isTopWindow(const QWidget *window) const;

    // System-wide hot keys. A combination held by another program, or a key this keyboard does
    // not have, is not registered (false) and simply does nothing; re-registering an id
    // replaces its key. Presses arrive through hotKeyPressed.
    virtual bool registerHotKey(int id, int qtKey, Qt::KeyboardModifiers modifiers) = 0;
    virtual void unregisterHotKey(int id) = 0;
    void unregisterAllHotKeys();
    // Ids whose combination is grabbed now, in registration order.
    virtual QList<int> registeredHotKeys() const = 0;

    // Hides the desktop's panels (task bars, docks) and remembers exactly which; the count hidden.
    virtual int hidePanels() = 0;
    // Shows again the panels that hidePanels() hid.
    virtual void showPanels() = 0;

    // Brings a window of this program to the foreground even while another program has it.
    virtual void setForeground(QWidget *window) = 0;

    // The pointer's position in screen coordinates. The X11 version asks the server only after
    // the pointer moved since the last answer.
    virtual QPoint cursorPos();

    // Moves a window with the mouse while the left button stays down; call it from the press,
    // with the press position in screen coordinates.
    virtual void startWindowMove(QWidget *window, const QPoint &pressGlobal) = 0;

    // True while a compositing manager owns the screen (_NET_WM_CM_S<n> on X11): windows with
    // per-pixel alpha (Qt::WA_TranslucentBackground) then show see-through where they are
    // transparent, and compositors may draw shadows around windows.
    virtual bool compositorRunning() const { return false; }
    // The region of a window that takes mouse input (window coordinates); clicks elsewhere reach
    // what lies below (an empty region: all of them).
    virtual void setInputShape(QWidget *window, const QRegion &region) { Q_UNUSED(window) Q_UNUSED(region) }
    // The whole window takes mouse input again.
    virtual void clearInputShape(QWidget *window) { Q_UNUSED(window) }
    // Asks compositors not to draw a shadow around a window (a see-through overlay whose shadow
    // would darken the film). Call it once the window exists, before it is shown.
    virtual void markWithoutShadow(QWidget *window) { Q_UNUSED(window) }
    // An overlay whose caption changes all the time while nobody else touches its properties:
    // stop the notices of its own property changes, each of which would wake the program.
    virtual void ignorePropertyNotices(QWidget *window) { Q_UNUSED(window) }

signals:
    // A registered hot key was pressed, whichever program has the focus; modifiers are the
    // ones held, without lock keys (Caps, Num, Scroll).
    void hotKeyPressed(int id, int qtKey, Qt::KeyboardModifiers modifiers);

protected:
    Platform() = default;
    // Sets the overlay flags one at a time (a whole new set would drop the others).
    static void applyOverlayFlags(QWidget *window, bool bypassWindowManager);
    // Starts a manual move when the system cannot do it.
    static void moveWithMouse(QWidget *window, const QPoint &pressGlobal, bool trySystemMove);
};
