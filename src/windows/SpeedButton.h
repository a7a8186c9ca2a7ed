#pragma once
// A flat button of the remote control: no edge until the mouse is over it, a glyph at a fixed
// margin with the caption after it, or the caption centred when there is no glyph. The caption's
// ampersand marks the accelerator letter.

#include <QAbstractButton>
#include <QPixmap>

class TSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int GlyphMargin = 11;
    static constexpr int GlyphSpacing = 7;

    explicit TSpeedButton(QWidget *parent = nullptr);

    void SetGlyph(const QPixmap &glyph);
    const QPixmap &Glyph() const { return m_glyph; }
    // Where the caption starts; -1 when it is centred.
    int CaptionLeft() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPixmap m_glyph;
    bool m_hot = false;
};
