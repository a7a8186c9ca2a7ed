#pragma once
// Where the subtitle label puts its text and its outline and shadow stamps: pure arithmetic,
// tested without a display.

#include <QPoint>
#include <vector>

enum TAlignment : quint8 { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
enum TTextLayout : quint8 { tlTop = 0, tlCenter = 1, tlBottom = 2 };

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double v);

// Outline reach for a font size in points: size / 20 rounded, at least 1.
int OutlineRadius(int fontSize);

// The outline stamps at radius r, quadrants Q1, Q2, Q3 and (when withQ4) Q4 in painting order.
std::vector<QPoint> OutlineOffsets(int r, bool withQ4 = true);

// The shadow stamps: with an outline, the outline shape without Q4 moved down-right by
// size / 80 rounded + r; without, one stamp per pixel diagonally up to size / 10 rounded.
std::vector<QPoint> ShadowOffsets(int fontSize, bool withOutline);

// Left edge of the text box: the box is centred in the label.
int BoxLeft(int labelWidth, int boxWidth);

// Top edge of the text for a vertical placement; the font size in points is added as pixels.
int BoxTop(TTextLayout layout, int labelHeight, int textHeight, int fontSize);

// Width of the text box for the widest line: line width + bevel (1) + label width div 30.
int BoxWidth(int widestLine, int labelWidth);
