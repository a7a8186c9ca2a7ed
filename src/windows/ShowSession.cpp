#include "ShowSession.h"

#include "HotKeys.h"
#include "Platform.h"
#include "RPopupMenu.h"
#include "RScrollBar.h"
#include "ShowPlacement.h"
#include "SubtitleWindow.h"
#include "RemoteControlWindow.h"
#include "RemoteControlFrame.h"
#include "RemoteHints.h"
#include "SubtitleViewFrame.h"
#include "SubtitleLabel.h"

#include <QAction>
#include <QKeySequence>
#include <QWindow>

#include <algorithm>

namespace {
constexpr int TickInterval = 100; // ms
constexpr int FirstHotKeyId = 1;  // ids follow the rows of the hot-key table
constexpr int HotKeyConflictReportId = 2;

bool IsShowHotKey(int id)
{
    return id >= FirstHotKeyId && id < FirstHotKeyId + int(HotKeyTable.size());
}
}

ShowSession::ShowSession(const TSubtitleDocument &doc, IShowHost &host, const IDayClock &dayClock,
                         Platform &services, ShowTexts texts, QObject *parent)
    : QObject(parent)
    , m_doc(doc)
    , m_host(host)
    , m_services(services)
    , m_clock(doc, *this, dayClock, std::move(texts))
{
    // A precise timer: the clock adds its speed offset once per tick, so ticks should come at
    // their nominal pace.
    m_timer1.setTimerType(Qt::PreciseTimer);
    m_timer1.setInterval(TickInterval);
    connect(&m_timer1, &QTimer::timeout, this, &ShowSession::OnTimer1);
    m_formRC1 = std::make_unique<TFormRC1>(*this);
    m_form1 = std::make_unique<TForm1>(*this);
    connect(&m_services, &Platform::hotKeyPressed, this, &ShowSession::HotKeyPressed);
}

void ShowSession::OnTimer1()
{
    // One look at the stacking order serves the whole tick: the raises the tick makes only put
    // our own windows on top, which reads the same for every test the tick makes.
    m_tickTopWindow = m_services.topWindow();
    KeepSubtitleWindowOnTop();
    m_clock.Timer1Timer();
    m_tickTopWindow.reset();
}

// On Windows a topmost window stays above every ordinary window once raised, so the tick only
// raises the subtitle window when a subtitle appears. An X11 overlay has no such band: when the
// user clicks back into the video player, the window manager raises the player over it, and the
// words on screen would stay hidden until the next subtitle. So each tick puts the window back on
// top when some other program's window is there; the tick itself then raises the remote above it.
void ShowSession::KeepSubtitleWindowOnTop()
{
    if (!m_form1->isVisible() || IsMenuOpen())
        return;
    const WId top = *m_tickTopWindow;
    if (top == 0 || top == m_form1->internalWinId() || TopOfZOrder(top) != TopWindow::Other)
        return;
    // The remote's hint stands above the band while it is shown.
    const QWindow *hint = m_formRC1->Hints->window()->windowHandle();
    if (hint && hint->isVisible() && hint->winId() == top)
        return;
    m_services.raiseTopmost(m_form1.get());
}

ShowSession::~ShowSession()
{
    m_timer1.stop();
    UnregisterHotKeys();
    m_form1.reset();
    m_formRC1.reset();
}

RSubtitleLabel2 *ShowSession::LabelSubt() const
{
    return m_form1->FrameView->LabelSubt;
}

void ShowSession::Go(const ShowStart &start)
{
    RSubtitleLabel2 *label = LabelSubt();
    label->HideSubtitle();
    label->SetTextOutlineColorValue(start.OutlineColor);
    label->SetTextShadowColorValue(start.ShadowColor);
    label->SetTextOutline(start.Outline);
    label->SetTextShadow(start.Shadow);
    m_form1->SetColor(m_host.PanelExmp1Color());

    // The borders go first, so that the outer rectangle below is measured without them.
    if (start.Blend)
        m_form1->SetBorders(false);
    label->SetTextVAlignment(start.Bottom ? tlBottom : tlTop);
    m_form1->SetOuterGeometry(SubtitleWindowBounds(m_host.MainMonitorRect(), start.Bottom));
    // The key follows the font and look set below: the label recomputes its transparent colour
    // with every change, so the key is taken once they are in place.
    m_clock.StartShow(start.StartNumber);

    TFrameRC *remote = m_formRC1->FrameRC;
    m_form1->FrameView->Menu.MenuTransparent->setChecked(start.Blend);
    remote->Menu.MenuTransparent->setChecked(start.Blend);
    m_form1->FrameView->Menu.MenuShadow->setChecked(start.Shadow);
    m_form1->FrameView->Menu.MenuOutline->setChecked(start.Outline);
    remote->Menu.MenuShadow->setChecked(start.Shadow);
    remote->Menu.MenuOutline->setChecked(start.Outline);

    label->setFont(start.Font);
    label->SetFontColorValue(start.FontColor);
    m_form1->SetComposited(m_services.compositorRunning());
    m_form1->SetTransparentBackground(start.Blend);

    // The bar spans the document (the main window set this when the file was loaded; a show
    // must not depend on it).
    remote->ScrollPos->setRange(1, std::max(1, int(m_doc.Cnt1)));
    remote->ScrollPos->SetMirrorPos(start.StartBarPosition);

    m_host.SetMainWindowVisible(false);
    m_form1->show();
    m_form1->PlaceRemote();
    m_formRC1->show();
    if (m_host.CheckTask())
        m_services.hidePanels();
    RegisterHotKeys();
    emit ShowStarted();
}

// The platform keeps the one record of what is held: a combination that another program holds
// is not entered there and simply not available during the show, and the end of the show lets go
// of every id of the table, whatever became of each since Go.
void ShowSession::RegisterHotKeys()
{
    QStringList taken;
    for (std::size_t row = 0; row < HotKeyTable.size(); ++row) {
        // A combination that another program holds is not available during the show; the user
        // hears which, once, instead of finding out by pressing it.
        if (!m_services.registerHotKey(FirstHotKeyId + int(row), HotKeyTable[row].Key, Qt::ControlModifier)
            && m_services.isX11()) // elsewhere there are no system-wide hot keys to take at all
            taken << QKeySequence(Qt::CTRL | HotKeyTable[row].Key).toString(QKeySequence::PortableText);
    }
    m_clock.SetUnavailableHotKeys(taken);
    if (!taken.isEmpty())
        m_host.ShowGo(QStringLiteral("Held by another program: ") + taken.join(QStringLiteral(", ")),
                      HotKeyConflictReportId);
}

void ShowSession::UnregisterHotKeys()
{
    for (std::size_t row = 0; row < HotKeyTable.size(); ++row)
        m_services.unregisterHotKey(FirstHotKeyId + int(row));
}

QList<int> ShowSession::HotKeyIds() const
{
    QList<int> ids = m_services.registeredHotKeys();
    ids.removeIf([](int id) { return !IsShowHotKey(id); });
    return ids;
}

void ShowSession::ReleaseShow()
{
    UnregisterHotKeys();
    m_services.showPanels();
    emit ShowEnded();
}

void ShowSession::HotKeyPressed(int id, int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (IsShowHotKey(id))
        m_form1->WMHotKey(qtKey, modifiers);
}
