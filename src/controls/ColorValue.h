#pragma once
// Colour values as the settings and the label store them: $00BBGGRR (red in the low byte), with
// system colours ($FF in the high byte, a system colour index in the low byte) resolved from the
// application palette when drawn or computed with.

#include "SubtitleText.h"

#include <QColor>
#include <QPalette>

// The system colour constants the program uses (high byte $FF, low byte the system index).
constexpr TColor clSystemColor = 0xFF000000u;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnText = clSystemColor | 18;

constexpr TColor clBlack = 0x000000u;
constexpr TColor clWhite = 0xFFFFFFu;
constexpr TColor clGray = 0x808080u;
constexpr TColor clSilver = 0xC0C0C0u;

bool IsSystemColor(TColor c);

// The plain $00BBGGRR value of a colour; system colours take their current palette colour.
TColor ColorToRGB(TColor c, const QPalette& palette);
TColor ColorToRGB(TColor c); // against the application palette

QColor ColorToQColor(TColor c, const QPalette& palette);
QColor ColorToQColor(TColor c);
TColor QColorToColor(const QColor& c);

// The colour key of a transparent subtitle window: a colour next to the colour painted outermost
// (shadow, outline or font), so that nothing the label paints is keyed out. Inputs are plain RGB.
TColor TranspColorFor(bool textShadow, bool textOutline, TColor shadowRGB, TColor outlineRGB,
                      TColor fontRGB);
