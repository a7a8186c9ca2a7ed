/*
 * Computes a flat menu item's sizes, gutter edge, mark pictures and item pictures as plain values,
 * without drawing. FadedMenuImage builds on Lighten. MeasureMenuItem and MenuGutterEdge both read
 * one MenuItemMeasure, and the gutter also takes an item height.
 */
#include "MenuMetrics.h"

#include <algorithm>

namespace {

// n / d to the nearest integer, halves to the even neighbour (n, d >= 0).
int RoundHalfEven(int n, int d)
{
    // The doubled remainder is compared with d: 250/100 gives q 2 with an exact half, which stays
    // 2 because 2 is even; 350/100 turns odd 3 into 4.
    const int q = n / d;
    const int twice = 2 * (n % d);
    if (twice > d || (twice == d && (q & 1)))
        return q + 1;
    return q;
}

int LightenChannel(int x, int percent)
{
    // Everything is scaled by 100 to stay in integers: x 100 at 35 percent gives 10000 + 35 * 155
    // = 15425, which rounds to 154.
    return RoundHalfEven(x * 100 + percent * (255 - x), 100);
}

} // namespace

QColor Lighten(const QColor &color, int percent)
{
    const QColor c = color.toRgb();
    return QColor(LightenChannel(c.red(), percent), LightenChannel(c.green(), percent),
                  LightenChannel(c.blue(), percent));
}

QSize MeasureMenuItem(const MenuItemMeasure &m)
{
    if (m.ImageSize.isValid()) {
        if (m.Separator)
            return {m.PlatformWidth, std::max(m.MinHeight, m.ImageSize.height()) > 20 ? 11 : 5};
        // Example: a 16 x 16 image, caption 100 and text height 13, with low minimums, give w 24,
        // width 100 + 24 + 15 = 139 and height 16 + 6 = 22.
        const int w = m.ImageSize.width() < 8 ? 16 : m.ImageSize.width() + 8;
        return {std::max(m.CaptionWidth + w + 15, m.MinWidth),
                std::max(std::max(m.TextHeight, m.ImageSize.height()) + 6, m.MinHeight)};
    }
    int height = std::max(m.TextHeight, m.MinHeight);
    if (m.Separator)
        height = height > 20 ? 11 : 5;
    return {std::max(m.CaptionWidth + 35, m.MinWidth), height};
}

int MenuGutterEdge(const MenuItemMeasure &m, int itemHeight)
{
    if (m.ImageSize.isValid())
        return m.ImageSize.width() + 7;
    // A separator's gutter uses the text or minimum height, not the 5 or 11 that it is measured
    // at.
    if (m.Separator)
        return std::max(m.TextHeight, m.MinHeight) + 4;
    return itemHeight + 4;
}

const QList<QPoint> &CheckMarkPixels()
{
    static const QList<QPoint> pixels{{2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 8},  {7, 7},  {3, 6}, {4, 7}, {5, 8},
                                      {6, 7}, {7, 6}, {8, 5}, {9, 4}, {10, 3}, {11, 2}, {3, 5}, {4, 6}, {5, 7}};
    return pixels;
}

const QList<QPoint> &RadioDotPixels()
{
    static const QList<QPoint> pixels{{3, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 8}, {7, 7}, {8, 6}, {8, 5},
                                      {7, 4}, {6, 3}, {5, 3}, {4, 4}, {4, 5}, {4, 6}, {5, 7}, {6, 7},
                                      {7, 6}, {7, 5}, {6, 4}, {5, 4}, {5, 5}, {5, 6}, {6, 6}, {6, 5}};
    return pixels;
}

QImage MarkImage(const QList<QPoint> &pixels)
{
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (const QPoint p : pixels)
        image.setPixel(p, qRgb(0, 0, 0));
    return image;
}

QImage FadedMenuImage(const QImage &onTeal)
{
    QImage faded = onTeal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y)
        for (int x = 0; x < faded.width(); ++x)
            faded.setPixel(x, y, Lighten(QColor(faded.pixel(x, y)), 35).rgb());
    // This is checked after the loops, which do nothing on an empty image, and before pixel(0,
    // height - 1) would read outside it.
    if (faded.isNull())
        return faded;
    // The picture's own automatic transparency: its lower-left pixel names the clear colour.
    const QRgb clear = faded.pixel(0, faded.height() - 1);
    // The clear colour is read after lightening, so pixels that lightening merges with the corner
    // colour turn transparent too.
    for (int y = 0; y < faded.height(); ++y)
        for (int x = 0; x < faded.width(); ++x)
            if (faded.pixel(x, y) == clear)
                faded.setPixel(x, y, qRgba(0, 0, 0, 0));
    return faded;
}

QImage MenuSilhouette(const QImage &onWhite, const QColor &color)
{
    // RGB32 forces full alpha, so each pixel compares exactly with opaque white whatever alpha the
    // input had.
    const QImage source = onWhite.convertToFormat(QImage::Format_RGB32);
    QImage result(source.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (source.pixel(x, y) != white)
                result.setPixel(x, y, color.rgb());
    return result;
}
