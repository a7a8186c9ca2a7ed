#pragma once
// The visible part of a colour-keyed window, computed from its rendered picture.
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>

// Rectangles covering every pixel whose colour differs from the key (alpha is ignored).
// Runs of non-key pixels are taken row by row, and consecutive rows with identical runs share
// one band, so the result is y-x banded: sorted by top then left, no overlaps, no horizontal
// neighbours, equal heights within a band. An all-key picture gives an empty list.
QList<QRect> colorKeyRects(const QImage &picture, QRgb key);

// The same as a region, built from the banded rectangles in one step.
QRegion colorKeyRegion(const QImage &picture, QRgb key);
