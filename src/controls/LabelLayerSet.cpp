// Layout and composition of one layer set of the subtitle label.

#include "LabelLayerSet.h"

#include "ColorValue.h"

#include <QAbstractTextDocumentLayout>
#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace {

// The largest size a rich-text font takes; larger sizes are read as this one.
constexpr int MaxPointSize = 1638;

Qt::Alignment alignmentFlag(TAlignment a) {
    switch (a) {
    case taLeftJustify: return Qt::AlignLeft;
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    }
    return Qt::AlignHCenter;
}

QTextCharFormat formatFor(const TFnt& fn, const QColor& base) {
    QTextCharFormat f;
    f.setForeground(fn.ColFlg ? ColorToQColor(fn.Color) : base);
    if (fn.Style != 0) {
        // A character's own style replaces the base font's style.
        f.setFontWeight(fn.Style & StyleBold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(fn.Style & StyleItalic);
        f.setFontUnderline(fn.Style & StyleUnderline);
        f.setFontStrikeOut(fn.Style & StyleStrikeOut);
    }
    if (fn.Size >= 1)
        f.setFontPointSize(qMin(fn.Size, MaxPointSize));
    if (!fn.Name.isEmpty())
        f.setFontFamilies(QStringList{fn.Name});
    return f;
}

QRgb opaque(QRgb premultiplied) { return qUnpremultiply(premultiplied) | 0xFF000000u; }

// The window behind the label keys out one exact colour and its shape mask has no partial pixels.
// So the outer edge is cut where the coverage is at least half, edge pixels keep their own colour
// instead of a blend with whatever lies behind, and no pixel is left in the key colour itself.
// The same pass notes the runs of kept pixels row by row (rows with equal runs share one band), so
// the window's shape comes from the picture without another look at its pixels.
// Only `inked` (the rectangle that the layers can have drawn on) is looked at: the rest of the
// picture is empty.
QRegion cutToShape(QImage& img, QRgb key, const QRect& inked) {
    const QRgb keyRgb = key & 0xFFFFFFu;
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> band, runs; // (left, width) of the open band and of this row
    int bandTop = 0;
    auto closeBand = [&](int bottom) {
        for (const auto& [left, width] : band)
            rects.emplace_back(left, bandTop, width, bottom - bandTop);
    };
    const QRect scan = inked & img.rect();
    if (scan.isEmpty())
        return QRegion();
    const int left = scan.left(), right = scan.right() + 1, top = scan.top(), end = scan.bottom() + 1;
    bandTop = top;
    for (int y = top; y < end; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        runs.clear();
        for (int x = left; x < right; ++x) {
            const QRgb px = row[x];
            if (px == 0)
                continue; // most of a picture: nothing drawn there
            if (qAlpha(px) < 128) {
                row[x] = 0;
                continue;
            }
            QRgb v = qAlpha(px) == 255 ? px : opaque(px);
            if ((v & 0xFFFFFFu) == keyRgb)
                v ^= 1; // the blue channel's lowest bit: invisible, but no longer the key
            row[x] = v;
            if (!runs.empty() && runs.back().first + runs.back().second == x)
                ++runs.back().second;
            else
                runs.emplace_back(x, 1);
        }
        if (runs == band)
            continue;
        closeBand(y);
        band.swap(runs);
        bandTop = y;
    }
    closeBand(end);
    QRegion ink;
    if (!rects.empty())
        ink.setRects(rects.data(), int(rects.size())); // already banded as setRects wants
    return ink;
}

// The shadow and outline layers hold the same glyphs as the text layer (same faces, sizes and
// styles), each in its one colour: the text layer's coverage painted in that colour.
QImage tinted(const QImage& coverage, const QColor& color) {
    QImage out(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb c = color.rgb();
    QRgb shade[256]; // the colour at every coverage, worked out once instead of once per pixel
    shade[0] = 0;
    for (int a = 1; a < 256; ++a)
        shade[a] = qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), a));
    const int width = coverage.width(), height = coverage.height();
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            o[x] = shade[qAlpha(in[x])];
    }
    return out;
}

// The part of a layer picture that holds any ink: stamping the rest would only add nothing.
QRect inkBounds(const QImage& img) {
    const int width = img.width(), height = img.height();
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int first = 0, last = width - 1;
        while (first < width && row[first] == 0)
            ++first;
        if (first == width)
            continue;
        while (row[last] == 0)
            --last;
        if (top < 0)
            top = y;
        bottom = y;
        left = qMin(left, first), right = qMax(right, last);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect reach(const std::vector<QPoint>& a, const std::vector<QPoint>& b) {
    int l = 0, t = 0, r = 0, btm = 0;
    for (const auto* v : {&a, &b})
        for (const QPoint& p : *v) {
            l = qMin(l, p.x()), r = qMax(r, p.x());
            t = qMin(t, p.y()), btm = qMax(btm, p.y());
        }
    return QRect(QPoint(l, t), QPoint(r, btm));
}

} // namespace

LabelLayerSet::LabelLayerSet() = default;
LabelLayerSet::~LabelLayerSet() = default;

void LabelLayerSet::Configure(const LayerConfig& config) {
    if (config == m_config)
        return;
    m_config = config;
    m_dirty = true;
}

void LabelLayerSet::Fill(const TSubStrS& text) {
    m_text = text;
    m_filled = true;
    m_dirty = true;
}

void LabelLayerSet::Clear() {
    m_text = {};
    m_filled = false;
    m_dirty = true;
}

const QRegion& LabelLayerSet::InkRegion() {
    if (m_dirty)
        compose();
    return m_ink;
}

