#pragma once
// Two small controls of the main window that Qt lacks as such: a radio group whose items are
// chosen by index, and a check box whose caption wraps onto several lines.

#include <QCheckBox>
#include <QGroupBox>
#include <QList>

class QRadioButton;

class TRadioGroup : public QGroupBox {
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

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRect TextRect() const;
};
