#pragma once
// One layer set of the subtitle label: the styled text (a QTextDocument with per-character face,
// size, style and colour) and the picture its three layers make together: the shadow layer stamped
// at its offsets, the outline layer at its offsets, the text layer on top. Shadow and outline carry
// the same glyphs as the text, each in its one colour. The stamps give the same picture until
// something changes, so the picture is composed once per change and a paint only draws it.

#include "LabelGeometry.h"
#include "SubtitleText.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <memory>

class QTextDocument;

struct LayerConfig {
    int layoutWidth = 0; // width the lines are first laid out at
    int labelWidth = 0;
    int labelHeight = 0;
    QFont font;
    int fontSize = 0; // points, as the placement formulas use it
    QColor textColor, shadowColor, outlineColor;
    QRgb key = 0;     // colour key of the window: never left in the picture
    TAlignment alignment = taCenter;
    TTextLayout vAlignment = tlCenter;
    bool wordWrap = true;
    bool shadow = false;
    bool outline = true;
    // Edges blended with whatever lies behind (a window with per-pixel alpha) instead of cut
    // hard for a colour key.
    bool smoothEdges = false;

    bool operator==(const LayerConfig&) const = default;
};

// What the last composition found; read by tests and the demo.
struct LayerPlacement {
    int boxWidth = 0, boxLeft = 0, boxTop = 0, textHeight = 0, radius = 0;
    QStringList lines; // the display lines as laid out at the first width
};

class LabelLayerSet {
public:
    LabelLayerSet();
    ~LabelLayerSet();

    void Configure(const LayerConfig& config);
    void Fill(const TSubStrS& text);
    void Clear();

    bool IsEmpty() const { return m_text.Str.empty(); }
    bool WasFilled() const { return m_filled; }

    // The composed picture and where its top left corner goes in the label (composed on demand).
    const QImage& Picture();
    QPoint PictureOrigin() const { return m_origin; }
    // The picture's pixels that are drawn (all others stay transparent), in label coordinates.
    const QRegion& InkRegion();
    const LayerPlacement& Placement() const { return m_placement; }
    int Compositions() const { return m_compositions; }

private:
    void compose();
    std::unique_ptr<QTextDocument> makeDocument() const;
    QImage renderLayer(QTextDocument& doc, const QRect& area, int x0, int y0) const;

    LayerConfig m_config;
    TSubStrS m_text;
    bool m_filled = false;
    bool m_dirty = true;
    QImage m_picture;
    QRegion m_ink;
    QPoint m_origin;
    LayerPlacement m_placement;
    int m_compositions = 0;
};