const QImage& LabelLayerSet::Picture() {
    if (m_dirty)
        compose();
    return m_picture;
}

std::unique_ptr<QTextDocument> LabelLayerSet::makeDocument() const {
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(0);
    doc->setDefaultFont(m_config.font);
    QTextOption option(alignmentFlag(m_config.alignment));
    option.setWrapMode(m_config.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    doc->setDefaultTextOption(option);

    const QColor& base = m_config.textColor;
    QTextBlockFormat block;
    block.setAlignment(alignmentFlag(m_config.alignment));
    QTextCharFormat plain;
    plain.setForeground(base);

    QTextCursor cursor(doc.get());
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(plain);
    QString run;
    QTextCharFormat runFormat;
    auto flush = [&] {
        if (!run.isEmpty())
            cursor.insertText(run, runFormat);
        run.clear();
    };
    // Every display line is a paragraph of its own, the last one followed by an empty paragraph,
    // as appending lines to a rich-text editor leaves it.
    for (const TSubCharS& c : m_text.Str) {
        const QTextCharFormat f = formatFor(c.Fn, base);
        if (f != runFormat)
            flush();
        runFormat = f;
        run += c.Ch;
        if (c.Le) {
            flush();
            cursor.insertBlock(block, plain);
        }
    }
    flush();
    return doc;
}

QImage LabelLayerSet::renderLayer(QTextDocument& doc, const QRect& area, int x0, int y0) const {
    QImage img(area.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(x0 - area.left(), y0 - area.top());
    doc.drawContents(&p, QRectF(area.translated(-x0, -y0)));
    return img;
}

void LabelLayerSet::compose() {
    m_dirty = false;
    ++m_compositions;
    m_picture = QImage();
    m_ink = QRegion();
    m_placement = {};
    if (m_text.Str.empty())
        return;

    const LayerConfig& c = m_config;
    const std::unique_ptr<QTextDocument> doc = makeDocument();

    // The box is as wide as the widest line at the first width, measured in the base font.
    QTextDocument& text = *doc;
    text.setTextWidth(qMax(1, c.layoutWidth));
    text.documentLayout(); // lays the text out
    const QFontMetrics fm(c.font);
    int widest = 0;
    for (QTextBlock b = text.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        const QString blockText = b.text(); // once per paragraph, not once per wrapped line
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString s = blockText.mid(line.textStart(), line.textLength());
            m_placement.lines << s;
            widest = qMax(widest, fm.horizontalAdvance(s));
        }
    }
    const int W = BoxWidth(widest, c.labelWidth);
    text.setTextWidth(W);
    const QSizeF size = text.size();
    const int h = int(size.height());
    const int x0 = BoxLeft(c.labelWidth, W);
    const int y0 = BoxTop(c.vAlignment, c.labelHeight, h, c.fontSize);
    const int r = OutlineRadius(c.fontSize);
    m_placement.boxWidth = W, m_placement.boxLeft = x0, m_placement.boxTop = y0;
    m_placement.textHeight = h, m_placement.radius = r;

    const std::vector<QPoint> shadow = c.shadow ? ShadowOffsets(c.fontSize, c.outline) : std::vector<QPoint>{};
    const std::vector<QPoint> outline = c.outline ? OutlineOffsets(r) : std::vector<QPoint>{};
    const QRect span = reach(shadow, outline);

    // Glyphs may reach past their line box (italics, accents): leave them room.
    const int margin = fm.height() / 2 + 2;
    const int contentWidth = qMax(W, int(std::ceil(size.width())));
    const QRect textArea = QRect(x0, y0, contentWidth, h).adjusted(-margin, -margin, margin, margin);
    // Only what can land inside the label is composed.
    const QRect picture = QRect(0, 0, c.labelWidth, c.labelHeight) &
                          textArea.adjusted(span.left(), span.top(), span.right(), span.bottom());
    if (picture.isEmpty())
        return;
    const QRect area =
        textArea & picture.adjusted(-span.right(), -span.bottom(), -span.left(), -span.top());
    if (area.isEmpty())
        return;

    QImage composed(picture.size(), QImage::Format_ARGB32_Premultiplied);
    composed.fill(Qt::transparent);
    QRect inked; // where the layers can have drawn, in the picture's coordinates
    {
        QPainter p(&composed);
        p.translate(-picture.topLeft());
        const QImage textLayer = renderLayer(text, area, x0, y0);
        const QRect ink = inkBounds(textLayer);
        if (!ink.isEmpty())
            inked = ink.translated(area.topLeft() - picture.topLeft())
                        .adjusted(span.left(), span.top(), span.right(), span.bottom());
        auto stamp = [&](const QColor& color, const std::vector<QPoint>& offsets) {
            if (ink.isEmpty() || offsets.empty())
                return;
            const QImage layer = tinted(textLayer.copy(ink), color);
            for (const QPoint& off : offsets)
                p.drawImage(area.topLeft() + ink.topLeft() + off, layer);
        };
        stamp(c.shadowColor, shadow);
        stamp(c.outlineColor, outline);
        p.drawImage(area.topLeft(), textLayer);
    }
    if (c.smoothEdges) // blended edges: every pixel that is not fully transparent is lettering
        m_ink = QRegion(QBitmap::fromImage(composed.createAlphaMask(Qt::AutoColor | Qt::DiffuseAlphaDither)))
                    .translated(picture.topLeft());
    else
        m_ink = cutToShape(composed, c.key, inked).translated(picture.topLeft());
    m_picture = std::move(composed);
    m_origin = picture.topLeft();
}
