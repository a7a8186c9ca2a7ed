#pragma once
// Where the show windows go: plain geometry, screen coordinates, outer (frame) rectangles.

#include <QPoint>
#include <QRect>

// Height of the subtitle window during a show.
constexpr int SubtitleWindowHeight = 222;
// Size of the remote control.
constexpr int RemoteWidth = 105;
constexpr int RemoteHeight = 162;

// The subtitle window of a show: the monitor's full width, at its bottom or top edge.
QRect SubtitleWindowBounds(const QRect &monitor, bool bottom);

// The remote control's top-left: 25 pixels in from the subtitle window's left edge, near the edge
// where the text stands (180 above the bottom edge, or 25 below the top edge).
QPoint RemotePlace(const QRect &subtitleWindow, bool textAtBottom);

// The top-left of a hint of the remote during a show: 3 pixels right of the remote, 20 pixels
// above the cursor.
QPoint HintPlace(const QRect &remoteWindow, const QPoint &cursor);
