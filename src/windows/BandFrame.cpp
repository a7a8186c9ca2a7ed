// The frame that the subtitle window draws around itself.
#include "BandFrame.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

namespace BandFrame {

// The top inset includes the caption: (4, 22, 4, 4).
QMargins Insets()
{
    return QMargins(EdgeWidth, EdgeWidth + CaptionHeight, EdgeWidth, EdgeWidth);
}

QRect CaptionRect(const QSize &window)
{
    // The caption lies inside the edge; its width stops at 0 for windows narrower than both edges
    // together.
    return QRect(EdgeWidth, EdgeWidth, qMax(0, window.width() - 2 * EdgeWidth), CaptionHeight);
}

QRect CloseBoxRect(const QSize &window)
{
    const QRect caption = CaptionRect(window);
    const int side = CaptionHeight - 4;
    // A square of side 14, inset 2 px from the caption's top and right. At width 200 the caption's
    // right is 195, so the box spans x 180–193 and y 6–19.
    return QRect(caption.right() - 2 - side + 1, caption.top() + 2, side, side);
}

Hit HitTest(const QSize &window, const QPoint &pos)
{
    const QRect all(QPoint(0, 0), window);
    // Points outside the window give the default hit: Inside, with no edges.
    if (!all.contains(pos))
        return {};
    Qt::Edges edges;
    const bool nearLeft = pos.x() < GripWidth, nearRight = pos.x() >= window.width() - GripWidth;
    const bool nearTop = pos.y() < GripWidth, nearBottom = pos.y() >= window.height() - GripWidth;
    const bool cornerX = pos.x() < CornerLength || pos.x() >= window.width() - CornerLength;
    const bool cornerY = pos.y() < CornerLength || pos.y() >= window.height() - CornerLength;
    // The grips are tested before the close box and caption, so they win where these overlap. Near
    // a corner, a press on the top or bottom grip also takes a side edge; the half-width test
    // picks which side. At width 200, (10, 2) gives Left and Top.
    if (nearLeft || (cornerX && (nearTop || nearBottom) && pos.x() < window.width() / 2))
        edges |= Qt::LeftEdge;
    if (nearRight || (cornerX && (nearTop || nearBottom) && pos.x() >= window.width() / 2))
        edges |= Qt::RightEdge;
    if (nearTop || (cornerY && (nearLeft || nearRight) && pos.y() < window.height() / 2))
        edges |= Qt::TopEdge;
    if (nearBottom || (cornerY && (nearLeft || nearRight) && pos.y() >= window.height() / 2))
        edges |= Qt::BottomEdge;
    if (edges)
        return {Zone::Edge, edges};
    if (CloseBoxRect(window).contains(pos))
        return {Zone::CloseBox, {}};
    if (CaptionRect(window).contains(pos))
        return {Zone::Caption, {}};
    return {};
}

Qt::CursorShape CursorFor(const Hit &hit)
{
    if (hit.zone != Zone::Edge)
        return Qt::ArrowCursor;
    const bool horizontal = hit.edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = hit.edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Left with Top, or neither (so Right with Bottom), runs top-left to bottom-right and
        // takes the F-diagonal cursor; the mixed pairs take the B-diagonal one.
        const bool falling = (hit.edges & Qt::LeftEdge) == bool(hit.edges & Qt::TopEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

QSize MinimumSize()
{
    // Room for the caption's close box and a line of text.
    return QSize(8 * CaptionHeight, Insets().top() + Insets().bottom() + CaptionHeight);
}

void Paint(QPainter &painter, const QSize &window, const QString &caption, const QPalette &palette,
           const QFont &font)
{
    const QRect all(QPoint(0, 0), window);
    // Saved and restored, so the caller's pen, font, clip and render hints come back unchanged.
    painter.save();
    // The edge: a raised face like a window frame.
    const QRegion edge = QRegion(all) - QRegion(all.marginsRemoved(QMargins(EdgeWidth, EdgeWidth, EdgeWidth, EdgeWidth)));
    // Clipped to the 4-pixel ring, so the button-coloured fill covers only the edge and leaves the
    // caption and inner area alone.
    painter.setClipRegion(edge);
    painter.fillRect(all, palette.color(QPalette::Button));
    painter.setPen(palette.color(QPalette::Shadow));
    // Shrunk by one pixel so the dark outline falls on the outermost pixel row and column; the
    // light line inside it gives the raised look.
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    painter.setPen(palette.color(QPalette::Light));
    painter.drawRect(all.adjusted(1, 1, -2, -2));
    painter.setClipping(false);

    // The caption bar, coloured like a window's title.
    const QRect bar = CaptionRect(window);
    const QColor title = palette.color(QPalette::Highlight);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    // The gradient runs from darker at the left to lighter at the right.
    gradient.setColorAt(0, title.darker(130));
    gradient.setColorAt(1, title.lighter(130));
    painter.fillRect(bar, gradient);

    const QRect box = CloseBoxRect(window);
    painter.fillRect(box, palette.color(QPalette::Button));
    painter.setPen(palette.color(QPalette::Shadow));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(palette.color(QPalette::ButtonText), 1.5));
    painter.setRenderHint(QPainter::Antialiasing);
    // The cross is drawn 4 px inside the box on every side.
    const QRectF cross = QRectF(box).adjusted(4, 4, -4, -4);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.setRenderHint(QPainter::Antialiasing, false);

    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette.color(QPalette::HighlightedText));
    // The text leaves 4 px at the left and stops the box's width plus 8 px before the bar's right
    // end, so it never runs under the close box.
    const QRect text = bar.adjusted(4, 0, -(box.width() + 8), 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(bold).elidedText(caption, Qt::ElideRight, text.width()));
    painter.restore();
}

} // namespace BandFrame
