// TFrameView, the inside of the subtitle window.
#pragma once
// TFrameView: the inside of the subtitle window: the text panel with the subtitle label, and the
// window's popup menu.

#include "ShowMenu.h"

#include <QWidget>

class RSubtitleLabel2;
class TRPopupMenu;

class TFrameView : public QWidget {
    Q_OBJECT
public:
    explicit TFrameView(QWidget *parent = nullptr);

    QWidget *PanelText = nullptr;
    RSubtitleLabel2 *LabelSubt = nullptr;
    TRPopupMenu *PopupMenu = nullptr;
    ShowMenuItems Menu;

    // True while either show window's popup menu is open: the tick then leaves the stacking
    // order alone.
    bool IsMenuOpen = false;

signals:
    void PanelTextResized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
