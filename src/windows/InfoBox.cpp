/*
 * Formats the clock's speed, subtitle number and stream time, and paints them as three lines at
 * fixed offsets inside a given box. The painting sits between save and restore, so the caller's
 * painter is left as it was.
 */
#include "InfoBox.h"

#include "ColorValue.h"
#include "ShowFormat.h"

#include <QPainter>

int InfoSpeedLeft(float spd)
{
    return spd >= 100.0f ? 2 : 5;
}

QString InfoSpeedLine(const QString &speedText)
{
    return QStringLiteral("Speed: ") + speedText + QStringLiteral("%");
}

QString InfoNumberText(quint16 cur)
{
    // Pads the text to five characters up to #9999: cur 8 gives three spaces and "#9", and cur 9
    // gives two spaces and "#10".
    const int spaces = cur < 9 ? 3 : cur < 99 ? 2 : cur < 999 ? 1 : 0;
    return QString(spaces, QLatin1Char(' ')) + QLatin1Char('#') + QString::number(int(cur) + 1);
}

namespace {

// Text placed by its top-left corner, leading spaces kept.
void TextOut(QPainter &p, int x, int y, const QString &text)
{
    p.drawText(QRect(x, y, 1000, 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

} // namespace

void PaintInfoBox(QPainter &painter, const QRect &box, const QFont &font, const QColor &textColor,
                  const QColor &background, const InfoBoxValues &values)
{
    painter.save();
    painter.fillRect(box, background);
    // The offsets below are relative to the box's top-left corner.
    painter.translate(box.topLeft());
    painter.setFont(font);
    painter.setPen(textColor);
    TextOut(painter, InfoSpeedLeft(values.spd), 4, InfoSpeedLine(values.speedText));
    painter.setPen(ColorToQColor(InfoNumberColor));
    TextOut(painter, 23, 14, InfoNumberText(values.cur));
    TextOut(painter, 20, 24, FormatStreamTime(values.streamTime));
    painter.restore();
}
