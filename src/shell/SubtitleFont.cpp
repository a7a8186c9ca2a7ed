/*
 * Converts between the stored subtitle font and QFont; FromQFont takes colour and charset from its
 * arguments, and ToQFont drops them.
 */
#include "SubtitleFont.h"

#include <cmath>

QFont SubtitleFont::ToQFont() const
{
    QFont font(Name);
    // QFont ignores a point size of zero or less, so such a size becomes 1.
    font.setPointSize(Size > 0 ? Size : 1);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(StrikeOut);
    return font;
}

SubtitleFont SubtitleFont::FromQFont(const QFont &font, TColor color, int charset)
{
    SubtitleFont f;
    f.Name = font.family();
    // pointSize() is -1 for a pixel-sized font; 24 px then gives 24 × 72 / 96 = 18 pt.
    f.Size = font.pointSize() > 0 ? font.pointSize()
                                  : int(std::nearbyint(font.pixelSize() * 72.0 / 96.0));
    f.Color = color;
    f.Bold = font.bold();
    f.Italic = font.italic();
    f.Underline = font.underline();
    f.StrikeOut = font.strikeOut();
    f.Charset = charset;
    return f;
}
