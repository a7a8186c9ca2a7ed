// Transport commands of a show: pause and play, jump, slower and faster, the three seeks and the
// information report. Every report goes to the on-screen display.

#include "ShowClock.h"

#include "ShowFormat.h"

#include <algorithm>

namespace {
constexpr int TransportReportId = 1;
constexpr int InformationReportId = 0;
}

void ShowClock::FrameViewPauseClick()
{
    // Outside a show there is nothing to pause; resuming here would start the tick behind a
    // hidden window and overwrite the start field.
    if (!m_showActive)
        return;
    // A followed player pauses and resumes itself; its new status comes back with the next read.
    if (m_player) {
        m_player->PlayPause();
        return;
    }
    SetRunning(!m_running);
}

void ShowClock::SetRunning(bool run)
{
    const TTime now = m_clock.Now();
    if (!run) {
        PsTm = now;
        m_running = false;
        m_view.SetPauseControls(true);
        m_view.SetTimerEnabled(false);
        if (!m_view.RemoteVisible())
            m_view.ShowRemote(true);
        if (m_player)
            SyncFollowedTime();
        m_view.ShowGo(QStringLiteral("<Pause> - ") + FormatStreamTime(PsTm - tm), TransportReportId);
    } else {
        m_running = true;
        m_view.SetPauseControls(false);
        m_view.SetTimerEnabled(true);
        tm = now - PsTm + tm; // the time spent paused does not count
        if (m_player)
            SyncFollowedTime();
        m_view.ShowGo(QStringLiteral("<Play> - ") + FormatStreamTime(now - tm), TransportReportId);
        PsTm = 0;
    }
}

void ShowClock::FrameViewJumpClick()
{
    tm -= JumpStep; // cur and the label follow on the next tick
    SyncOffset += JumpStep;
    m_view.RepaintInfo();
    m_view.ShowGo(FormatStreamTime(StreamTime()), TransportReportId);
}

void ShowClock::FrameViewRewClick()
{
    if (TmOffset1 < SpeedLimit) {
        const TTime before = StreamTime();
        TmOffset1 += SpeedStep;
        spd = static_cast<float>(spd - 0.1);
        // A followed show changes its pace from here on, not the time already shown.
        if (m_player)
            SyncOffset += before - StreamTime();
        m_view.RepaintInfo();
    }
    ReportSpeed();
}

void ShowClock::FrameViewFFClick()
{
    if (TmOffset1 > -SpeedLimit) {
        const TTime before = StreamTime();
        TmOffset1 -= SpeedStep;
        spd = static_cast<float>(spd + 0.1);
        if (m_player)
            SyncOffset += before - StreamTime();
        m_view.RepaintInfo();
    }
    ReportSpeed();
}

void ShowClock::ReportSpeed()
{
    // Reported even when the limit refused the step, so the user sees where the speed stands.
    m_view.ShowGo(QStringLiteral("Speed: ") + SpeedText() + QStringLiteral("%"), TransportReportId);
}

void ShowClock::FrameRCScrollPosScroll(int newPosition)
{
    if (newPosition == m_view.NavigationPosition())
        return;
    SeekTo(m_view.NavigationMirrorOf(newPosition), true);
}

void ShowClock::MenuInc1Click()
{
    m_view.SetNavigationMirrorPos(m_view.NavigationMirrorPos() + 1);
    SeekTo(m_view.NavigationMirrorPos(), false);
}

void ShowClock::MenuDec1Click()
{
    m_view.SetNavigationMirrorPos(m_view.NavigationMirrorPos() - 1);
    SeekTo(m_view.NavigationMirrorPos(), false);
}

void ShowClock::SeekTo(int number, bool fromNavigationBar)
{
    if (m_doc.Cnt1 == 0)
        return;
    // The bar's range is 1..Cnt1 once a file is loaded; keep the index inside the document even
    // if it was not.
    const int n = std::clamp(number, 1, int(m_doc.Cnt1));
    cur = static_cast<quint16>(n - 1);
    // A paused seek keeps the pause instant as its reference, so the paused display and the clock
    // after resuming both start from the target's Show + 432 ms.
    const bool paused = m_showActive && !m_running;
    const TTime target = m_doc.Subt1[cur].Show + SeekLead;
    if (!m_player) {
        tm = (paused ? PsTm : m_clock.Now()) - target;
    } else if (m_player->Track().CanSeek) {
        // The film goes there; the track takes the new position at once.
        m_player->SetPosition(std::max(0.0, (target - SyncOffset) / SpeedFactor()));
        SyncFollowedTime();
    } else {
        // A player that cannot seek: the subtitles move instead, as with our own clock.
        SyncOffset += target - StreamTime();
        SyncFollowedTime();
    }
    ShowCurrent();
    m_view.SetStartNumber(cur);
    if (fromNavigationBar)
        m_view.SetNavigationMirrorPos(n);
    m_view.RepaintInfo();
    m_view.ShowGo(FormatStreamTime(StreamTime()) + QStringLiteral("\r\nCurrent: #")
                      + QString::number(m_view.NavigationMirrorPos()),
                  TransportReportId);
}

void ShowClock::MenuInfClick()
{
    m_view.ShowGo(QStringLiteral("Speed: ") + SpeedText() + QStringLiteral("%\r\nCurrent: #")
                      + QString::number(int(cur) + 1) + QStringLiteral("\r\n")
                      + FormatStreamTime(StreamTime()) + FollowInformation(),
                  InformationReportId);
}
