// Placement arithmetic of the subtitle label.

#include "LabelGeometry.h"

#include <cmath>

int RoundHalfEven(double v) {
    const double r = std::round(v);
    // std::round takes halves away from zero; step back to the even neighbour.
    if (std::fabs(v - std::trunc(v)) == 0.5 && std::fmod(r, 2.0) != 0.0)
        return int(r - std::copysign(1.0, v));
    return int(r);
}

int OutlineRadius(int fontSize) {
    const int r = RoundHalfEven(fontSize / 20.0);
    // Sizes below 10 round to 0; for example, 9 / 20 = 0.45 rounds to 0 and becomes 1.
    return r == 0 ? 1 : r;
}

std::vector<QPoint> OutlineOffsets(int r, bool withQ4) {
    struct Quadrant {
        int jFrom, iFrom, dx, dy;
    };
    // j runs jFrom..jFrom + r, i runs iFrom..iFrom + r; the offset is (j + dx, i + dy).
    const Quadrant quadrants[] = {{0, -r, 0, -1}, {0, 0, 0, 0}, {-r, 0, -1, 0}, {-r, -r, -1, -1}};
    std::vector<QPoint> out;
    const int count = withQ4 ? 4 : 3;
    for (int q = 0; q < count; ++q) {
        const Quadrant& Q = quadrants[q];
        for (int j = Q.jFrom; j <= Q.jFrom + r; ++j)
            for (int i = Q.iFrom; i <= Q.iFrom + r; ++i) {
                // At r = 1 the cells with j + i == 0 are dropped. At larger r only the square's
                // outer corners are dropped, where |j| and |i| both equal r.
                const bool leftOut = r == 1 ? j + i == 0 : (std::abs(j) == r && std::abs(i) == r);
                if (!leftOut)
                    out.emplace_back(j + Q.dx, i + Q.dy);
            }
    }
    return out;
}

std::vector<QPoint> ShadowOffsets(int fontSize, bool withOutline) {
    std::vector<QPoint> out;
    if (withOutline) {
        const int r = OutlineRadius(fontSize);
        // For example, size 50 gives r = 2 and 50 / 80 = 0.625, which rounds to 1, so the stamps
        // move by 3 both ways.
        const int s = RoundHalfEven(fontSize / 80.0) + r;
        for (const QPoint& p : OutlineOffsets(r, false))
            out.push_back(p + QPoint(s, s));
    } else {
        // Size 50 gives stamps (1,1) through (5,5). Sizes below 5 round to 0 and give no shadow.
        const int d = RoundHalfEven(fontSize / 10.0);
        for (int k = 1; k <= d; ++k)
            out.emplace_back(k, k);
    }
    return out;
}

int BoxLeft(int labelWidth, int boxWidth) { return (labelWidth - boxWidth) / 2; }

int BoxTop(TTextLayout layout, int labelHeight, int textHeight, int fontSize) {
    switch (layout) {
    case tlTop: return 0;
    // Integer division: the half rounds toward zero.
    case tlCenter: return (labelHeight - textHeight + fontSize) / 2;
    case tlBottom: return labelHeight - textHeight + fontSize;
    }
    return 0;
}

// For example, a widest line of 400 in a label 1280 wide gives 400 + 1 + 42 = 443.
int BoxWidth(int widestLine, int labelWidth) { return widestLine + 1 + labelWidth / 30; }
