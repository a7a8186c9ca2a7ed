// TFormRC1, the remote-control window.
#pragma once
// TFormRC1: the remote control, a small borderless stay-on-top panel over the subtitle window.
// Its buttons, menu and keys forward to the subtitle window's commands; its navigation bar seeks.

#include <QWidget>

class ShowSession;
class RemoteHints;
class TFrameRC;

class TFormRC1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContext = 25000;

    explicit TFormRC1(ShowSession &session);

    TFrameRC *FrameRC = nullptr;
    // The hints of the remote's controls.
    RemoteHints *Hints = nullptr;

    // Handlers.
    void FrameRCSpeedButtonPauseClick();
    void FrameRCSpeedButtonJumpClick();
    void FrameRCSpeedButtonRewClick();
    void FrameRCSpeedButtonFFClick();
    void FrameRCSpeedButtonBordersClick();
    void FrameRCSpeedButtonCloseClick();
    void FrameRCMenuTransparentClick();
    void FrameRCMenuOutlineClick();
    void FrameRCMenuShadowClick();
    void FrameRCPopupMenuPopup();
    void FrameRCPopupMenuHide();
    void FormDblClick();
    void FormMouseDown(Qt::MouseButton button, const QPoint &globalPos);
    void FrameRCScrollPosScroll(int newPosition);
    void MenuInc1Click();
    void MenuDec1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void FormCreate();
    void ConnectControls();
    QPoint HintPlace(const QPoint &cursor) const;

    ShowSession &m_session;
};
