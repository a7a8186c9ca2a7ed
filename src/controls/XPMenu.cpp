// TXPMenu, the menu painter: colours, measuring and drawing of one item.
#include "XPMenu.h"

#include "ColorValue.h"
#include "MenuMetrics.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

// Disabled text and the drop shadow under a selected item's image use this grey.
const QColor Grey(0x80, 0x80, 0x80);
// The fill behind an icon before FadedMenuImage works on it; only DrawFaded uses it.
const QColor Teal(0x00, 0x80, 0x80);

// Windows-style rectangle: the pen on the edges, right and bottom edges exclusive.
void Rectangle(QPainter &p, int L, int T, int R, int B)
{
    // An empty or inverted box draws nothing. With a pen, drawRect covers width+1 pixels, so
    // subtracting 1 keeps R exclusive: L=10, R=20 covers columns 10 to 19.
    if (R - L < 1 || B - T < 1)
        return;
    p.drawRect(L, T, R - L - 1, B - T - 1);
}

// A line that leaves its end point out, as the platform's LineTo does (horizontal or vertical).
void Line(QPainter &p, int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 == y2)
        return;
    // dx and dy are the signs (-1, 0 or 1) of the line's direction, so the end moves one pixel
    // back toward the start: (0,5) to (10,5) draws up to (9,5).
    const int dx = (x2 > x1) - (x2 < x1);
    const int dy = (y2 > y1) - (y2 < y1);
    p.drawLine(x1, y1, x2 - dx, y2 - dy);
}

// The image list's picture of an item: the icon drawn into a bitmap of the list's size filled
// with a background colour (GetBmpFromImgList fills white).
QImage ImageOn(const QIcon &icon, QSize size, const QColor &background)
{
    // RGB32 has no alpha, so the icon's transparent pixels keep the background colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    icon.paint(&p, QRect(QPoint(0, 0), size));
    return image;
}

} // namespace

TXPMenu::TXPMenu(QObject *parent)
    : QObject(parent)
{
    const QPalette palette = QApplication::palette();
    m_btnFace = palette.color(QPalette::Active, QPalette::Button);
    m_btnShadow = palette.color(QPalette::Active, QPalette::Dark);
    m_text = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);

    FFont = QApplication::font("QMenu");
    FGutterColor = Lighten(m_btnFace, 20);
    FGutterCheckColor = ColorToQColor(0xE8E6E1u);
    FMenuColor = Lighten(m_btnFace, 80);
    FSelectedColor = Lighten(highlight, 70);
    FSelLightColor = Lighten(highlight, 45);
    FMainMenuCheckColor = ColorToQColor(0xD2DCDCu);
    FShadow = highlight;
    FRect = ColorToQColor(0x96AAAAu);
    FRect1 = ColorToQColor(0x8CA0A0u);
    FRect2 = ColorToQColor(0xC3CDCDu);
}

void TXPMenu::SetSelectedColor(const QColor &value)
{
    FSelectedColor = value;
    // The light shade is derived again from the new colour. It fills the check box of a selected
    // item and the box of a pushed bar item.
    FSelLightColor = Lighten(value, 75);
}

void TXPMenu::SetMinHeight(int value)
{
    // Heights below 18 are raised: SetMinHeight(10) stores 18.
    FMinHeight = std::max(18, value);
}

QSize TXPMenu::MeasureItem(const Item &item, QSize images) const
{
    const QFontMetrics fm(FFont);
    MenuItemMeasure m;
    m.ImageSize = images;
    m.Separator = item.Separator;
    // The caption and the shortcut are measured as one string. The "&" counts as a character here,
    // because no mnemonic flag is passed.
    m.CaptionWidth = fm.horizontalAdvance(item.Caption + item.ShortCut);
    m.TextHeight = fm.height();
    m.MinWidth = FMinWidth;
    m.MinHeight = FMinHeight;
    return MeasureMenuItem(m);
}

// Only the gutter's x is needed, so the caption width and the minimum width are left unset.
int TXPMenu::GutterEdge(const Item &item, int itemHeight, QSize images) const
{
    MenuItemMeasure m;
    m.ImageSize = images;
    m.Separator = item.Separator;
    m.TextHeight = QFontMetrics(FFont).height();
    m.MinHeight = FMinHeight;
    return MenuGutterEdge(m, itemHeight);
}

