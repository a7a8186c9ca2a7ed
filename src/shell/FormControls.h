#pragma once
// Small controls of the main window that Qt lacks as such: a group box with its title on the
// frame, a radio group whose items are chosen by index, a check box whose caption wraps onto
// several lines, and a scroll bar whose thumb does not show a page.

#include <QCheckBox>
#include <QGroupBox>
#include <QList>
#include <QScrollBar>

class QRadioButton;

// A group box drawn as the window was designed: the frame starts half a line down and the title
// sits on its top edge, so the whole height below the title holds the controls.
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
    // The area below the title and inside the frame.
    QRect ItemsRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class TRadioGroup : public TGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent = nullptr);

    // -1 when no item is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton *Item(int index) const { return m_items.value(index); }

signals:
    void ItemIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceItems();

    QList<QRadioButton *> m_items;
    int m_columns;
};

// The indicator on the left and the caption word-wrapped beside it; a click anywhere toggles.
class TWrappedCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
    // As wide as the indicator and the longest word, as high as the caption wrapped in the
    // present width.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRect TextRect() const;
};

// A scroll bar with a large step but no page: the thumb keeps the style's smallest length instead
// of showing the large step as the visible part of the range.
class TNoPageScrollBar : public QScrollBar {
    Q_OBJECT
public:
    using QScrollBar::QScrollBar;
    // The thumb's rectangle in the bar.
    QRect ThumbRect() const;

protected:
    void initStyleOption(QStyleOptionSlider *option) const override;
};

// Controls are placed at their designed rectangles (kept in the property "DesignedGeometry").
// Where the style and font need more room to draw a control whole, it grows: in height about its
// designed middle, in width to the right (a right-aligned label to the left).
void PlaceDesigned(QWidget *widget, const QRect &designed);
// Applies the rule to every designed control below root again, once captions and fonts are set.
void FitDesignedControls(QWidget *root);
// The size a control needs to be drawn whole at its present width.
QSize WholeSize(const QWidget *widget);
