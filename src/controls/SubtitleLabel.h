// RSubtitleLabel2, the subtitle label.
#pragma once
// RSubtitleLabel2: shows one subtitle, its markup read into styles, drawn with an outline and an
// optional drop shadow over a background that the subtitle window can key out.
//
// Without a parent the label builds and paints nothing; the first paint after it gets one builds
// the waiting caption. Writers compare first and repaint at once when something changed.

#include "ColorValue.h"
#include "LabelGeometry.h"
#include "LabelLayerSet.h"
#include "SubtitleMarkup.h"

#include <QLabel>
#include <QStringList>

class RSubtitleLabel2 : public QLabel {
    Q_OBJECT
public:
    explicit RSubtitleLabel2(QWidget* AOwner = nullptr);
    ~RSubtitleLabel2() override;

    // Markup dialect of the captions that follow (1 tags, 2 or 3 braces, else nothing shown).
    quint8 FType = MarkupTags;

    const QStringList& TextCaption() const { return FTextCaption; }
    void SetTextCaption(const QStringList& value);
    // The caption as one text, lines ending in a line break.
    const QString& TextCaption2() const { return FText; }
    void SetTextCaption2(const QString& value);
    // A caption laid out ahead of time; shown once TextCaption takes the same text.
    const QStringList& TextNextCaption() const { return FTextNextCaption; }
    void SetTextNextCaption(const QStringList& value);

    TAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(TAlignment value);
    TTextLayout TextVAlignment() const { return FTextVAlignment; }
    void SetTextVAlignment(TTextLayout value);
    bool TextWordWrap() const { return FTextWordWrap; }
    void SetTextWordWrap(bool value);
    bool TextShadow() const { return FTextShadow; }
    void SetTextShadow(bool value);
    bool TextOutline() const { return FTextOutline; }
    void SetTextOutline(bool value);

    // Colours: the QColor forms for drawing code, the *Value forms for stored $00BBGGRR values
    // (system colours allowed).
    QColor TextOutlineColor() const { return ColorToQColor(FTextOutlineColor, palette()); }
    TColor TextOutlineColorValue() const { return FTextOutlineColor; }
    void SetTextOutlineColor(const QColor& value) { SetTextOutlineColorValue(QColorToColor(value)); }
    void SetTextOutlineColorValue(TColor value);
    QColor TextShadowColor() const { return ColorToQColor(FTextShadowColor, palette()); }
    TColor TextShadowColorValue() const { return FTextShadowColor; }
    void SetTextShadowColor(const QColor& value) { SetTextShadowColorValue(QColorToColor(value)); }
    void SetTextShadowColorValue(TColor value);
    // The font colour (part of the font: changing it is a font change).
    QColor FontColor() const { return ColorToQColor(FFontColor, palette()); }
    TColor FontColorValue() const { return FFontColor; }
    void SetFontColor(const QColor& value) { SetFontColorValue(QColorToColor(value)); }
    void SetFontColorValue(TColor value);
    // The colour key for a transparent window behind the label (plain RGB).
    QColor TranspColor() const { return ColorToQColor(FTranspColor); }
    TColor TranspColorValue() const { return FTranspColor; }

    // Smooth lettering edges for a window with per-pixel alpha; off (hard edges that a colour key
    // can cut out) by default.
    bool SmoothEdges() const { return m_smoothEdges; }
    void SetSmoothEdges(bool value) { setLookSwitch(m_smoothEdges, value); }

    // The window around the label shows only InkRegion(), as a shaped colour-keyed window does.
    // A caption that goes away then needs no paint: the ink region empties at once (InkChanged),
    // the old picture stays unseen in the window's buffer, and the next paint clears it.
    bool ShapedWindow() const { return m_shapedWindow; }
    void SetShapedWindow(bool value) { m_shapedWindow = value; }

    bool AutoFontsize() const { return FAutoFontsize; }
    void SetAutoFontsize(bool value) { FAutoFontsize = value; }

