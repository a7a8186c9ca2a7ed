// TForm1, the subtitle window.
#include "SubtitleWindow.h"

#include "BandFrame.h"
#include "ColorKeyShaper.h"
#include "HotKeys.h"
#include "Platform.h"
#include "RPopupMenu.h"
#include "ShowPlacement.h"
#include "ShowSession.h"
#include "SpeedButton.h"
#include "RemoteControlWindow.h"
#include "RemoteControlFrame.h"
#include "SubtitleViewFrame.h"
#include "SubtitleLabel.h"
#include "WindowDragger.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The inner margin on every side between the window's edge, or its painted frame, and the view.
constexpr int BorderWidth = 10;
}

// A frameless tool window whose frame and caption bar BandFrame paints. The layout must exist
// before SetBorders sets its margins, and the menu connections need FrameView built first.
TForm1::TForm1(ShowSession &session)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) // the frame is drawn here
    , m_session(session)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillcast"));
    setProperty("HelpContext", HelpContext);
    setAttribute(Qt::WA_QuitOnClose, false); // the main window comes back; the program goes on
    // Starts with the palette's button colour; Go later sets the colour chosen in the main window.
    SetColor(palette().color(QPalette::Button));
    FrameView = new TFrameView(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FrameView);
    setMinimumSize(BandFrame::MinimumSize());
    setMouseTracking(true); // the cursor tells where the edges resize
    SetBorders(true);
    const QMargins frame = BandFrame::Insets();
    // An inside of 772 by 185, plus the frame insets on each side, because the borders start
    // shown.
    resize(772 + frame.left() + frame.right(), 185 + frame.top() + frame.bottom());
    connect(FrameView, &TFrameView::PanelTextResized, this, &TForm1::PanelTextResize);
    ConnectMenu();
    FrameView->IsMenuOpen = false;
    m_session.Services().prepareOverlayWindow(this);
}

void TForm1::ConnectMenu()
{
    const ShowMenuItems &m = FrameView->Menu;
    connect(m.MenuPause, &QAction::triggered, this, &TForm1::FrameViewPauseClick);
    connect(m.MenuJump, &QAction::triggered, this, &TForm1::FrameViewJumpClick);
    connect(m.MenuSlowly, &QAction::triggered, this, &TForm1::FrameViewRewClick);
    connect(m.MenuQuickly, &QAction::triggered, this, &TForm1::FrameViewFFClick);
    connect(m.MenuBorders, &QAction::triggered, this, &TForm1::FrameViewMenuBordersClick);
    connect(m.MenuClose, &QAction::triggered, this, &TForm1::FrameViewCloseClick);
    connect(m.MenuInf, &QAction::triggered, this, &TForm1::MenuInfClick);
    connect(m.MenuSyncNext, &QAction::triggered, this, &TForm1::MenuSyncNextClick);
    connect(m.MenuSyncPrev, &QAction::triggered, this, &TForm1::MenuSyncPrevClick);
    // Each preset's lambda reads the factor from its action's data when it fires.
    for (QAction *preset : m.FrameRatePresets)
        connect(preset, &QAction::triggered, this, [this, preset] { FrameRatePresetClick(preset->data().toDouble()); });
    // Qt flips the check before the lambda runs, UndoAutomaticCheck flips it back, and the handler
    // flips it once more together with the remote's twin. One trigger therefore changes the item
    // exactly once.
    connect(m.MenuTransparent, &QAction::triggered, this, [this, item = m.MenuTransparent] {
        UndoAutomaticCheck(item);
        FrameViewMenuTransparentClick();
    });
    connect(m.MenuOutline, &QAction::triggered, this, [this, item = m.MenuOutline] {
        UndoAutomaticCheck(item);
        FrameViewMenuOutlineClick();
    });
    connect(m.MenuShadow, &QAction::triggered, this, [this, item = m.MenuShadow] {
        UndoAutomaticCheck(item);
        FrameViewMenuShadowClick();
    });
    // IsMenuOpen follows the menu's open and hidden signals, and the tick reads it to leave the
    // stacking order alone.
    connect(FrameView->PopupMenu, &QMenu::aboutToShow, this, &TForm1::FrameViewPopupMenuPopup);
    connect(FrameView->PopupMenu, &TRPopupMenu::OnHide, this, &TForm1::PopupMenuHide);
}

