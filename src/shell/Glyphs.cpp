/*
 * Paints the main window's two button icons at run time onto 32×32 transparent pixmaps from
 * canvas(), each returned as a QIcon. OpenFileGlyph fills two paths in turn, the folder's back
 * with its tab and then the front flap drawn over it; GoGlyph fills one three-point triangle.
 */
#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap canvas()
{
    QPixmap pixmap(32, 32);
    // A new pixmap's contents are undefined, so it is cleared to transparent and only the drawn
    // shapes show.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon OpenFileGlyph()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x10), 1.5));
    // Back of the folder with its tab, then the open front flap.
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(15, 11);
    back.lineTo(27, 11);
    back.lineTo(27, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.setBrush(QColor(0xe8, 0xb9, 0x32));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(3, 26);
    front.lineTo(8, 15);
    front.lineTo(30, 15);
    front.lineTo(27, 26);
    front.closeSubpath();
    p.setBrush(QColor(0xf7, 0xd7, 0x62));
    p.drawPath(front);
    // The painter is finished before the pixmap is turned into an icon.
    p.end();
    return QIcon(pixmap);
}

QIcon GoGlyph()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1e, 0x6b, 0x1e), 1.5));
    p.setBrush(QColor(0x3c, 0xb0, 0x3c));
    const QPointF arrow[] = {{8, 5}, {27, 16}, {8, 27}};
    p.drawPolygon(arrow, 3);
    p.end();
    return QIcon(pixmap);
}
