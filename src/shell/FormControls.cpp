#include "FormControls.h"

#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

TRadioGroup::TRadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(title, parent), m_columns(qMax(1, columns))
{
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_items.append(button);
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
    return -1;
}

void TRadioGroup::SetItemIndex(int index)
{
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
    QGroupBox::resizeEvent(event);
    PlaceItems();
}

void TRadioGroup::PlaceItems()
{
    // The items share the area below the title in equal columns and rows.
    const QRect area = contentsRect().adjusted(6, 0, -2, 0);
    const int rows = (int(m_items.size()) + m_columns - 1) / m_columns;
    if (rows == 0)
        return;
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
    return QRect(indicator.right() + 1 + gap, 0, width() - indicator.right() - 1 - gap, height());
}

void TWrappedCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    painter.drawItemText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         palette(), isEnabled(), text(), QPalette::WindowText);
}

bool TWrappedCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
