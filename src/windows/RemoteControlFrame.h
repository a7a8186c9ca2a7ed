// TFrameRC, the inside of the remote control.
#pragma once
// TFrameRC: the inside of the remote control: six flat buttons, the information box, the
// navigation bar and the popup menu.

#include "ShowMenu.h"

#include <QPixmap>
#include <QWidget>

class ShowClock;
class TBevelPanel;
class TRPopupMenu;
class TRScrollBar;
class TSpeedButton;

// A surface that leaves its drawing to whoever listens.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
signals:
    void OnPaint(QPainter *canvas);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class TFrameRC : public QWidget {
    Q_OBJECT
public:
    static constexpr int FrameWidth = 105;
    static constexpr int FrameHeight = 162;

    explicit TFrameRC(QWidget *parent = nullptr);

    // The clock whose state the information box shows; set by the remote-control window.
    const ShowClock *Clock = nullptr;
    // The remote-control window that holds the frame.
    QWidget *Parent = nullptr;

    QPixmap Image1; // play glyph
    QPixmap Image2; // pause glyph
    TBevelPanel *PanelRemote = nullptr;
    QWidget *Panel1 = nullptr;
    TBevelPanel *PanelInfo = nullptr;
    TPaintBox *PaintInfo = nullptr;
    TBevelPanel *PanelTool = nullptr;
    TSpeedButton *SpeedButtonPause = nullptr;
    TSpeedButton *SpeedButtonJump = nullptr;
    TSpeedButton *SpeedButtonRew = nullptr;
    TSpeedButton *SpeedButtonFF = nullptr;
    TSpeedButton *SpeedButtonBorders = nullptr;
    TSpeedButton *SpeedButtonClose = nullptr;
    TRScrollBar *ScrollPos = nullptr;
    TRPopupMenu *PopupMenu = nullptr;
    ShowMenuItems Menu;

    void ShowRemote(bool mode);
    void PaintInfoPaint(QPainter &canvas);
    // Pause button and menu item: "&Play" with the play glyph after a pause, "&Pause" after play.
    void PauseClick();
    void MenuTransparentClick();
    void MenuOutlineClick();
    void MenuShadowClick();
    // The widgets whose hint is shown beside the remote during a show.
    QList<QWidget *> HintedControls() const;

private:
    TSpeedButton *AddButton(int top, int height, const QString &caption, const QString &hint);
};