// With borders, the margins grow by the frame insets so the view sits inside the painted frame.
// Without them only the 10-pixel margin remains and any resize cursor is dropped.
void TForm1::SetBorders(bool borders)
{
    m_borders = borders;
    const QMargins inner(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    layout()->setContentsMargins(borders ? inner + BandFrame::Insets() : inner);
    if (!borders)
        unsetCursor();
    update();
}

QColor TForm1::Color() const
{
    return palette().color(QPalette::Window);
}

void TForm1::SetColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
}

// With a compositor, the window's alpha does the transparency. Without one, the label's
// transparent colour fills the window, and the shaper cuts the window down to the label's ink and,
// while borders show, the frame. Turning it off restores the host's panel colour and drops the
// key.
void TForm1::SetTransparentBackground(bool on)
{
    if (on && m_composited) {
        SetColor(Qt::transparent);
        setWindowColorKey(this, true);
        FrameView->LabelSubt->SetShapedWindow(false);
    } else if (on) {
        const QColor key = FrameView->LabelSubt->TranspColor();
        SetColor(key);
        // Only the label's lettering differs from the key: the shape is what its picture holds.
        ColorKeyShaper *shaper = ColorKeyShaper::of(this);
        // The shape providers and the ink connection are set up once per window; the flag stops
        // later calls from adding them twice.
        if (!m_knownShape) {
            RSubtitleLabel2 *label = FrameView->LabelSubt;
            shaper->setKnownShape(label, [label] { return label->InkRegion(); });
            connect(label, &RSubtitleLabel2::InkChanged, shaper, &ColorKeyShaper::refresh);
            // The frame, while the borders are shown, is drawn over the key too.
            shaper->setKnownShape(this, [this] { return m_borders ? BandFrameRegion() : QRegion(); });
            m_knownShape = true;
        }
        setWindowColorKey(this, true, key);
        FrameView->LabelSubt->SetShapedWindow(true);
    } else {
        SetColor(m_session.Host().PanelExmp1Color());
        setWindowColorKey(this, false);
        FrameView->LabelSubt->SetShapedWindow(false);
    }
}

// The frame ring: the whole rectangle minus the rectangle shrunk by the frame insets.
QRegion TForm1::BandFrameRegion() const
{
    return QRegion(rect()) - QRegion(rect().marginsRemoved(BandFrame::Insets()));
}

void TForm1::SetComposited(bool on)
{
    // Setting the same value again returns early, so a repeated call never destroys the native
    // window.
    if (on == m_composited)
        return;
    m_composited = on;
    // The visual (with or without alpha) is chosen when the native window is made.
    if (testAttribute(Qt::WA_WState_Created))
        destroy();
    setAttribute(Qt::WA_TranslucentBackground, on);
    FrameView->LabelSubt->SetSmoothEdges(on);
    ColorKeyShaper::of(this)->setInputOnly(on);
}

void TForm1::SetOuterWidth(int width)
{
    resize(width, height());
}

// The subtitle menu, the remote menu and the remote button all get their caption from one value
// here, so they agree after each call.
void TForm1::SetBorderCaptions(bool hasBorders)
{
    const QString caption = hasBorders ? HideBordersCaption : ShowBordersCaption;
    FrameView->Menu.MenuBorders->setText(caption);
    TFrameRC *remote = m_session.FormRC1()->FrameRC;
    remote->Menu.MenuBorders->setText(caption);
    remote->SpeedButtonBorders->setText(caption);
}

void TForm1::PlaceRemote()
{
    // The null check covers the case where there is no remote. The remote's place follows the
    // label's alignment, with tlBottom meaning the text stands at the bottom.
    if (TFormRC1 *remote = m_session.FormRC1())
        remote->move(RemotePlace(OuterGeometry(), FrameView->LabelSubt->TextVAlignment() == tlBottom));
}

