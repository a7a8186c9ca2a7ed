/*
 * Fills itself with its Window colour and draws up to two one-pixel 3-D rectangles in its
 * palette's Light and Dark colours. The outer rectangle sits on the widget's edge, and the inner
 * one sits inside a gap of the border width. SetBevels keeps the contents margins equal to the
 * pixels paintEvent uses, so a layout inside never covers the edges.
 */
#include "BevelPanel.h"

#include <QPainter>

TBevelPanel::TBevelPanel(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
}

void TBevelPanel::SetBevels(Bevel outer, Bevel inner, int borderWidth)
{
    m_outer = outer;
    m_inner = inner;
    m_borderWidth = borderWidth;
    // Each bevel that is present takes one pixel, plus the gap: Raised, Lowered and 1 give 1 + 1 +
    // 1 = 3 on every side, the same amount paintEvent shrinks r by.
    const int m = (outer != Bevel::None) + (inner != Bevel::None) + borderWidth;
    setContentsMargins(m, m, m, m);
    update();
}

void TBevelPanel::SetColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

void TBevelPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    auto edge = [&](Bevel bevel) {
        if (bevel == Bevel::None)
            return;
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor &topLeft = bevel == Bevel::Raised ? light : dark;
        const QColor &bottomRight = bevel == Bevel::Raised ? dark : light;
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        // Only a drawn bevel shrinks r, matching the one pixel it adds to the margin.
        r.adjust(1, 1, -1, -1);
    };
    edge(m_outer);
    r.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    edge(m_inner);
}
