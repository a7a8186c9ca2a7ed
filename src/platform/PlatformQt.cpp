#include "PlatformQt.h"

#include <QApplication>

void QtPlatform::prepareOverlayWindow(QWidget *window)
{
    if (window)
        applyOverlayFlags(window, false);
}

void QtPlatform::raiseTopmost(QWidget *window)
{
    if (!window)
        return;
    window->raise();
    m_lastRaised = window;
}

WId QtPlatform::topWindow() const
{
    // Without the window system's stacking order, the best knowledge is our own: the window
    // raised last while it is still shown, else the active window of this program.
    if (m_lastRaised && m_lastRaised->isVisible())
        return m_lastRaised->internalWinId();
    if (const QWidget *active = QApplication::activeWindow())
        return active->internalWinId();
    return 0;
}

bool QtPlatform::registerHotKey(int, int, Qt::KeyboardModifiers)
{
    return false;
}

void QtPlatform::unregisterHotKey(int) {}

QList<int> QtPlatform::registeredHotKeys() const
{
    return {};
}

int QtPlatform::hidePanels()
{
    return 0;
}

void QtPlatform::showPanels() {}

void QtPlatform::setForeground(QWidget *window)
{
    if (!window || QApplication::activeWindow() == window)
        return;
    window->raise();
    window->activateWindow();
}

void QtPlatform::startWindowMove(QWidget *window, const QPoint &pressGlobal)
{
    moveWithMouse(window, pressGlobal, true);
}
