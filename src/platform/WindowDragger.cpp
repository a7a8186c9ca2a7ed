/*
 * Only one drag runs at a time, kept in a file-wide guarded pointer: start() ends any earlier drag
 * and creates a dragger that filters every event of the application. Each left-button mouse move
 * places the window again from the state recorded at the press. A release of the left button, or a
 * move with it no longer down, calls finish(), which clears the pointer and deletes the dragger
 * later.
 */
#include "WindowDragger.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {
// Guarded, so it reads null once the dragger is deleted and active() never hands out a dangling
// pointer.
QPointer<WindowDragger> current;
}

WindowDragger::WindowDragger(QWidget *window, const QPoint &pressGlobal, Qt::Edges edges)
    : QObject(qApp) // freed with the application if a drag never ends
    , m_window(window)
    , m_pressGlobal(pressGlobal)
    , m_startPos(window->pos())
    , m_start(window->geometry())
    , m_edges(edges)
{
    qApp->installEventFilter(this);
}

WindowDragger::~WindowDragger()
{
    // The filter can only be removed while an application object exists to hold it.
    if (qApp)
        qApp->removeEventFilter(this);
}

WindowDragger *WindowDragger::start(QWidget *window, const QPoint &pressGlobal, Qt::Edges edges)
{
    if (!window || !qApp)
        return nullptr;
    // Ending the earlier drag first keeps two draggers from moving windows on the same mouse
    // moves.
    if (current)
        current->finish();
    current = new WindowDragger(window, pressGlobal, edges);
    return current;
}

WindowDragger *WindowDragger::active()
{
    return current;
}

// Right and bottom are inclusive, hence the +1 and -1. Example: start (10,10)-(109,59), a width of
// 100, LeftEdge, delta.x +80, minimum width 40: left = min(90, 109 + 1 - 40 = 70) = 70, so the
// width is 109 - 70 + 1 = 40 and the right edge stays put.
QRect WindowDragger::resized(const QRect &start, Qt::Edges edges, const QPoint &delta, const QSize &minimum)
{
    int left = start.left(), top = start.top(), right = start.right(), bottom = start.bottom();
    if (edges & Qt::LeftEdge)
        left = qMin(left + delta.x(), right + 1 - minimum.width());
    if (edges & Qt::RightEdge)
        right = qMax(right + delta.x(), left + minimum.width() - 1);
    if (edges & Qt::TopEdge)
        top = qMin(top + delta.y(), bottom + 1 - minimum.height());
    if (edges & Qt::BottomEdge)
        bottom = qMax(bottom + delta.y(), top + minimum.height() - 1);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void WindowDragger::finish()
{
    qApp->removeEventFilter(this);
    if (current == this)
        current = nullptr;
    // finish() runs inside eventFilter, so deleting at once would free the object while its own
    // filter is still running.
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
        const QPoint delta = mouse->globalPosition().toPoint() - m_pressGlobal;
        if (!m_edges) {
            const QPoint target = m_startPos + delta;
            if (m_window->pos() != target)
                m_window->move(target);
            break;
        }
        const QRect target = resized(m_start, m_edges, delta, m_window->minimumSize());
        if (m_window->geometry() != target)
            m_window->setGeometry(target);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            finish();
        break;
    default:
        break;
    }
    // The filter only watches: returning false lets every mouse event still reach its own
    // receiver.
    return false;
}