void TXPMenu::AdvancedDrawItem(QPainter &canvas, const Item &item, const QRect &ARect, States state,
                               QSize images) const
{
    // The save and restore pair keeps the pen, brush, font and antialiasing changes below from
    // reaching the caller's painter.
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    int L = ARect.left();
    const int T = ARect.top();
    int R = ARect.left() + ARect.width();
    const int B = ARect.top() + ARect.height();
    const bool bar = item.Bar;
    const bool selected = state.testFlag(Selected);
    const bool enabled = !state.testFlag(Disabled);
    const bool hasList = images.isValid();
    const bool drawImage = hasList && !item.Image.isNull() && !bar;
    // This centres the image vertically: T=0, B=22 and a 16-pixel list give y=3.
    const int imgY = hasList ? (T + B - images.height()) / 2 : T;

    // 1. Font and gutter edge.
    canvas.setFont(FFont);
    // G is an absolute x. Everything left of it is gutter.
    const int G = L + GutterEdge(item, B - T, images);
    // 2.
    canvas.setPen(FShadow);

    // 3. and 4. Background and image.
    if (bar) {
        // The bar's own colour under the item and the room for its shadow first: the boxes below
        // leave the top line.
        canvas.fillRect(QRect(L, T, R + 4 - L, B - T), m_btnFace);
        // A pushed bar item is drawn with its shadow and a hot one as a plain box. Otherwise R
        // grows by 4 so the text area also covers the shadow room.
        if (selected)
            DrawPushedBarItem(canvas, L, T, R, B);
        else if (state.testFlag(Hot))
            DrawHotBarItem(canvas, L, T, R, B);
        else
            R += 4;
    } else if (selected && enabled) {
        canvas.setBrush(FSelectedColor);
        Rectangle(canvas, L, T, R, B);
        // A raised image: the grey silhouette lies 2 pixels right of and below the image drawn
        // over it.
        if (drawImage) {
            DrawSilhouette(canvas, item.Image, images, Grey, L + 4, imgY + 1);
            DrawImage(canvas, item.Image, images, L + 2, imgY - 1);
        }
    } else {
        // A disabled item keeps its unselected look when the mouse is over it.
        canvas.fillRect(QRect(L, T, G - L, B - T), FGutterColor);
        canvas.fillRect(QRect(G, T, R - G, B - T), FMenuColor);
        if (drawImage) {
            if (enabled)
                DrawFaded(canvas, item.Image, images, L + 3, imgY);
            else
                DrawSilhouette(canvas, item.Image, images, m_btnShadow, L + 3, imgY);
        }
    }

    // 5. Checked item.
    if (item.Checked && !item.Separator) {
        canvas.setPen(FShadow);
        canvas.setBrush(selected ? FSelLightColor : FGutterCheckColor);
        if (hasList && !item.Image.isNull()) {
            if (item.Radio)
                canvas.drawRoundedRect(QRect(L + 1, T + 1, G - 2 - (L + 1) - 1, B - 1 - (T + 1) - 1), 3, 3);
            else
                Rectangle(canvas, L + 1, T + 1, G - 2, B - 1);
            // The image is drawn again over the box fill so that it stays visible. Bar items never
            // show one.
            if (!bar) {
                if (enabled)
                    DrawImage(canvas, item.Image, images, L + 3, imgY);
                else
                    DrawSilhouette(canvas, item.Image, images, m_btnShadow, L + 3, imgY);
            }
        } else {
            Rectangle(canvas, L + 1, T + 1, G - 2, B - 1);
            // Both marks are built on the first checked item and then shared by every later call.
            static const QImage check = MarkImage(CheckMarkPixels());
            static const QImage radio = MarkImage(RadioDotPixels());
            // This centres a 12-pixel mark in the gutter: L=0, G=25, T=0, B=22 put it at (6,5).
            canvas.drawImage(QPoint((L + G - 1 - 12) / 2, (T + B - 12) / 2), item.Radio ? radio : check);
        }
    }

    // 6. Font.
    QFont font = FFont;
    if (state.testFlag(Default))
        font.setBold(true);
    canvas.setFont(font);
    QColor textColor = m_text;
    // Disabled grey wins over selection. A selected item's text is white on the bar and black in a
    // menu.
    if (!enabled)
        textColor = Grey;
    else if (selected)
        textColor = bar ? Qt::white : Qt::black;
    canvas.setBrush(Qt::NoBrush);

    // 7. Text left edge.
    int X;
    // On the bar the text is centred, so these offsets shift the centre. Together with the +4
    // below, the text starts at L+1 when pushed, L+2 when hot and L-2 otherwise.
    if (bar)
        X = selected ? L - 3 : state.testFlag(Hot) ? L - 2 : L - 6;
    else
        X = G + 5;

    if (item.Separator) {
        // 8.
        canvas.setPen(m_btnShadow);
        const int y = T + (B - T) / 2;
        // Line leaves R out, so the separator stops at the item's last pixel column.
        Line(canvas, X + 4, y, R, y);
    } else {
        // 9.
        X += 4;
        canvas.setPen(textColor);
        const Qt::Alignment align = bar ? Qt::AlignHCenter : Qt::AlignLeft;
        DrawText(canvas, item.Caption, QRect(X, T, R - X, B - T), align);
        if (!item.ShortCut.isEmpty()) {
            // The shortcut shares the caption's rectangle but is right-aligned 5 pixels in from
            // the edge.
            R -= 5;
            DrawText(canvas, item.ShortCut, QRect(X, T, R - X, B - T), Qt::AlignRight);
        }
        if (item.SubMenu && !bar) {
            // The submenu arrow, in the room right of the item's measured width.
            const int cx = ARect.right() - MenuArrowRoom / 2;
            const int cy = T + (B - T) / 2;
            const QPoint arrow[] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
            canvas.setBrush(textColor);
            canvas.drawPolygon(arrow, 3);
        }
    }
    canvas.restore();
}