// Flips the borders, then relabels every border caption from the new state.
void TForm1::FormDblClick()
{
    SetBorders(!HasBorders());
    SetBorderCaptions(HasBorders());
}

void TForm1::FormMouseDown(Qt::MouseButton button, const QPoint &globalPos)
{
    if (button == Qt::LeftButton)
        m_session.Services().startWindowMove(this, globalPos);
}

// Runs before the menu shows: it marks the menu open so the tick leaves the stacking order alone,
// and it raises the remote topmost.
void TForm1::FrameViewPopupMenuPopup()
{
    FrameView->IsMenuOpen = true;
    m_session.Services().raiseTopmost(m_session.FormRC1());
}

void TForm1::PopupMenuHide()
{
    FrameView->IsMenuOpen = false;
}

// Runs after UndoAutomaticCheck, so this flip is the only change. The remote's handler is called
// next, and the host's check box and the window's background follow the item's new state.
void TForm1::FrameViewMenuTransparentClick()
{
    QAction *item = FrameView->Menu.MenuTransparent;
    item->setChecked(!item->isChecked());
    m_session.FormRC1()->FrameRC->MenuTransparentClick();
    m_session.Host().SetCheckBlend1(item->isChecked());
    SetTransparentBackground(item->isChecked());
}

void TForm1::FrameViewMenuOutlineClick()
{
    QAction *item = FrameView->Menu.MenuOutline;
    item->setChecked(!item->isChecked());
    m_session.FormRC1()->FrameRC->MenuOutlineClick();
    m_session.Host().SetCheckOutline1(item->isChecked());
}

void TForm1::FrameViewMenuShadowClick()
{
    QAction *item = FrameView->Menu.MenuShadow;
    item->setChecked(!item->isChecked());
    m_session.FormRC1()->FrameRC->MenuShadowClick();
    m_session.Host().SetCheckShadow1(item->isChecked());
}

// Closing the window goes through closeEvent, which ends the show; the remote is then closed as
// well.
void TForm1::FrameViewCloseClick()
{
    close();
    m_session.FormRC1()->close();
}

void TForm1::FormCloseQuery()
{
    // Resumes a paused show first, so that every pause control reads "&Pause" for the next show.
    m_session.Clock().EndShow();
    FrameView->LabelSubt->SetTextCaption2(QString());
    // Still visible here: the main window's FormShow sees that and releases the hot keys.
    m_session.Host().SetMainWindowVisible(true);
    // The panels are shown again only when CheckTask holds, the same condition under which Go hid
    // them.
    if (m_session.Host().CheckTask())
        m_session.Services().showPanels();
    // Brings the main window to the front once it is visible again.
    m_session.Host().SetForeground();
}

void TForm1::MenuInfClick()
{
    m_session.Clock().MenuInfClick();
}

// DispatchHotKey maps the key, the modifiers and the window's visibility to a single command. Each
// command runs the same handler as its menu item or remote action, and None ignores the key.
void TForm1::WMHotKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    switch (DispatchHotKey(qtKey, modifiers, isVisible())) {
    case HotKeyCommand::PausePlay: FrameViewPauseClick(); break;
    case HotKeyCommand::Jump: FrameViewJumpClick(); break;
    case HotKeyCommand::Slower: FrameViewRewClick(); break;
    case HotKeyCommand::Faster: FrameViewFFClick(); break;
    case HotKeyCommand::NextSubtitle: m_session.FormRC1()->MenuInc1Click(); break;
    case HotKeyCommand::PreviousSubtitle: m_session.FormRC1()->MenuDec1Click(); break;
    case HotKeyCommand::Borders: FormDblClick(); break;
    case HotKeyCommand::Close: FrameViewCloseClick(); break;
    case HotKeyCommand::Information: MenuInfClick(); break;
    case HotKeyCommand::ShowNextNow: MenuSyncNextClick(); break;
    case HotKeyCommand::ShowPreviousNow: MenuSyncPrevClick(); break;
    case HotKeyCommand::None: break;
    }
}

