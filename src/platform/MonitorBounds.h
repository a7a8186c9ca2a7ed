#pragma once
// Bounds of the monitor on which a window lies.
#include <QList>
#include <QRect>

class QScreen;
class QWidget;

// Screen coordinates; right and bottom are exclusive. Monitors left of or above the primary
// one have negative coordinates.
struct MonitorRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const MonitorRect &, const MonitorRect &) = default;
};

MonitorRect monitorRectFromGeometry(const QRect &geometry);

// Index of the monitor a window belongs to: the one with the largest overlap, or, when the
// window overlaps none, the one closest to it. Ties go to the earlier monitor. -1 for no monitors.
int nearestMonitorIndex(const QRect &window, const QList<QRect> &monitors);

// The monitor nearest to the window and its bounds. A hidden window is looked up by its last
// geometry. With no screen at all the rectangle is empty and *screen is null.
MonitorRect GetMonitorRect(const QWidget *window, QScreen **screen = nullptr);