void TXPMenu::DrawText(QPainter &canvas, const QString &text, const QRect &rect, Qt::Alignment align) const
{
    // One line, centred vertically, cut with an ellipsis when too long, never clipped.
    const QFontMetrics fm(canvas.font());
    // The width is clamped at 0 because R - X can be negative in a narrow item. With
    // TextShowMnemonic, the "&" is not measured and underlines the letter after it.
    const QString shown = fm.elidedText(text, Qt::ElideRight, std::max(0, rect.width()), Qt::TextShowMnemonic);
    canvas.drawText(rect, int(align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip),
                    shown);
}

void TXPMenu::DrawHotBarItem(QPainter &canvas, int L, int T, int R, int B) const
{
    canvas.setPen(FShadow);
    canvas.setBrush(FSelectedColor);
    // The box starts one pixel below T, so the top line keeps the bar colour filled earlier.
    Rectangle(canvas, L, T + 1, R, B);
}

void TXPMenu::DrawPushedBarItem(QPainter &canvas, int L, int T, int R, int B) const
{
    canvas.setPen(FShadow);
    canvas.setBrush(FSelLightColor);
    Rectangle(canvas, L, T + 1, R, B);
    // The box opens at the bottom towards its drop-down.
    canvas.setPen(FSelLightColor);
    // The bottom edge is repainted in the fill colour, leaving only the corners in the border
    // colour.
    Line(canvas, L + 1, B - 1, R - 1, B - 1);
    // A shadow on the right-hand side.
    canvas.setPen(FRect1);
    // The shadow lies in the 4 pixels right of R: a dark two-pixel column from T+7 down, with
    // lighter edges and a diagonal from T+5 to T+8.
    Rectangle(canvas, R, T + 7, R + 2, B);
    canvas.setPen(FRect2);
    Line(canvas, R, T + 6, R + 2, T + 6);
    Line(canvas, R + 2, T + 7, R + 2, B);
    const QPoint shadow[] = {{R, T + 5}, {R + 2, T + 5}, {R + 3, T + 8}, {R + 3, B - 1}};
    canvas.drawPolyline(shadow, 4);
}

void TXPMenu::DrawImage(QPainter &canvas, const QIcon &image, QSize images, int x, int y) const
{
    // The icon is painted scaled into a box the size of the image list.
    image.paint(&canvas, QRect(QPoint(x, y), images));
}

void TXPMenu::DrawFaded(QPainter &canvas, const QIcon &image, QSize images, int x, int y) const
{
    canvas.drawImage(QPoint(x, y), FadedMenuImage(ImageOn(image, images, Teal)));
}

void TXPMenu::DrawSilhouette(QPainter &canvas, const QIcon &image, QSize images, const QColor &color, int x,
                             int y) const
{
    // The silhouette is built from the icon drawn on white, in the given colour.
    canvas.drawImage(QPoint(x, y), MenuSilhouette(ImageOn(image, images, Qt::white), color));
}
