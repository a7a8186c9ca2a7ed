#pragma once
// The X11 platform: EWMH requests to the window manager, Xlib on Qt's own display connection.
// Free of Xlib headers; only Platform.cpp creates it.
#include "Platform.h"

struct _XDisplay;
class X11HotKeys;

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

private:
    explicit X11Platform(_XDisplay *display);

    _XDisplay *m_display;
    unsigned long m_root;
    X11HotKeys *m_hotKeys;
    QList<unsigned long> m_hiddenPanels;
};
