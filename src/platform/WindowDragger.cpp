#include "WindowDragger.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {
QPointer<WindowDragger> current;
}

WindowDragger::WindowDragger(QWidget *window, const QPoint &pressGlobal)
    : QObject(qApp) // freed with the application if a drag never ends
    , m_window(window)
    , m_pressGlobal(pressGlobal)
    , m_startPos(window->pos())
{
    qApp->installEventFilter(this);
}

WindowDragger::~WindowDragger()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

WindowDragger *WindowDragger::start(QWidget *window, const QPoint &pressGlobal)
{
    if (!window || !qApp)
        return nullptr;
    if (current)
        current->finish();
    current = new WindowDragger(window, pressGlobal);
    return current;
}

WindowDragger *WindowDragger::active()
{
    return current;
}

void WindowDragger::finish()
{
    qApp->removeEventFilter(this);
    if (current == this)
        current = nullptr;
    deleteLater();
}

bool WindowDragger::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_window || !(mouse->buttons() & Qt::LeftButton)) {
            finish(); // the release went elsewhere
            break;
        }
        // The same move reaches several receivers (window, then widget, then its parents);
        // placing from the start position makes each delivery land on the same spot.
        const QPoint target = m_startPos + (mouse->globalPosition().toPoint() - m_pressGlobal);
        if (m_window->pos() != target)
            m_window->move(target);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            finish();
        break;
    default:
        break;
    }
    return false;
}
