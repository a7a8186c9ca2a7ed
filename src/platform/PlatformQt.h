#pragma once
// The plain-Qt platform: what Qt alone can do where there is no X server (offscreen, Wayland
// without XWayland, a build without X11). No system-wide hot keys and no panels; the stacking
// order is known only among this program's windows.
#include "Platform.h"

class QtPlatform : public Platform
{
    Q_OBJECT
public:
    bool isX11() const override { return false; }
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
    QPointer<QWidget> m_lastRaised;
};
