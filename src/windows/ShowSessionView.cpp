// The windows as the show clock sees them.

#include "ShowSession.h"

#include "Platform.h"
#include "RScrollBar.h"
#include "ShowMenu.h"
#include "SpeedButton.h"
#include "SubtitleWindow.h"
#include "RemoteControlWindow.h"
#include "RemoteControlFrame.h"
#include "SubtitleViewFrame.h"
#include "SubtitleLabel.h"

#include <QAction>

// Judged by the label's caption text alone: any caption that is not empty counts as on screen.
bool ShowSession::SubtitleOnScreen() const
{
    return !LabelSubt()->TextCaption().isEmpty();
}

// The type is set first, so it is already in place when the label takes the new lines.
void ShowSession::ShowSubtitleText(quint8 fType, const QStringList &lines)
{
    LabelSubt()->FType = fType;
    LabelSubt()->SetTextCaption(lines);
}

void ShowSession::ShowPlainText(const QString &text)
{
    LabelSubt()->SetTextCaption2(text);
}

void ShowSession::HideSubtitle()
{
    LabelSubt()->HideSubtitle();
}

QRect ShowSession::SubtitleWindowRect() const
{
    return m_form1->OuterGeometry();
}

bool ShowSession::SubtitleWindowVisible() const
{
    return m_form1->isVisible();
}

void ShowSession::SetSubtitleWindowWidth(int width)
{
    m_form1->SetOuterWidth(width);
}

void ShowSession::SetSubtitleCaption(const QString &caption)
{
    m_form1->setWindowTitle(caption);
}

void ShowSession::RaiseSubtitleWindow()
{
    m_services.raiseTopmost(m_form1.get());
}

bool ShowSession::IsMenuOpen() const
{
    return m_form1->FrameView->IsMenuOpen;
}

bool ShowSession::RemoteVisible() const
{
    return m_formRC1->isVisible();
}

void ShowSession::ShowRemote(bool show)
{
    m_formRC1->FrameRC->ShowRemote(show);
}

void ShowSession::RaiseRemote()
{
    m_services.raiseTopmost(m_formRC1.get());
}

void ShowSession::RepaintInfo()
{
    m_formRC1->FrameRC->PaintInfo->repaint();
}

void ShowSession::SetPauseControls(bool paused)
{
    // The three captions only ever toggle together; each toggles when it disagrees.
    const QString caption = paused ? PlayCaption : PauseCaption;
    // The menu item is set directly. The remote's button is toggled through its own click handler,
    // and only when its caption differs, so a second call with the same state leaves the button as
    // it is.
    SetPauseItem(m_form1->FrameView->Menu.MenuPause, paused);
    if (m_formRC1->FrameRC->SpeedButtonPause->text() != caption)
        m_formRC1->FrameRC->PauseClick();
}

int ShowSession::NavigationPosition() const
{
    return m_formRC1->FrameRC->ScrollPos->value();
}

// On a mirrored bar the position is reflected across the range: with range 1..100, position 10
// becomes 100 + 1 - 10 = 91. Otherwise the position comes back unchanged.
int ShowSession::NavigationMirrorOf(int position) const
{
    const TRScrollBar *bar = m_formRC1->FrameRC->ScrollPos;
    return bar->MirrorDir() ? bar->maximum() + bar->minimum() - position : position;
}

int ShowSession::NavigationMirrorPos() const
{
    return m_formRC1->FrameRC->ScrollPos->MirrorPos();
}

void ShowSession::SetNavigationMirrorPos(int value)
{
    m_formRC1->FrameRC->ScrollPos->SetMirrorPos(value);
}

QRect ShowSession::MonitorRect() const
{
    return m_host.MainMonitorRect();
}

void ShowSession::SetStartNumber(int number)
{
    m_host.SetStartNumber(number);
}

// Starting a QTimer that is already running restarts it, so enabling it again resets the 100 ms
// phase.
void ShowSession::SetTimerEnabled(bool enabled)
{
    if (enabled)
        m_timer1.start();
    else
        m_timer1.stop();
}

void ShowSession::ShowGo(const QString &text, int id)
{
    m_host.ShowGo(text, id);
}

QPoint ShowSession::CursorPos() const
{
    return m_services.cursorPos(); // asks the server only after the pointer moved
}

// During a tick, the top window read at the tick's start is used again. Outside a tick the
// platform is asked afresh.
IShowView::TopWindow ShowSession::TopOfZOrder() const
{
    return TopOfZOrder(m_tickTopWindow ? *m_tickTopWindow : m_services.topWindow());
}

// An id of 0 counts as another program's window. The remote is checked before the optional
// on-screen display window, which may be null.
IShowView::TopWindow ShowSession::TopOfZOrder(WId top) const
{
    if (top == 0)
        return TopWindow::Other;
    if (top == m_formRC1->internalWinId())
        return TopWindow::Remote;
    const QWidget *osd = m_host.OsdWindow();
    if (osd && top == osd->internalWinId())
        return TopWindow::Osd;
    return TopWindow::Other;
}
