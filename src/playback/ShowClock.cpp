#include "ShowClock.h"

#include "ShowFormat.h"

#include <utility>

ShowClock::ShowClock(const TSubtitleDocument &doc, IShowView &view, const IDayClock &clock,
                     ShowTexts texts)
    : m_doc(doc), m_view(view), m_clock(clock), m_texts(std::move(texts))
{
}

TTime ShowClock::StreamTime() const
{
    if (m_player)
        return FollowedTime(m_clock.Now());
    return (m_running ? m_clock.Now() : PsTm) - tm;
}

QString ShowClock::SpeedText() const
{
    return FormatSpeed(spd, m_texts.DecimalSeparator);
}

QString ShowClock::CaptionLine() const
{
    return m_doc.StrListFile1 + QStringLiteral("  < Speed: ") + SpeedText()
         + QStringLiteral("%  Subtitle: #") + QString::number(int(cur) + 1)
         + QStringLiteral("  Time: ") + FormatStreamTime(StreamTime()) + QStringLiteral(" >");
}

QString ShowClock::EndText() const
{
    // The short version is the first three characters of the full one ("2.3", or "10." for 10.x).
    return QStringLiteral("Quillcast Lite v") + m_texts.AppVersion.left(3) + QStringLiteral("\n\r")
         + m_texts.HomePage;
}

void ShowClock::ResetSpeed()
{
    spd = 100.0f;
    TmOffset1 = 0;
    SyncOffset = 0;
}

void ShowClock::StartShow(int startNumber)
{
    PsTm = 0;
    if (spd == 0)
        spd = 100.0f;
    const TTime now = m_clock.Now();
    const quint16 n = static_cast<quint16>(startNumber); // the start field is read as 16 bits
    if (n == 0) {
        cur = 0;
        tm = now - SeekLead;
    } else if (n - 1 < m_doc.Cnt1) {
        cur = n - 1;
        tm = now - (m_doc.Subt1[cur].Show + SeekLead);
    } else {
        // Beyond the last subtitle: the stream has ended, the clock stands at the last Hide.
        // cur stops at Cnt1 so that nothing ever indexes past the document.
        cur = m_doc.Cnt1;
        tm = now - (m_doc.Cnt1 > 0 ? m_doc.Subt1[m_doc.Cnt1 - 1].Hide : 0.0);
    }
    m_emptyShown = false;
    m_shown.reset();
    m_showActive = true;
    m_running = true;
    m_view.SetTimerEnabled(true);
}

void ShowClock::EndShow()
{
    if (!m_showActive)
        return;
    // A followed player is left as it is; only our own pause controls go back to "&Pause".
    Follow(nullptr);
    if (!m_running)
        FrameViewPauseClick();
    m_running = false;
    m_showActive = false;
    m_view.SetTimerEnabled(false);
}

void ShowClock::Timer1Timer()
{
    // A tick that was already queued when the show paused or ended must not move anything.
    if (!m_running)
        return;
    if (m_player) {
        // The player's clock sets stream time; a seek in the player moves the subtitles along.
        SyncFollowedTime();
        CheckFollowedPlace();
    } else {
        tm += TmOffset1;
    }
    if (Ended()) {
        m_view.ShowPlainText(EndText());
    } else if (m_view.SubtitleOnScreen() || m_emptyShown) {
        if (m_clock.Now() - tm >= m_doc.Subt1[cur].Hide) {
            m_view.HideSubtitle();
            m_emptyShown = false;
            ++cur;
            m_view.SetNavigationMirrorPos(int(cur) + 1);
            m_view.SetStartNumber(cur);
        }
    } else if (m_clock.Now() - tm >= m_doc.Subt1[cur].Show) {
        // The monitor is looked up only when a subtitle comes up, not at every tick.
        const QRect monitor = m_view.MonitorRect();
        if (monitor.width() < m_view.SubtitleWindowRect().width())
            m_view.SetSubtitleWindowWidth(monitor.width());
        ShowCurrent();
        const IShowView::TopWindow top = m_view.TopOfZOrder();
        if (!m_view.IsMenuOpen() && top != IShowView::TopWindow::Remote
            && top != IShowView::TopWindow::Osd)
            m_view.RaiseSubtitleWindow();
    }
    // The information box and the caption line show the speed, the subtitle number and the stream
    // time to the second: both are redrawn when one of these has changed, not at every tick.
    const ShownValues shown{spd, cur, DisplayedSeconds(StreamTime())};
    if (!m_shown || *m_shown != shown) {
        m_view.RepaintInfo();
        m_view.SetSubtitleCaption(CaptionLine());
        m_shown = shown;
    }
    FollowMouse();
    if (!m_view.IsMenuOpen() && m_view.TopOfZOrder() != IShowView::TopWindow::Osd
        && m_view.RemoteVisible())
        m_view.RaiseRemote();
}

void ShowClock::ShowCurrent()
{
    const TSub &sub = m_doc.Subt1[cur];
    m_view.ShowSubtitleText(sub.Mode, sub.TextSub);
    m_emptyShown = sub.TextSub.isEmpty();
}

void ShowClock::FollowMouse()
{
    const QPoint p = m_view.CursorPos();
    const QRect w = m_view.SubtitleWindowRect();
    const bool overWindow = w.left() < p.x() && p.x() < w.left() + w.width() && w.top() < p.y()
                         && p.y() < w.top() + w.height();
    if (overWindow && m_view.SubtitleWindowVisible()) {
        if (!m_view.RemoteVisible())
            m_view.ShowRemote(true);
        ShowTime1 = 0;
    } else if (m_view.RemoteVisible()) {
        if (ShowTime1 == 10) {
            m_view.ShowRemote(false);
            ShowTime1 = 0;
        } else {
            ++ShowTime1;
        }
    }
}
