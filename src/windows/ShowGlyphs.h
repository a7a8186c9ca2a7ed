#pragma once
// The 16 x 16 pictures of the remote control's buttons, drawn at run time.

#include <QPixmap>

constexpr int ShowGlyphSize = 16;

enum class ShowGlyph { Play, Pause, Jump, Slower, Faster, Close };

QPixmap ShowGlyphPixmap(ShowGlyph glyph);
