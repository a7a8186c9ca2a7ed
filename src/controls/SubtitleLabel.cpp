// RSubtitleLabel2, the subtitle label.
// The subtitle label: properties, writers, font and size handling, painting.

#include "SubtitleLabel.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

QString CaptionText(const QStringList& lines) {
    QString out;
    for (const QString& l : lines)
        out += l + u'\n';
    return out;
}

QStringList CaptionLines(const QString& text) {
    QStringList out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype start = i;
        while (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            ++i;
        out << text.mid(start, i - start);
        if (i < text.size() && text[i] == u'\r')
            ++i;
        if (i < text.size() && text[i] == u'\n')
            ++i;
    }
    return out;
}

RSubtitleLabel2::RSubtitleLabel2(QWidget* AOwner) : QLabel(AOwner) {
    setAutoFillBackground(true);
    FType = MarkupTags;
    SetTextAlignment(taCenter);
    SetTextWordWrap(true);
    SetTextVAlignment(tlCenter);
    SetTextShadow(false);
    SetTextOutline(true);
    SetTextOutlineColorValue(clBlack);
    SetTextShadowColorValue(clGray);
    SetFontColorValue(clWhite);
    FAutoFontsize = false;
    FText.clear();
    UpdateTranspColor();
    if (width() > 0)
        FFontToWidth = double(FontPointSize()) / width();
    FSubStreamFlg = false;
    m_ready = true;
}

RSubtitleLabel2::~RSubtitleLabel2() = default;

int RSubtitleLabel2::FontPointSize() const {
    const QFont f = font();
    if (f.pointSize() > 0)
        return f.pointSize();
    return RoundHalfEven(f.pixelSize() * 72.0 / logicalDpiY());
}

bool RSubtitleLabel2::nextSetUsable() const {
    // A next caption given while the label had no parent is not laid out yet.
    return !m_nextBuildPending && CaptionText(FTextCaption) == CaptionText(FTextNextCaption)
        && FWidth == quint16(width());
}

LayerConfig RSubtitleLabel2::layerConfig() const {
    LayerConfig c;
    c.fontSize = FontPointSize();
    c.layoutWidth = contentsRect().width() - c.fontSize / 4;
    c.labelWidth = width();
    c.labelHeight = height();
    c.font = font();
    const QPalette& pal = palette();
    c.textColor = isEnabled() ? ColorToQColor(FFontColor, pal) : ColorToQColor(clSilver);
    c.shadowColor = ColorToQColor(FTextShadowColor, pal);
    c.outlineColor = ColorToQColor(FTextOutlineColor, pal);
    c.key = ColorToQColor(FTranspColor).rgb();
    c.alignment = FTextAlignment;
    c.vAlignment = FTextVAlignment;
    c.wordWrap = FTextWordWrap;
    c.shadow = FTextShadow;
    c.outline = FTextOutline;
    c.smoothEdges = m_smoothEdges;
    return c;
}

void RSubtitleLabel2::ConfigureLayers() {
    if (layersReady())
        m_currentSet.Configure(layerConfig());
    else
        m_lookPending = m_ready; // applied by the first paint under a parent
}

void RSubtitleLabel2::ConfigureNextLayers() {
    if (layersReady())
        m_nextSet.Configure(layerConfig());
    else
        m_lookPending = m_ready;
}

void RSubtitleLabel2::BuildLayers() {
    if (!layersReady()) {
        m_buildPending = m_ready; // built by the first paint once the label has a parent
        return;
    }
    m_buildPending = false;
    ConfigureLayers();
    FSubStrT = ParseMarkup(FTextCaption, FType);
    FSubStrS = ResolveStyles(FSubStrT, FType);
    m_currentSet.Fill(FSubStrS);
    ++m_work.builds;
}

void RSubtitleLabel2::BuildNextLayers() {
    if (!layersReady()) {
        m_nextBuildPending = m_ready; // built by the first paint once the label has a parent
        return;
    }
    m_nextBuildPending = false;
    ConfigureNextLayers();
    FNextSubStrT = ParseMarkup(FTextNextCaption, FType);
    FNextSubStrS = ResolveStyles(FNextSubStrT, FType);
    m_nextSet.Fill(FNextSubStrS);
    ++m_work.nextBuilds;
}

void RSubtitleLabel2::UpdateTranspColor() {
    const QPalette& pal = palette();
    FTranspColor = TranspColorFor(FTextShadow, FTextOutline, ColorToRGB(FTextShadowColor, pal),
                                  ColorToRGB(FTextOutlineColor, pal), ColorToRGB(FFontColor, pal));
}

void RSubtitleLabel2::SetTextCaption(const QStringList& value) {
    if (CaptionText(value) == CaptionText(FTextCaption))
        return;
    FTextCaption = value;
    // The next set holds this text only while it was laid out at the present width.
    if (!nextSetUsable())
        BuildLayers();
    FText = CaptionText(FTextCaption);
    RepaintText();
}

void RSubtitleLabel2::SetTextCaption2(const QString& value) {
    if (value == FText)
        return;
    FText = value;
    FTextCaption = CaptionLines(value);
    if (!nextSetUsable())
        BuildLayers();
    RepaintText();
}

void RSubtitleLabel2::SetTextNextCaption(const QStringList& value) {
    FTextNextCaption = value;
    BuildNextLayers();
    FWidth = quint16(width());
}

void RSubtitleLabel2::SetTextAlignment(TAlignment value) {
    if (value == FTextAlignment)
        return;
    FTextAlignment = value;
    BuildLayers();
    repaint();
}

void RSubtitleLabel2::SetTextVAlignment(TTextLayout value) {
    if (value == FTextVAlignment)
        return;
    FTextVAlignment = value;
    BuildLayers();
    repaint();
}

