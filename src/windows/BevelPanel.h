#pragma once
// A panel with the classic 3-D edges: an outer and an inner bevel, one pixel each, with an
// optional gap (border width) between them. Its contents margins cover the edges, so that a
// layout inside fills exactly the area within.

#include <QWidget>

class TBevelPanel : public QWidget {
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };

    explicit TBevelPanel(QWidget *parent = nullptr);

    void SetBevels(Bevel outer, Bevel inner, int borderWidth = 0);
    void SetColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bevel m_outer = Bevel::None;
    Bevel m_inner = Bevel::None;
    int m_borderWidth = 0;
};
