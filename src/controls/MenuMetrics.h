#pragma once
// The flat menu look as plain values: colour lightening, item measuring, the gutter edge, the
// 12 x 12 check-mark and radio-dot pictures and the faded and silhouetted item images. The menu
// painter (TXPMenu) draws with these; they need no display.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>

// Each channel x becomes x + percent/100 * (255 - x), rounded to the nearest integer with halves
// going to the even neighbour: 0 keeps the colour, 100 gives white.
QColor Lighten(const QColor &color, int percent);

// What measuring an item needs to know.
struct MenuItemMeasure {
    QSize ImageSize;        // size of the menu's image list; invalid when the menu has none
    bool Separator = false;
    int CaptionWidth = 0;   // text width of the caption joined directly to the shortcut's text
    int TextHeight = 0;     // text height of "W" in the menu font
    int MinWidth = 0;
    int MinHeight = 18;
    int PlatformWidth = 0;  // the width the platform proposed (kept for a separator with images)
};

// Width and height of an item that is not on a menu bar.
QSize MeasureMenuItem(const MenuItemMeasure &m);

// The x coordinate where the gutter ends, for an item of height itemHeight.
int MenuGutterEdge(const MenuItemMeasure &m, int itemHeight);

// The black pixels of the two 12 x 12 marks.
const QList<QPoint> &CheckMarkPixels();
const QList<QPoint> &RadioDotPixels();
// A 12 x 12 picture, transparent but for the given pixels in black.
QImage MarkImage(const QList<QPoint> &pixels);

// An image drawn on teal, every pixel lightened by 35, and the colour of its lower-left pixel
// made transparent.
QImage FadedMenuImage(const QImage &onTeal);
// Where the image drawn on white is not white: the colour; elsewhere transparent.
QImage MenuSilhouette(const QImage &onWhite, const QColor &color);

// The room right of a popup item's measured width that holds the submenu arrow, as the system
// adds the width of a check mark to every owner-drawn item.
constexpr int MenuArrowRoom = 12;
