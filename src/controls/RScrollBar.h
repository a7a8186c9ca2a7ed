#pragma once
// TRScrollBar: a scroll bar with a second view of its position, MirrorPos, which runs the other
// way while MirrorDir is on (the first subtitle at the far end of the bar).
//
// Invariant: MirrorPos == maximum() + minimum() - value() with MirrorDir on, value() without.
// Change() runs whenever the position changes (by the user or the program), keeps MirrorPos in
// step and then sends OnChange; setting the same position again sends nothing.

#include <QScrollBar>

class TRScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit TRScrollBar(QWidget* AOwner = nullptr);
    TRScrollBar(Qt::Orientation orientation, QWidget* AOwner = nullptr);

    int MirrorPos() const { return FMirrorPos; }
    void SetMirrorPos(int value);
    bool MirrorDir() const { return FMirrorDir; }
    void SetMirrorDir(bool value);

signals:
    // The position changed; MirrorPos already follows it.
    void OnChange();

protected:
    void sliderChange(SliderChange change) override;
    virtual void Change();

private:
    int mirrored(qint64 position) const;

    int FMirrorPos = 0;
    bool FMirrorDir = false;
};
