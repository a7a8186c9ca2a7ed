#include "MonitorBounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <limits>

MonitorRect monitorRectFromGeometry(const QRect &geometry)
{
    return {geometry.left(), geometry.top(), geometry.left() + geometry.width(),
            geometry.top() + geometry.height()};
}

namespace {

qint64 overlapArea(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// Squared gap between two rectangles along both axes; 0 when they touch or overlap.
qint64 squaredGap(const QRect &a, const QRect &b)
{
    auto gap = [](qint64 lo1, qint64 hi1, qint64 lo2, qint64 hi2) -> qint64 {
        if (hi1 < lo2)
            return lo2 - hi1;
        if (hi2 < lo1)
            return lo1 - hi2;
        return 0;
    };
    // Exclusive right and bottom edges, so a window ending where a monitor starts touches it.
    const qint64 dx = gap(a.left(), qint64(a.left()) + a.width(), b.left(), qint64(b.left()) + b.width());
    const qint64 dy = gap(a.top(), qint64(a.top()) + a.height(), b.top(), qint64(b.top()) + b.height());
    return dx * dx + dy * dy;
}

} // namespace

int nearestMonitorIndex(const QRect &window, const QList<QRect> &monitors)
{
    int best = -1;
    qint64 bestArea = 0;
    for (int i = 0; i < monitors.size(); ++i) {
        const qint64 area = overlapArea(window, monitors[i]);
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    if (best >= 0)
        return best;

    // No overlap (or a window without area): the closest monitor.
    const QRect probe = window.isEmpty() ? QRect(window.topLeft(), QSize(1, 1)) : window;
    qint64 bestGap = std::numeric_limits<qint64>::max();
    for (int i = 0; i < monitors.size(); ++i) {
        const qint64 gap = squaredGap(probe, monitors[i]);
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
        }
    }
    return best;
}

MonitorRect GetMonitorRect(const QWidget *window, QScreen **screen)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QList<QRect> bounds;
    bounds.reserve(screens.size());
    for (const QScreen *s : screens)
        bounds.append(s->geometry());

    // frameGeometry() keeps the last position while the window is hidden.
    const QRect geometry = window ? window->frameGeometry() : QRect();
    const int index = nearestMonitorIndex(geometry, bounds);
    if (screen)
        *screen = index >= 0 ? screens[index] : nullptr;
    return index >= 0 ? monitorRectFromGeometry(bounds[index]) : MonitorRect{};
}
