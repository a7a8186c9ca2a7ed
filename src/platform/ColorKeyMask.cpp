#include "ColorKeyMask.h"

namespace {

struct Run {
    int left;
    int width;
    bool operator==(const Run &) const = default;
};

void collectRuns(const QRgb *row, int width, QRgb key, QList<Run> &runs)
{
    runs.clear();
    int x = 0;
    while (x < width) {
        while (x < width && (row[x] & 0x00ffffffu) == key)
            ++x;
        const int start = x;
        while (x < width && (row[x] & 0x00ffffffu) != key)
            ++x;
        if (x > start)
            runs.append({start, x - start});
    }
}

} // namespace

QList<QRect> colorKeyRects(const QImage &picture, QRgb key)
{
    QList<QRect> rects;
    if (picture.isNull())
        return rects;

    // One pixel format to compare against; no copy when the picture already has it.
    const QImage image = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                             ? picture
                             : picture.convertToFormat(QImage::Format_RGB32);
    key &= 0x00ffffffu;

    QList<Run> band;    // runs of the open band
    QList<Run> current; // runs of the row being read
    int bandTop = 0;
    auto closeBand = [&](int bottom) {
        for (const Run &run : std::as_const(band))
            rects.append(QRect(run.left, bandTop, run.width, bottom - bandTop));
    };

    for (int y = 0; y < image.height(); ++y) {
        collectRuns(reinterpret_cast<const QRgb *>(image.constScanLine(y)), image.width(), key, current);
        if (y > 0 && current == band)
            continue;
        closeBand(y);
        band.swap(current);
        bandTop = y;
    }
    closeBand(image.height());
    return rects;
}

QRegion colorKeyRegion(const QImage &picture, QRgb key)
{
    const QList<QRect> rects = colorKeyRects(picture, key);
    QRegion region;
    // The rectangles already meet setRects' banding rules, which avoids one union per rectangle.
    if (!rects.isEmpty())
        region.setRects(rects.constData(), int(rects.size()));
    return region;
}
