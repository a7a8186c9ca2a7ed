// Colour values and the colour key.

#include "ColorValue.h"

#include <QGuiApplication>

namespace {

// System colour index -> the palette role that plays its part on this desktop.
QPalette::ColorRole systemRole(int index) {
    switch (index) {
    case 0: return QPalette::Mid;              // scroll bar
    case 1: return QPalette::Dark;             // desktop
    case 2: case 27: return QPalette::Highlight; // active caption
    case 3: case 28: return QPalette::Mid;     // inactive caption
    case 4: case 30: return QPalette::Window;  // menu, menu bar
    case 5: return QPalette::Base;             // window
    case 6: return QPalette::Shadow;           // window frame
    case 7: return QPalette::WindowText;       // menu text
    case 8: return QPalette::Text;             // window text
    case 9: return QPalette::HighlightedText;  // caption text
    case 10: case 11: return QPalette::Mid;    // borders
    case 12: return QPalette::Dark;            // application workspace
    case 13: case 29: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;          // button face
    case 16: return QPalette::Dark;            // button shadow
    case 17: return QPalette::PlaceholderText; // grey text
    case 18: return QPalette::ButtonText;
    case 19: return QPalette::WindowText;      // inactive caption text
    case 20: return QPalette::Light;           // button highlight
    case 21: return QPalette::Shadow;          // 3D dark shadow
    case 22: return QPalette::Midlight;        // 3D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    case 26: return QPalette::Link;            // hot light
    default: return QPalette::Window;
    }
}

qint64 rgbOf(TColor c) { return qint64(c & 0xFFFFFFu); }

} // namespace

bool IsSystemColor(TColor c) { return (c & 0xFF000000u) == clSystemColor; }

TColor ColorToRGB(TColor c, const QPalette& palette) {
    if (IsSystemColor(c))
        return QColorToColor(palette.color(QPalette::Active, systemRole(int(c & 0xFF))));
    return c & 0xFFFFFFu;
}

TColor ColorToRGB(TColor c) { return ColorToRGB(c, QGuiApplication::palette()); }

QColor ColorToQColor(TColor c, const QPalette& palette) {
    const TColor rgb = ColorToRGB(c, palette);
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

QColor ColorToQColor(TColor c) { return ColorToQColor(c, QGuiApplication::palette()); }

TColor QColorToColor(const QColor& c) {
    const QRgb v = c.rgb();
    return TColor(qRed(v)) | (TColor(qGreen(v)) << 8) | (TColor(qBlue(v)) << 16);
}

TColor TranspColorFor(bool textShadow, bool textOutline, TColor shadowRGB, TColor outlineRGB,
                      TColor fontRGB) {
    constexpr qint64 top = 0xFFFFFF;
    if (textShadow && textOutline) {
        const qint64 s = rgbOf(shadowRGB), o = rgbOf(outlineRGB);
        qint64 key = s - 1;
        while ((key == o || key == s) && key > 0)
            --key;
        while ((key == o || key == s || key < 0) && key < top)
            ++key;
        return TColor(key);
    }
    const qint64 c = rgbOf(textShadow ? shadowRGB : textOutline ? outlineRGB : fontRGB);
    qint64 key = c - 1;
    while ((key == c || key < 0) && key < top)
        ++key;
    return TColor(key);
}
