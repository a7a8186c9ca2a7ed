#pragma once
// The X11 platform: EWMH requests to the window manager, Xlib on Qt's own display connection.
// Free of Xlib headers; only Platform.cpp creates it.
#include "Platform.h"

#include <QHash>

struct _XDisplay;
class X11HotKeys;
class X11DesktopWatch;

class X11Platform : public Platform
{
    Q_OBJECT
public:
    // Null unless Qt runs on xcb with a display.
    static std::unique_ptr<Platform> tryCreate();
    ~X11Platform() override;

    bool isX11() const override { return true; }
    void prepareOverlayWindow(QWidget *window) override;
    void raiseTopmost(QWidget *window) override;
    WId topWindow() const override;
    bool registerHotKey(int id, int qtKey, Qt::KeyboardModifiers modifiers) override;
    void unregisterHotKey(int id) override;
    QList<int> registeredHotKeys() const override;
    int hidePanels() override;
    void showPanels() override;
    void setForeground(QWidget *window) override;
    void startWindowMove(QWidget *window, const QPoint &pressGlobal) override;
    QPoint cursorPos() override;

    // Full reads of the stacking order so far (0 without the desktop watch); the rest is learnt
    // from events.
    int stackingReads() const;
    bool compositorRunning() const override;
    void setInputShape(QWidget *window, const QRegion &region) override;
    void clearInputShape(QWidget *window) override;
    void markWithoutShadow(QWidget *window) override;
    void ignorePropertyNotices(QWidget *window) override;

private:
    explicit X11Platform(_XDisplay *display);
    // Index in the watched stack of the window at the top of the topmost band, leaving out
    // `exclude`; -1 when none.
    qsizetype bandTop(unsigned long exclude) const;
    unsigned long clientOf(unsigned long topLevel) const;

    _XDisplay *m_display;
    unsigned long m_root;
    X11HotKeys *m_hotKeys;
    QList<unsigned long> m_hiddenPanels;
    X11DesktopWatch *m_watch = nullptr;
    mutable QHash<unsigned long, unsigned long> m_clients; // frame -> client, for the band's top
    mutable int m_clientsRead = -1;                         // the stack read they belong to
    mutable quint64 m_bandTopGeneration = ~quint64(0);      // the stack copy bandTop(0) was read from
    mutable qsizetype m_bandTop = -1;
    QPoint m_cursor;
    bool m_cursorKnown = false;
};