// Forwarders: each show command goes to the clock, which reaches the windows through the session's
// IShowView methods.
void TForm1::FrameViewPauseClick() { m_session.Clock().FrameViewPauseClick(); }
void TForm1::FrameViewJumpClick() { m_session.Clock().FrameViewJumpClick(); }
void TForm1::FrameViewRewClick() { m_session.Clock().FrameViewRewClick(); }
void TForm1::FrameViewFFClick() { m_session.Clock().FrameViewFFClick(); }
void TForm1::MenuSyncNextClick() { m_session.Clock().MenuSyncNextClick(); }
void TForm1::MenuSyncPrevClick() { m_session.Clock().MenuSyncPrevClick(); }
void TForm1::FrameRatePresetClick(double factor) { m_session.Clock().SetSpeedFactor(factor); }

// The border captions are refreshed each time the window shows, so both menus and the remote
// button match the border state from the start.
void TForm1::showEvent(QShowEvent *event)
{
    if (m_composited)
        m_session.Services().markWithoutShadow(this); // before the window is mapped
    m_session.Services().ignorePropertyNotices(this); // the caption line changes every second
    SetBorderCaptions(HasBorders());
    QWidget::showEvent(event);
}

// The remote follows every move of the subtitle window, keeping the same offset from the band.
void TForm1::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    PlaceRemote();
}

bool TForm1::event(QEvent *event)
{
    // The caption line changes with the tick; only the caption bar shows it.
    if (event->type() == QEvent::WindowTitleChange && m_borders)
        update(BandFrame::CaptionRect(size()));
    return QWidget::event(event);
}

// Without borders nothing is painted here; the auto-filled background that SetColor turned on is
// all that shows.
void TForm1::paintEvent(QPaintEvent *)
{
    if (!m_borders)
        return;
    QPainter painter(this);
    BandFrame::Paint(painter, size(), windowTitle(), palette(), font());
}

// Presses, double clicks and key releases that the frame, the text panel and the label do not
// take reach the window. With the borders shown, the edges resize, the close box closes and the
// caption bar moves the window, as the left button does everywhere else.
void TForm1::mousePressEvent(QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    // A press on an edge starts a resize drag. A press on the close box only arms the close, which
    // happens on release. Any other left press moves the window.
    if (m_borders && event->button() == Qt::LeftButton) {
        const BandFrame::Hit hit = BandFrame::HitTest(size(), event->position().toPoint());
        if (hit.zone == BandFrame::Zone::Edge) {
            WindowDragger::start(this, global, hit.edges);
            return;
        }
        if (hit.zone == BandFrame::Zone::CloseBox) {
            m_closeBoxPressed = true;
            return;
        }
    }
    FormMouseDown(event->button(), global);
}

void TForm1::mouseMoveEvent(QMouseEvent *event)
{
    // The cursor changes only while no button is held, so a drag keeps the cursor it started with.
    if (m_borders && event->buttons() == Qt::NoButton)
        setCursor(BandFrame::CursorFor(BandFrame::HitTest(size(), event->position().toPoint())));
}

void TForm1::mouseReleaseEvent(QMouseEvent *event)
{
    // Closes only when the press began on the close box and the left button is released still over
    // it. A release anywhere else cancels, and the flag is cleared on every release.
    const bool closing = m_closeBoxPressed && event->button() == Qt::LeftButton && m_borders
                         && BandFrame::CloseBoxRect(size()).contains(event->position().toPoint());
    m_closeBoxPressed = false;
    if (closing)
        close();
}

void TForm1::mouseDoubleClickEvent(QMouseEvent *)
{
    FormDblClick();
}

// The menu opens at the event's screen position, whether a mouse or a key asked for it.
void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    FrameView->PopupMenu->Popup(event->globalPos().x(), event->globalPos().y());
}

// Every close is accepted, whatever its source, once FormCloseQuery has ended the show.
void TForm1::closeEvent(QCloseEvent *event)
{
    FormCloseQuery();
    event->accept();
    // However the window is closed (close command, close box, window manager), the remote has
    // nothing left to control.
    m_session.FormRC1()->hide();
}
