/*
 * Sends OnHide on every close, after QMenu's own hide handling.
 */
#include "RPopupMenu.h"

TRPopupMenu::TRPopupMenu(QWidget* AOwner) : QMenu(AOwner) {}

void TRPopupMenu::Popup(int X, int Y) { popup(QPoint(X, Y)); }

void TRPopupMenu::hideEvent(QHideEvent* event) {
    QMenu::hideEvent(event);
    emit OnHide(this);
}
