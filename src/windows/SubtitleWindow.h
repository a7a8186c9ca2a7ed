// TForm1, the subtitle window.
#pragma once
// TForm1: the subtitle window. A stay-on-top window across a monitor's width whose background is
// normally keyed out, so that only the lettering shows over the film. Every command of a show has
// one method here; the remote control, the menus and the hot keys forward to them.

#include <QWidget>

class ShowSession;
class TFrameView;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContext = 400;

    explicit TForm1(ShowSession &session);

    TFrameView *FrameView = nullptr;

    // Border style: a sizeable tool window with a caption bar, or none. The window draws its
    // frame itself (BandFrame), inside its rectangle.
    bool HasBorders() const { return m_borders; }
    void SetBorders(bool borders);
    QColor Color() const;
    void SetColor(const QColor &color);
    // On: the label's transparent colour becomes the background and the colour key. Off: the
    // chosen background colour, no key.
    void SetTransparentBackground(bool on);
    // Under a compositor the window has per-pixel alpha instead: a transparent background, smooth
    // lettering edges, an input shape that lets clicks through, no shadow. Takes effect at the
    // next show; called by Go while the window is hidden.
    void SetComposited(bool on);
    bool Composited() const { return m_composited; }
    // The window's rectangle on the screen, caption bar and edges included; the borders come and
    // go inside it.
    QRect OuterGeometry() const { return geometry(); }
    // Places the window by its outer rectangle.
    void SetOuterGeometry(const QRect &outer) { setGeometry(outer); }
    void SetOuterWidth(int width);
    // The three captions of the borders toggle, naming what the next toggle will do.
    void SetBorderCaptions(bool hasBorders);
    void PlaceRemote();

    // Handlers.
    void FormDblClick();
    void FrameViewMenuBordersClick() { FormDblClick(); }
    void FormMouseDown(Qt::MouseButton button, const QPoint &globalPos);
    void FrameViewPopupMenuPopup();
    void PopupMenuHide();
    void FrameViewMenuTransparentClick();
    void FrameViewMenuOutlineClick();
    void FrameViewMenuShadowClick();
    void FrameViewCloseClick();
    void FormCloseQuery();
    void PanelTextResize() { PlaceRemote(); }
    void MenuInfClick();
    // The show windows never take the keyboard focus from the video player, so keys reach a show
    // only as the hot keys it holds (the designed media-key handler would never run here).
    void WMHotKey(int qtKey, Qt::KeyboardModifiers modifiers);
    void FrameViewPauseClick();
    void FrameViewJumpClick();
    void FrameViewRewClick();
    void FrameViewFFClick();
    void MenuSyncNextClick();
    void MenuSyncPrevClick();
    void FrameRatePresetClick(double factor);

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ConnectMenu();
    // What the drawn frame covers, in window coordinates.
    QRegion BandFrameRegion() const;

    ShowSession &m_session;
    bool m_knownShape = false;   // the shaper takes the shape from the label and the frame
    bool m_borders = true; // as designed: a sizeable tool window
    bool m_composited = false;
    bool m_closeBoxPressed = false;
};
