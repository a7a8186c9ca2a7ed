/*
 * Draws and lays out controls with custom behaviour: a group box with its title on the frame, a
 * radio group that grids its buttons below that title, a check box with a wrapped caption, and a
 * scroll bar whose thumb ignores the page step. PlaceDesigned stores each control's designed
 * rectangle in a dynamic property, then grows the control to the size WholeSize reports.
 * FitDesignedControls reads those properties back to repeat the fitting after fonts or captions
 * change, so only widgets already placed by PlaceDesigned are refitted.
 */
#include "FormControls.h"

#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int TitleIndent = 8;

} // namespace

QRect TGroupBox::ItemsRect() const
{
    // One full line height down clears the title, which takes the top line; the 2-pixel inset on
    // the other sides keeps items off the frame.
    return rect().adjusted(2, fontMetrics().height(), -2, -2);
}

void TGroupBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    // The frame's top edge runs through the middle of the title line, e.g. at 7 for a 14-pixel
    // line, so the title sits across it.
    const int top = fm.height() / 2;
    // The frame in the colour the style gives outlines, softly rounded.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(palette().color(QPalette::Window).darker(140));
    p.setBrush(Qt::NoBrush);
    // The half-pixel shift puts the antialiased 1-pixel line on whole pixel rows instead of
    // spreading it over two.
    p.drawRoundedRect(QRectF(rect().adjusted(0, top, -1, -1)).translated(0.5, 0.5), 2, 2);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (title().isEmpty())
        return;
    // The title on the frame's top edge, on the window's colour.
    const int textWidth = fm.horizontalAdvance(QString(title()).remove(QLatin1Char('&')));
    // Text width plus 4 pixels of padding, capped to stay inside the indent on both sides; filling
    // it hides the frame line behind the title.
    const QRect textRect(TitleIndent, 0, std::min(textWidth + 4, width() - 2 * TitleIndent), fm.height());
    p.fillRect(textRect, palette().color(QPalette::Window));
    style()->drawItemText(&p, textRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}

TRadioGroup::TRadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent)
    : TGroupBox(title, parent), m_columns(qMax(1, columns))
{
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_items.append(button);
        // Only the button that turns on emits, so a change of choice sends one signal rather than
        // a second one for the button turning off.
        connect(button, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                emit ItemIndexChanged(i);
        });
    }
    PlaceItems();
}

int TRadioGroup::ItemIndex() const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i]->isChecked())
            return i;
    // Also the result for a group with no items.
    return -1;
}

void TRadioGroup::SetItemIndex(int index)
{
    // Any index out of range, -1 included, clears the whole group.
    if (index >= 0 && index < m_items.size()) {
        m_items[index]->setChecked(true);
        return;
    }
    // No item: the buttons are exclusive, so lift that while clearing them.
    for (QRadioButton *button : std::as_const(m_items)) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    TGroupBox::resizeEvent(event);
    PlaceItems();
}

void TRadioGroup::PlaceItems()
{
    // The items share the area below the title in equal columns and rows.
    const QRect area = ItemsRect().adjusted(6, 0, 0, 0);
    // Rounded up: 5 items in 2 columns give 3 rows.
    const int rows = (int(m_items.size()) + m_columns - 1) / m_columns;
    // No items means no rows, and the height division below would divide by zero.
    if (rows == 0)
        return;
    // E.g. a 200×60 area with 2 columns and 5 items: w = 100, h = 20, and item 3 lands in column
    // 1, row 1, at (left + 100, top + 20).
    const int w = area.width() / m_columns;
    const int h = area.height() / rows;
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setGeometry(area.left() + (i % m_columns) * w, area.top() + (i / m_columns) * h, w, h);
}

QRect TWrappedCheckBox::TextRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int gap = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    // The caption starts one pixel past the indicator plus the style's spacing and runs to the
    // widget's right edge.
    return QRect(indicator.right() + 1 + gap, 0, width() - indicator.right() - 1 - gap, height());
}

void TWrappedCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws only the indicator; the caption is drawn separately, word-wrapped in
    // TextRect.
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    painter.drawItemText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         palette(), isEnabled(), text(), QPalette::WindowText);
}

QSize TWrappedCheckBox::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int gap = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    const QFontMetrics fm = fontMetrics();
    int widestWord = 0;
    // The widest single word is the narrowest width the caption can wrap to without breaking a
    // word.
    for (const QString &word : QString(text()).remove(QLatin1Char('&')).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, fm.horizontalAdvance(word));
    const int textWidth = std::max(widestWord, TextRect().width());
    // Wrapped at the present text width, or at the widest word when the widget is narrower, so the
    // height fits the caption as it will be drawn.
    const QRect wrapped = fm.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap | Qt::TextShowMnemonic, text());
    return {indicator.width() + gap + widestWord, std::max(indicator.height(), wrapped.height())};
}

bool TWrappedCheckBox::hitButton(const QPoint &pos) const
{
    // The whole widget counts as the button, so a click on the caption or beside it toggles too.
    return rect().contains(pos);
}

void TNoPageScrollBar::initStyleOption(QStyleOptionSlider *option) const
{
    QScrollBar::initStyleOption(option);
    // Only the option the style draws from loses its page; the bar's own page step is left as it
    // is.
    option->pageStep = 0;
}

QRect TNoPageScrollBar::ThumbRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Goes through the overridden initStyleOption, so the rectangle is the thumb as drawn, at the
    // style's smallest length.
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

namespace {

const char *const DesignedProperty = "DesignedGeometry";

} // namespace

QSize WholeSize(const QWidget *widget)
{
    if (qobject_cast<const QAbstractButton *>(widget))
        return widget->sizeHint();
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        // A wrapping label reflows to any width, so it asks for no width and only the height its
        // text needs at its current width.
        if (label->wordWrap())
            return {0, label->heightForWidth(label->width())};
        return label->sizeHint();
    }
    // Edits, scroll bars, panels and groups stretch: what they need is their smallest size.
    return widget->minimumSizeHint().expandedTo(QSize(0, 0));
}

void PlaceDesigned(QWidget *widget, const QRect &designed)
{
    // Stored before fitting, so FitDesignedControls starts again from the design, not from a
    // rectangle already grown.
    widget->setProperty(DesignedProperty, designed);
    QRect r = designed;
    // Set to the designed size first, so a wrapping label's height is measured at its designed
    // width.
    widget->setGeometry(r);
    const QSize need = WholeSize(widget);
    if (need.height() > r.height()) {
        // Growth is split above and below: a 20-high design that needs 26 moves up 3 and becomes
        // 26 high.
        r.moveTop(r.top() - (need.height() - r.height()) / 2);
        r.setHeight(need.height());
    }
    if (need.width() > r.width()) {
        const auto *label = qobject_cast<const QLabel *>(widget);
        // A right-aligned label keeps its right edge and grows leftwards, so its text stays where
        // it was designed to end.
        if (label && label->alignment().testFlag(Qt::AlignRight))
            r.setLeft(r.right() + 1 - need.width());
        else
            r.setWidth(need.width());
    }
    widget->setGeometry(r);
}

void FitDesignedControls(QWidget *root)
{
    // Every descendant, not just direct children; widgets without the property are passed over.
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QVariant designed = widget->property(DesignedProperty);
        if (designed.isValid())
            PlaceDesigned(widget, designed.toRect());
    }
}