    // The background: filled with Color unless Transparent.
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool value);
    QColor Color() const { return palette().color(QPalette::Window); }
    void SetColor(const QColor& value);

    // The stream of pre-parsed subtitles.
    bool AddSubtitle(const QStringList& ASub);
    bool InsertSubtitle(const QStringList& ASub, qint32 AInd);
    bool DeleteSubtitle(qint32 AInd);
    bool ClearSubtitleStream();
    const TSubStream& SubStream() const { return FSubStream; }
    bool ShowSubtitle(qint32 AInd);
    bool HideSubtitle();

    // The font size in points as the layout formulas use it.
    int FontPointSize() const;

    // How often the expensive steps ran; lets tests see that equal writes cost nothing.
    struct WorkCounters {
        int builds = 0;     // BuildLayers that parsed and filled the current set
        int nextBuilds = 0; // the same for the next set
        int paints = 0;     // PaintLayers
    };
    const WorkCounters& Work() const { return m_work; }
    int Compositions() const { return m_currentSet.Compositions() + m_nextSet.Compositions(); }
    const LayerPlacement& CurrentPlacement() const { return m_currentSet.Placement(); }

    // The label's pixels that are not its background, as the next paint draws them: the text
    // with its outline and shadow, or the whole label when it fills its background with a colour
    // other than the colour key. Read from the composed picture (no grab, no scan).
    QRegion InkRegion();

signals:
    // Sent at the start of every paint of the layers.
    void OnRePaint(QObject* Sender);
    // InkRegion() changed without a paint (see ShapedWindow).
    void InkChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ConfigureLayers();
    void ConfigureNextLayers();
    void BuildLayers();
    void BuildNextLayers();
    void UpdateTranspColor();
    void PaintLayers(QPainter& painter);
    void RenderLayerSet(QPainter& painter, LabelLayerSet& set, bool next);
    void FontChanged();
    LayerConfig layerConfig() const;
    bool layersReady() const { return m_ready && parentWidget() != nullptr; }
    bool nextSetUsable() const;
    // The layer set the next paint renders, or null when it renders none.
    LabelLayerSet* shownSet();
    // The immediate repaint of a caption change, limited to the old and the new text.
    void RepaintText();
    void setLookSwitch(bool& field, bool value);
    void setLookColor(TColor& field, TColor value);

    bool FAutoFontsize = false;
    bool m_smoothEdges = false;
    bool m_shapedWindow = false;
    TAlignment FTextAlignment = taCenter;
    bool FTextWordWrap = true;
    QStringList FTextCaption;
    QString FText;
    bool FTextShadow = false;
    bool FTextOutline = true;
    TColor FTextOutlineColor = clBlack;
    TColor FTextShadowColor = clGray;
    TTextLayout FTextVAlignment = tlCenter;
    QStringList FTextNextCaption;
    quint16 FWidth = 0;
    TSubStrT FSubStrT;
    TSubStrS FSubStrS;
    TSubStrT FNextSubStrT;
    TSubStrS FNextSubStrS;
    TSubStream FSubStream;
    bool FSubStreamFlg = false;
    double FFontToWidth = 0;
    TColor FFontColor = clWhite;
    TColor FTranspColor = 0;
    // The current and the next layer set (text, shadow and outline layers each).
    LabelLayerSet m_currentSet;
    LabelLayerSet m_nextSet;
    bool m_ready = false;        // construction has finished: the layer sets may be configured
    bool m_buildPending = false; // a rebuild was asked for while the label had no parent
    bool m_nextBuildPending = false; // the same for the next caption
    bool m_lookPending = false;      // a look change (outline, shadow, colours, enabled) waits too
    WorkCounters m_work;
    QRect m_paintedRect; // where the last paint drew the text
};

// A caption list as one text (every line followed by a line break) and back, splitting at CR, LF
// or CR LF.
QString CaptionText(const QStringList& lines);
QStringList CaptionLines(const QString& text);
