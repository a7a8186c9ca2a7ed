/*
 * Draws a flat button by hand. Enter and leave events set the hot flag and repaint. paintEvent
 * draws a raised edge while the button is hot, and a sunken edge with a one-pixel shift of the
 * contents while it is down. It then draws the glyph and the caption. CaptionLeft gives the
 * caption's starting x, and paintEvent uses the same value, so the two always agree.
 */
#include "SpeedButton.h"

#include <QPainter>
#include <QStyle>

TSpeedButton::TSpeedButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus); // the remote never takes the keyboard from the video player
}

void TSpeedButton::SetGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    update();
}

int TSpeedButton::CaptionLeft() const
{
    // With a glyph 16 pixels wide, the caption starts at 11 + 16 + 7 = 34.
    return m_glyph.isNull() ? -1 : GlyphMargin + m_glyph.width() + GlyphSpacing;
}

QSize TSpeedButton::sizeHint() const
{
    return QSize(85, 17);
}

void TSpeedButton::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TSpeedButton::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    // Pressing swaps the light and dark pens, so the edge reads as sunken instead of raised.
    if (isDown() || m_hot) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        p.setPen(isDown() ? dark : light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(isDown() ? light : dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    const int shift = isDown() ? 1 : 0;
    const int flags = Qt::TextShowMnemonic | Qt::AlignVCenter;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    if (m_glyph.isNull()) {
        p.drawText(r.translated(shift, shift), flags | Qt::AlignHCenter, text());
        return;
    }
    // Integer division centres the glyph: a 17-pixel button with a 10-pixel glyph gives top 3,
    // leaving 4 pixels below.
    const int glyphTop = (r.height() - m_glyph.height()) / 2;
    p.drawPixmap(GlyphMargin + shift, glyphTop + shift, m_glyph);
    p.drawText(r.adjusted(CaptionLeft(), 0, 0, 0).translated(shift, shift), flags | Qt::AlignLeft, text());
}
