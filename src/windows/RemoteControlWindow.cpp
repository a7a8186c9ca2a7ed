// TFormRC1, the remote-control window.
#include "RemoteControlWindow.h"

#include "Platform.h"
#include "RPopupMenu.h"
#include "RScrollBar.h"
#include "ShowPlacement.h"
#include "ShowSession.h"
#include "SpeedButton.h"
#include "SubtitleWindow.h"
#include "RemoteControlFrame.h"
#include "RemoteHints.h"
#include "SubtitleViewFrame.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMouseEvent>

TFormRC1::TFormRC1(ShowSession &session)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_session(session)
{
    setObjectName(QStringLiteral("FormRC1"));
    setWindowTitle(QStringLiteral("Remote control"));
    // The help context number is stored on the window as a dynamic property.
    setProperty("HelpContext", HelpContext);
    // Closing the remote never ends the program; the show windows are hidden and shown again.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The frame must exist before FormCreate and ConnectControls run, since both read its members.
    FrameRC = new TFrameRC(this);
    setFixedSize(TFrameRC::FrameWidth, TFrameRC::FrameHeight); // sized to its content
    // The window and the frame are both FrameWidth wide, so this works out to x = 0.
    FrameRC->move(width() - FrameRC->width(), 0);              // aligned to the right edge
    // FormCreate gives the frame its Parent and Clock before any control is connected.
    FormCreate();
    ConnectControls();
    m_session.Services().prepareOverlayWindow(this);
}

void TFormRC1::FormCreate()
{
    // Lets ShowRemote hide or show this window.
    FrameRC->Parent = this;
    // The information box reads the session's clock at each paint.
    FrameRC->Clock = &m_session.Clock();
}

void TFormRC1::ConnectControls()
{
    TFrameRC *f = FrameRC;
    // Each button here and its menu item below reach the same handler, so both routes act alike.
    connect(f->SpeedButtonPause, &QAbstractButton::clicked, this, &TFormRC1::FrameRCSpeedButtonPauseClick);
    connect(f->SpeedButtonJump, &QAbstractButton::clicked, this, &TFormRC1::FrameRCSpeedButtonJumpClick);
    connect(f->SpeedButtonRew, &QAbstractButton::clicked, this, &TFormRC1::FrameRCSpeedButtonRewClick);
    connect(f->SpeedButtonFF, &QAbstractButton::clicked, this, &TFormRC1::FrameRCSpeedButtonFFClick);
    connect(f->SpeedButtonBorders, &QAbstractButton::clicked, this, &TFormRC1::FrameRCSpeedButtonBordersClick);
    connect(f->SpeedButtonClose, &QAbstractButton::clicked, this, &TFormRC1::FrameRCSpeedButtonCloseClick);

    const ShowMenuItems &m = f->Menu;
    connect(m.MenuPause, &QAction::triggered, this, &TFormRC1::FrameRCSpeedButtonPauseClick);
    connect(m.MenuJump, &QAction::triggered, this, &TFormRC1::FrameRCSpeedButtonJumpClick);
    connect(m.MenuSlowly, &QAction::triggered, this, &TFormRC1::FrameRCSpeedButtonRewClick);
    connect(m.MenuQuickly, &QAction::triggered, this, &TFormRC1::FrameRCSpeedButtonFFClick);
    connect(m.MenuBorders, &QAction::triggered, this, &TFormRC1::FrameRCSpeedButtonBordersClick);
    connect(m.MenuClose, &QAction::triggered, this, &TFormRC1::FrameRCSpeedButtonCloseClick);
    // The sync items and the frame-rate presets go straight to Form1 and have no button.
    connect(m.MenuSyncNext, &QAction::triggered, this, [this] { m_session.Form1()->MenuSyncNextClick(); });
    connect(m.MenuSyncPrev, &QAction::triggered, this, [this] { m_session.Form1()->MenuSyncPrevClick(); });
    // Each preset passes its own rate, read from the action's data as a double when the preset is
    // triggered.
    for (QAction *preset : m.FrameRatePresets)
        connect(preset, &QAction::triggered, this,
                [this, preset] { m_session.Form1()->FrameRatePresetClick(preset->data().toDouble()); });
    // UndoAutomaticCheck runs on the action the menu has just triggered, before the click is
    // forwarded.
    connect(m.MenuTransparent, &QAction::triggered, this, [this, item = m.MenuTransparent] {
        UndoAutomaticCheck(item);
        FrameRCMenuTransparentClick();
    });
    connect(m.MenuOutline, &QAction::triggered, this, [this, item = m.MenuOutline] {
        UndoAutomaticCheck(item);
        FrameRCMenuOutlineClick();
    });
    connect(m.MenuShadow, &QAction::triggered, this, [this, item = m.MenuShadow] {
        UndoAutomaticCheck(item);
        FrameRCMenuShadowClick();
    });
    // Form1's FrameView->IsMenuOpen is true from aboutToShow until the menu's OnHide.
    connect(f->PopupMenu, &QMenu::aboutToShow, this, &TFormRC1::FrameRCPopupMenuPopup);
    connect(f->PopupMenu, &TRPopupMenu::OnHide, this, &TFormRC1::FrameRCPopupMenuHide);

    // The scroll action arrives before the bar takes the new position, so the seek can tell
    // whether the position really changes.
    connect(f->ScrollPos, &QAbstractSlider::actionTriggered, this,
            [this] { FrameRCScrollPosScroll(FrameRC->ScrollPos->sliderPosition()); });
    // pos is in the bar's coordinates; it is mapped to the screen for Popup.
    connect(f->ScrollPos, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        FrameRC->PopupMenu->Popup(FrameRC->ScrollPos->mapToGlobal(pos).x(),
                                  FrameRC->ScrollPos->mapToGlobal(pos).y());
    });

    // The hints call HintPlace for each position, and they are deleted with this window, which is
    // their parent.
    Hints = new RemoteHints([this](const QPoint &proposed) { return HintPlace(proposed); }, this);
    // Each of the frame's hinted controls gets mouse tracking and the hints' event filter.
    for (QWidget *control : FrameRC->HintedControls())
        Hints->watch(control);
}