void RSubtitleLabel2::SetTextWordWrap(bool value) {
    if (value == FTextWordWrap)
        return;
    FTextWordWrap = value;
    BuildLayers();
    repaint();
}

void RSubtitleLabel2::setLookSwitch(bool& field, bool value) {
    if (field == value)
        return;
    field = value;
    UpdateTranspColor();
    ConfigureLayers();
    ConfigureNextLayers();
    repaint();
}

void RSubtitleLabel2::setLookColor(TColor& field, TColor value) {
    if (field == value)
        return;
    field = value;
    UpdateTranspColor();
    ConfigureLayers();
    ConfigureNextLayers();
    repaint();
}

void RSubtitleLabel2::SetTextShadow(bool value) { setLookSwitch(FTextShadow, value); }
void RSubtitleLabel2::SetTextOutline(bool value) { setLookSwitch(FTextOutline, value); }
void RSubtitleLabel2::SetTextOutlineColorValue(TColor value) { setLookColor(FTextOutlineColor, value); }
void RSubtitleLabel2::SetTextShadowColorValue(TColor value) { setLookColor(FTextShadowColor, value); }

void RSubtitleLabel2::SetFontColorValue(TColor value) {
    if (value == FFontColor)
        return;
    FFontColor = value;
    FontChanged();
}

void RSubtitleLabel2::SetTransparent(bool value) {
    if (value == Transparent())
        return;
    setAutoFillBackground(!value);
    update();
}

void RSubtitleLabel2::SetColor(const QColor& value) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, value);
    setPalette(pal);
}

void RSubtitleLabel2::FontChanged() {
    // With no width yet the ratio cannot be formed; the last one stays.
    if (width() > 0)
        FFontToWidth = double(FontPointSize()) / width();
    BuildLayers();
    repaint();
}

void RSubtitleLabel2::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
        // Replaces the base label's own handling, which would lay out a plain caption.
        FontChanged();
        return;
    case QEvent::EnabledChange:
        // The text colour depends on it (silver while disabled).
        ConfigureLayers();
        ConfigureNextLayers();
        update();
        break;
    default: break;
    }
    QLabel::changeEvent(event);
}

void RSubtitleLabel2::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    FWidth = 0;
    ConfigureLayers();
    ConfigureNextLayers();
    if (FAutoFontsize) {
        const int size = RoundHalfEven(width() * FFontToWidth);
        if (size >= 1 && size != FontPointSize()) {
            QFont f = font();
            f.setPointSize(size);
            setFont(f);
        }
    }
    BuildLayers();
}

void RSubtitleLabel2::paintEvent(QPaintEvent*) {
    // The plain label caption is never shown.
    if (!text().isEmpty())
        setText(QString());
    // A caption, next caption, layout, font or look may have changed while the label had no parent.
    if (m_lookPending && layersReady()) {
        m_lookPending = false;
        ConfigureLayers();
        ConfigureNextLayers();
    }
    if (m_buildPending || (!FTextCaption.isEmpty() && !m_currentSet.WasFilled()))
        BuildLayers();
    if (m_nextBuildPending)
        BuildNextLayers();
    QPainter painter(this);
    PaintLayers(painter);
}

void RSubtitleLabel2::PaintLayers(QPainter& painter) {
    ++m_work.paints;
    emit OnRePaint(this);
    m_paintedRect = QRect();
    if (!FTextCaption.isEmpty() && nextSetUsable())
        RenderLayerSet(painter, m_nextSet, true);
    else
        RenderLayerSet(painter, m_currentSet, false);
}

void RSubtitleLabel2::RepaintText() {
    // Only the old and the new text change on the screen; the rest of a wide label stays as it is.
    QRect after;
    if (LabelLayerSet* set = shownSet(); set && layersReady()) {
        const QImage& picture = set->Picture();
        after = QRect(set->PictureOrigin(), picture.size());
    }
    if (after.isEmpty() && m_shapedWindow && Transparent() && !m_smoothEdges && isVisible()) {
        // Nothing new to show in a window that shows only the ink: taking the ink away hides the
        // old text, and a paint would only redraw pixels that nobody sees. m_paintedRect keeps
        // the old text's place for the next paint to clear.
        emit InkChanged();
        return;
    }
    const QRect changed = (m_paintedRect | after) & rect();
    if (changed.isEmpty() || !Transparent() || !isVisible())
        repaint();
    else
        repaint(changed);
}

LabelLayerSet* RSubtitleLabel2::shownSet() {
    if (!parentWidget())
        return nullptr;
    if (!FTextCaption.isEmpty() && nextSetUsable())
        return FTextNextCaption.isEmpty() ? nullptr : &m_nextSet;
    if (FTextCaption.isEmpty() && !FSubStreamFlg)
        return nullptr;
    return &m_currentSet;
}

QRegion RSubtitleLabel2::InkRegion() {
    if (!Transparent() && Color().rgb() != TranspColor().rgb())
        return QRegion(rect());
    LabelLayerSet* set = shownSet();
    return set ? set->InkRegion() & rect() : QRegion();
}

void RSubtitleLabel2::RenderLayerSet(QPainter& painter, LabelLayerSet& set, bool next) {
    if (!parentWidget())
        return;
    if (next ? FTextNextCaption.isEmpty() : FTextCaption.isEmpty() && !FSubStreamFlg)
        return;
    const QImage& picture = set.Picture();
    if (!picture.isNull()) {
        painter.drawImage(set.PictureOrigin(), picture);
        m_paintedRect = QRect(set.PictureOrigin(), picture.size());
    }
}
