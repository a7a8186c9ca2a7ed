// The mirrored scroll bar.

#include "RScrollBar.h"

#include <algorithm>
#include <climits>

TRScrollBar::TRScrollBar(QWidget* AOwner) : QScrollBar(AOwner) {}

TRScrollBar::TRScrollBar(Qt::Orientation orientation, QWidget* AOwner) : QScrollBar(orientation, AOwner) {}

int TRScrollBar::mirrored(qint64 position) const {
    const qint64 v = FMirrorDir ? qint64(maximum()) + minimum() - position : position;
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

void TRScrollBar::SetMirrorPos(int value) {
    // The base bar clamps into its range and runs Change only when the position moves.
    setValue(mirrored(value));
    FMirrorPos = mirrored(this->value());
}

void TRScrollBar::SetMirrorDir(bool value) {
    FMirrorDir = value;
    SetMirrorPos(FMirrorPos);
}

void TRScrollBar::sliderChange(SliderChange change) {
    if (change == SliderValueChange) {
        Change();
        return;
    }
    // A new range moves the mirrored view even where the position stays.
    if (change == SliderRangeChange)
        FMirrorPos = mirrored(value());
    QScrollBar::sliderChange(change);
}

void TRScrollBar::Change() {
    FMirrorPos = mirrored(value());
    QScrollBar::sliderChange(SliderValueChange);
    emit OnChange();
}
