#pragma once
// A subtitle font as the user chooses it: face, size, colour, styles and the character set that
// decides the code page of 8-bit subtitle text. The colour is a $00BBGGRR value as stored.

#include "SubtitleText.h"

#include <QFont>
#include <QString>

// The sizes, in points, that the font dialogs offer; a size read from elsewhere is kept within.
inline constexpr int MinFontSize = 1;
inline constexpr int MaxFontSize = 400;

struct SubtitleFont {
    QString Name = QStringLiteral("Tahoma");
    int Size = 22; // points
    TColor Color = 0xFFFFFFu;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int Charset = 1;

    // The face, size and styles as a Qt font (colour and character set travel separately).
    QFont ToQFont() const;
    // Face, size and styles from a Qt font; a pixel-sized font is converted at 96 dots per inch.
    static SubtitleFont FromQFont(const QFont &font, TColor color, int charset);

    bool operator==(const SubtitleFont &) const = default;
};
