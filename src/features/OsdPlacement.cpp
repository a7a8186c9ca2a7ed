// OSD message joining and placement.
#include "OsdPlacement.h"

#include "LabelGeometry.h"

namespace {
constexpr int Margin = 20; // pixels between the window and the monitor's edges, first and last rows
}

OsdMessage JoinOsdMessage(bool visible, const QString &shown, quint8 shownId, const QString &cpt, quint8 id)
{
    // Stacking needs both ids non-zero and different while visible; shown id 2 and new id 3 give
    // "old\r\nnew" with id 0, so a third report replaces both.
    if (visible && id != shownId && id != 0 && shownId != 0)
        return {shown + QStringLiteral("\r\n") + cpt, 0};
    return {cpt, id};
}

quint8 ValidOsdPosition(quint8 posId)
{
    return posId == 0 || posId > 15 ? 6 : posId;
}

QPoint OsdWindowPosition(quint8 posId, const QRect &monitor, const QSize &window)
{
    const int L = monitor.left();
    const int T = monitor.top();
    const int MW = monitor.width();
    const int MH = monitor.height();
    const int W = window.width();
    const int H = window.height();
    // Places 1 to 15 become index 0 to 14: index / 3 is the row, index % 3 the column; place 6 is
    // index 5, row 1, column 2 (right).
    const int index = ValidOsdPosition(posId) - 1;

    const int bottomRow = T + MH - H - Margin;
    int y = 0;
    switch (index / 3) {
    case 0: y = T + Margin; break;
    case 1: y = T + RoundHalfEven(MH / 5.0) + Margin; break;
    case 2: y = T + RoundHalfEven((MH - H) / 2.0); break;
    case 3: y = T + RoundHalfEven(MH / 5.0 * 3) - Margin; break;
    default: y = bottomRow; break;
    }
    int x = 0;
    switch (index % 3) {
    case 0: x = L + Margin; break;
    case 1: x = L + RoundHalfEven((MW - W) / 2.0); break;
    default: x = L + MW - W - Margin; break;
    }
    // A tall window on a lower row is clamped to the bottom row's top.
    if (y > bottomRow)
        y = bottomRow;
    return {x, y};
}
