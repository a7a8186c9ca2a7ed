/*
 * Works out where the show windows go from rectangles alone: the subtitle band on a monitor, the
 * remote's top-left from the band, and a hint's top-left from the remote and the cursor.
 */
#include "ShowPlacement.h"

QRect SubtitleWindowBounds(const QRect &monitor, bool bottom)
{
    // A monitor 1080 high at top 0, with bottom set, gives a band that starts at 1080 - 222 = 858.
    const int top = bottom ? monitor.top() + monitor.height() - SubtitleWindowHeight : monitor.top();
    return QRect(monitor.left(), top, monitor.width(), SubtitleWindowHeight);
}

QPoint RemotePlace(const QRect &subtitleWindow, bool textAtBottom)
{
    const int top = textAtBottom ? subtitleWindow.top() + subtitleWindow.height() - 180
                                 : subtitleWindow.top() + 25;
    return QPoint(subtitleWindow.left() + 25, top);
}

QPoint HintPlace(const QRect &remoteWindow, const QPoint &cursor)
{
    return QPoint(remoteWindow.left() + remoteWindow.width() + 3, cursor.y() - 20);
}