void TFormRC1::showEvent(QShowEvent *event)
{
    // The frame's width is fixed again each time the window is shown, before the base class
    // handles the show.
    FrameRC->setFixedWidth(TFrameRC::FrameWidth);
    QWidget::showEvent(event);
}

// These handlers forward to Form1 without any checks of their own.
void TFormRC1::FrameRCSpeedButtonPauseClick() { m_session.Form1()->FrameViewPauseClick(); }
void TFormRC1::FrameRCSpeedButtonJumpClick() { m_session.Form1()->FrameViewJumpClick(); }
void TFormRC1::FrameRCSpeedButtonRewClick() { m_session.Form1()->FrameViewRewClick(); }
void TFormRC1::FrameRCSpeedButtonFFClick() { m_session.Form1()->FrameViewFFClick(); }
void TFormRC1::FrameRCSpeedButtonBordersClick() { m_session.Form1()->FormDblClick(); }
void TFormRC1::FrameRCSpeedButtonCloseClick() { m_session.Form1()->FrameViewCloseClick(); }
void TFormRC1::FrameRCMenuTransparentClick() { m_session.Form1()->FrameViewMenuTransparentClick(); }
void TFormRC1::FrameRCMenuOutlineClick() { m_session.Form1()->FrameViewMenuOutlineClick(); }
void TFormRC1::FrameRCMenuShadowClick() { m_session.Form1()->FrameViewMenuShadowClick(); }
void TFormRC1::FrameRCPopupMenuPopup() { m_session.Form1()->FrameView->IsMenuOpen = true; }
void TFormRC1::FrameRCPopupMenuHide() { m_session.Form1()->FrameView->IsMenuOpen = false; }
void TFormRC1::FormDblClick() { m_session.Form1()->FormDblClick(); }

void TFormRC1::FormMouseDown(Qt::MouseButton button, const QPoint &globalPos)
{
    m_session.Form1()->FormMouseDown(button, globalPos);
}

// Seeking and single steps go to the session's clock instead of to Form1.
void TFormRC1::FrameRCScrollPosScroll(int newPosition) { m_session.Clock().FrameRCScrollPosScroll(newPosition); }
void TFormRC1::MenuInc1Click() { m_session.Clock().MenuInc1Click(); }
void TFormRC1::MenuDec1Click() { m_session.Clock().MenuDec1Click(); }

// Presses, double clicks and key releases that no control took (the panels, the information
// box, the empty part of the button panel) reach the window.
void TFormRC1::mousePressEvent(QMouseEvent *event)
{
    // Passes the screen position, not a position local to this window.
    FormMouseDown(event->button(), event->globalPosition().toPoint());
}

void TFormRC1::mouseDoubleClickEvent(QMouseEvent *)
{
    FormDblClick();
}

void TFormRC1::contextMenuEvent(QContextMenuEvent *event)
{
    // The frame's popup opens at the cursor's screen position; it is the same menu the navigation
    // bar opens.
    FrameRC->PopupMenu->Popup(event->globalPos().x(), event->globalPos().y());
}

// During a show (main window hidden) a hint stands beside the remote, where it hides neither the
// remote nor the lettering: 3 pixels right of the remote, 20 pixels above the cursor.
QPoint TFormRC1::HintPlace(const QPoint &cursor) const
{
    // While the main window is visible, the hint goes below and right of the cursor: a cursor at
    // (500, 300) puts it at (502, 316).
    if (m_session.Host().MainWindowVisible())
        return cursor + QPoint(2, 16); // below the cursor, as tool tips go
    // Otherwise ::HintPlace works from the remote's frame geometry, window borders included.
    return ::HintPlace(frameGeometry(), cursor);
}
