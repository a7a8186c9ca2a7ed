/*
 * Picks and owns the program's single platform instance and holds the helpers shared by the X11
 * and plain-Qt versions. instance() builds it lazily through create(), which tries X11 and
 * otherwise falls back to QtPlatform, and parents it to the application object. The overlay
 * helpers change window flags only when they differ and re-show a window that the change hid.
 */
#include "Platform.h"

#include "PlatformQt.h"
#include "WindowDragger.h"
#ifdef QC_HAVE_X11
#include "PlatformX11.h"
#endif

#include <QCoreApplication>
#include <QCursor>
#include <QWindow>

Platform::~Platform() = default;

Platform &Platform::instance()
{
    // A QPointer becomes null once the application object deletes the instance, so a later call
    // creates a new one instead of using a dangling pointer.
    static QPointer<Platform> program;
    if (!program) {
        std::unique_ptr<Platform> created = create();
        created->setParent(QCoreApplication::instance()); // gone before the display connection
        program = created.release();
    }
    return *program;
}

std::unique_ptr<Platform> Platform::create()
{
#ifdef QC_HAVE_X11
    if (std::unique_ptr<Platform> x11 = X11Platform::tryCreate())
        return x11;
#endif
    return createFallback();
}

std::unique_ptr<Platform> Platform::createFallback()
{
    return std::make_unique<QtPlatform>();
}

void Platform::setOverlayBorders(QWidget *window, bool borders)
{
    if (!window)
        return;
    const bool wasVisible = window->isVisible();
    // The flag equal to `borders` means the frame is wrong: for example borders=true on a
    // frameless window clears the hint.
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint) == borders)
        window->setWindowFlag(Qt::FramelessWindowHint, !borders);
    prepareOverlayWindow(window);
    if (wasVisible && !window->isVisible())
        window->show();
}

QPoint Platform::cursorPos()
{
    return QCursor::pos();
}

bool Platform::isTopWindow(const QWidget *window) const
{
    if (!window || !window->internalWinId())
        return false;
    const WId top = topWindow();
    return top != 0 && top == window->internalWinId();
}

void Platform::unregisterAllHotKeys()
{
    // The ids are copied before the loop, so each unregistering cannot disturb the iteration.
    const QList<int> ids = registeredHotKeys();
    for (int id : ids)
        unregisterHotKey(id);
}

void Platform::applyOverlayFlags(QWidget *window, bool bypassWindowManager)
{
    const bool wasVisible = window->isVisible();
    bool changed = false;
    auto set = [&](Qt::WindowType flag, bool on) {
        if (window->windowFlags().testFlag(flag) != on) {
            window->setWindowFlag(flag, on); // hides a visible window
            changed = true;
        }
    };
    set(Qt::WindowStaysOnTopHint, true);
    set(Qt::WindowDoesNotAcceptFocus, true);
    set(Qt::X11BypassWindowManagerHint, bypassWindowManager);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    // Re-shows the window only when one of the flag changes above hid it.
    if (changed && wasVisible && !window->isVisible())
        window->show();
}

void Platform::moveWithMouse(QWidget *window, const QPoint &pressGlobal, bool trySystemMove)
{
    if (!window)
        return;
    // When startSystemMove() fails or there is no native window, the move falls back to
    // WindowDragger.
    if (trySystemMove && window->windowHandle() && window->windowHandle()->startSystemMove())
        return;
    WindowDragger::start(window, pressGlobal);
}
