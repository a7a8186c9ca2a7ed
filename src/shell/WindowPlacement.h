// WindowPlacement, where a window read from the settings may stand.
#pragma once
// A place read from the settings file may lie off every monitor (a monitor unplugged, a file
// edited by hand); such a window could not be reached and would be saved there again.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// A window's top-left corner: `topLeft` as it is when its caption strip (the top `CaptionReach`
// pixels, the whole window if lower) shows at least `MinVisibleWidth` pixels (the whole width if
// narrower) on one monitor; otherwise moved onto the monitor nearest to it, as far as it fits.
QPoint PlaceOnMonitors(QPoint topLeft, QSize size, const QList<QRect> &monitors);

inline constexpr int CaptionReach = 32;
inline constexpr int MinVisibleWidth = 64;
