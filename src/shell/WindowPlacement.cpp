// WindowPlacement, where a window read from the settings may stand.
#include "WindowPlacement.h"

#include <limits>

namespace {

bool reachable(const QRect &window, const QRect &monitor)
{
    const QRect strip(window.left(), window.top(), window.width(), qMin(window.height(), CaptionReach));
    const QRect seen = strip.intersected(monitor);
    return window.top() >= monitor.top() && seen.width() >= qMin(window.width(), MinVisibleWidth)
        && seen.height() >= strip.height();
}

// Squared distance from the window's centre to the nearest point of the monitor.
qint64 distance(const QRect &window, const QRect &monitor)
{
    const QPoint c = window.center();
    const qint64 dx = c.x() < monitor.left() ? monitor.left() - c.x() : c.x() > monitor.right() ? c.x() - monitor.right() : 0;
    const qint64 dy = c.y() < monitor.top() ? monitor.top() - c.y() : c.y() > monitor.bottom() ? c.y() - monitor.bottom() : 0;
    return dx * dx + dy * dy;
}

} // namespace

QPoint PlaceOnMonitors(QPoint topLeft, QSize size, const QList<QRect> &monitors)
{
    if (monitors.isEmpty())
        return topLeft;
    // Far beyond any desktop, and far enough from the integer limits to do sums with.
    constexpr int Far = 1 << 24;
    const QRect window(QPoint(qBound(-Far, topLeft.x(), Far), qBound(-Far, topLeft.y(), Far)),
                       size.boundedTo(QSize(Far, Far)));
    const QRect *nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect &monitor : monitors) {
        if (reachable(window, monitor))
            return window.topLeft();
        if (const qint64 d = distance(window, monitor); d < best) {
            best = d;
            nearest = &monitor;
        }
    }
    // Inside the monitor where it fits; a window larger than the monitor keeps its top-left
    // corner on it.
    const int x = qMax(nearest->left(), qMin(window.left(), nearest->right() + 1 - window.width()));
    const int y = qMax(nearest->top(), qMin(window.top(), nearest->bottom() + 1 - window.height()));
    return {x, y};
}
