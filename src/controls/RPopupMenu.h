#pragma once
// TRPopupMenu: a popup menu that also says when it has closed, whether an item was chosen or the
// menu was dismissed. The show windows use the pair aboutToShow / OnHide to know that a menu is
// open, so that the playback tick leaves the stacking order alone meanwhile.

#include <QMenu>

class TRPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TRPopupMenu(QWidget* AOwner = nullptr);

    // Opens the menu at a screen point. It returns at once; OnHide follows when the menu closes.
    void Popup(int X, int Y);

signals:
    void OnHide(QObject* Sender);

protected:
    void hideEvent(QHideEvent* event) override;
};
