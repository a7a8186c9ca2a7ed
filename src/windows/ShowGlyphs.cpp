/*
 * Paints the remote's six button pictures at run time. Each glyph is drawn with antialiasing into
 * a transparent pixmap ShowGlyphSize pixels square. Filled shapes use GlyphInk, and the close
 * cross is two lines stroked in CloseInk.
 */
#include "ShowGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

const QColor GlyphInk(0, 70, 150);
const QColor CloseInk(180, 30, 30);

QPolygonF Triangle(double left, double right, bool pointsRight)
{
    const double tip = pointsRight ? right : left;
    const double base = pointsRight ? left : right;
    // Each triangle spans y 3 to 13 with its tip at y 8: Triangle(4, 13, true) gives (4, 3), (13,
    // 8) and (4, 13).
    return QPolygonF({QPointF(base, 3), QPointF(tip, 8), QPointF(base, 13)});
}

void Draw(QPainter &p, ShowGlyph glyph)
{
    p.setPen(Qt::NoPen);
    p.setBrush(GlyphInk);
    switch (glyph) {
    case ShowGlyph::Play:
        p.drawPolygon(Triangle(4, 13, true));
        break;
    case ShowGlyph::Pause:
        p.drawRect(QRectF(4, 3, 3, 10));
        p.drawRect(QRectF(9, 3, 3, 10));
        break;
    case ShowGlyph::Jump: // a step ahead: triangle against a bar
        p.drawPolygon(Triangle(3, 10, true));
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case ShowGlyph::Slower:
        p.drawPolygon(Triangle(1, 8, false));
        p.drawPolygon(Triangle(8, 15, false));
        break;
    case ShowGlyph::Faster:
        p.drawPolygon(Triangle(1, 8, true));
        p.drawPolygon(Triangle(8, 15, true));
        break;
    case ShowGlyph::Close:
        // This pen replaces NoPen, so the lines are stroked; the brush plays no part in drawing
        // lines.
        p.setPen(QPen(CloseInk, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
}

} // namespace

QPixmap ShowGlyphPixmap(ShowGlyph glyph)
{
    QPixmap pixmap(ShowGlyphSize, ShowGlyphSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        Draw(p, glyph);
    }
    return pixmap;
}
