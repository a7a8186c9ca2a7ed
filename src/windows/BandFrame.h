// The frame that the subtitle window draws around itself.
#pragma once
// With its borders shown the subtitle window looks like a sizeable tool window: an edge to resize
// it by, a small caption bar with the caption line and a close box. The window draws them itself
// inside its own rectangle instead of asking the window manager for a frame, so the window stays
// an overlay above a focused full-screen player, keeps its outer rectangle when the borders come
// and go, and sees every click (a window-manager move would swallow the double click that hides
// the borders again). Plain geometry and painting here; the window does the moving and sizing.

#include <QMargins>
#include <QRect>
#include <QString>

class QPainter;
class QPalette;
class QFont;

namespace BandFrame {

constexpr int EdgeWidth = 4;     // the sizing edge, drawn
constexpr int CaptionHeight = 18;
constexpr int GripWidth = 6;     // from the outer edge inwards: a press here resizes
constexpr int CornerLength = 16; // along an edge from a corner: a press here resizes both ways

// What lies under a point of the window (window coordinates) while the borders are shown.
enum class Zone {
    Inside,   // the window's own area: a left press drags the window (as without borders)
    Caption,  // the caption bar: moves the window
    CloseBox, // closes the window
    Edge,     // resizes by the edges in `edges`
};

struct Hit {
    Zone zone = Zone::Inside;
    Qt::Edges edges;
};

// Room the frame takes at each side of a window of any size.
QMargins Insets();
QRect CaptionRect(const QSize &window);
QRect CloseBoxRect(const QSize &window);
Hit HitTest(const QSize &window, const QPoint &pos);
// The cursor shape that tells what a press at this hit would do.
Qt::CursorShape CursorFor(const Hit &hit);

// The least size of a window with the frame: the caption's close box and a line of text fit.
QSize MinimumSize();

// Draws the edge, the caption bar with `caption` (elided) and the close box.
void Paint(QPainter &painter, const QSize &window, const QString &caption, const QPalette &palette,
           const QFont &font);

} // namespace BandFrame
