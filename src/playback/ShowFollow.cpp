// Following a video player's clock, the sync commands and the frame-rate presets.

#include "ShowClock.h"

#include "ShowFormat.h"

#include <cmath>

namespace {
constexpr int TransportReportId = 1;
constexpr int FollowReportId = 3;
// Reads of a player's position wobble by a few frames, and a tick may come late; only a step
// larger than this is taken for a seek between reads. A seek the player announces moves the subtitles at once.
constexpr TTime BackStepTolerance = 0.25 / 86400.0;
}

TTime ShowClock::FollowedTime(TTime now) const
{
    return m_player->Track().PositionAt(now) * SpeedFactor() + SyncOffset;
}

// Keeps tm such that the designed formulas (now - tm running, PsTm - tm paused) give the
// player's stream time, so that the tick and every report work as with our own clock.
void ShowClock::SyncFollowedTime()
{
    const TTime now = m_clock.Now();
    tm = (m_running ? now : PsTm) - FollowedTime(now);
}

bool ShowClock::CurrentOnScreen() const
{
    return !Ended() && (m_view.SubtitleOnScreen() || m_emptyShown);
}

// The tick only ever moves forward one subtitle at a time. A player can jump anywhere: find the
// subtitle for the new stream time when the present one no longer fits.
void ShowClock::CheckFollowedPlace()
{
    if (m_doc.Cnt1 == 0)
        return;
    const TTime s = StreamTime();
    bool away;
    if (Ended())
        away = s < m_doc.Subt1[m_doc.Cnt1 - 1].Hide - BackStepTolerance;
    else if (CurrentOnScreen())
        away = s < m_doc.Subt1[cur].Show - BackStepTolerance || s >= m_doc.Subt1[cur].Hide + BackStepTolerance;
    else
        away = s >= m_doc.Subt1[cur].Hide || (cur > 0 && s < m_doc.Subt1[cur - 1].Hide - BackStepTolerance);
    if (away)
        Relocate();
}

void ShowClock::Relocate()
{
    const TTime s = StreamTime();
    int i = 0;
    while (i < m_doc.Cnt1 && m_doc.Subt1[i].Hide <= s)
        ++i;
    m_view.HideSubtitle();
    m_emptyShown = false;
    cur = static_cast<quint16>(i);
    if (!Ended() && m_doc.Subt1[cur].Show <= s)
        ShowCurrent();
    m_view.SetNavigationMirrorPos(int(cur) + 1);
    m_view.SetStartNumber(cur);
    m_view.RepaintInfo();
    // A paused show has no tick to write the caption line; a player can move it all the same.
    m_view.SetSubtitleCaption(CaptionLine());
}

void ShowClock::Follow(IFollowedPlayer *player)
{
    if (player == m_player || (player && !m_showActive))
        return;
    if (!player) {
        // Our own clock goes on from the same stream time.
        const TTime s = StreamTime();
        m_player = nullptr;
        tm = (m_running ? m_clock.Now() : PsTm) - s;
        return;
    }
    m_player = player;
    if (m_player->Track().Playing() != m_running)
        SetRunning(m_player->Track().Playing());
    SyncFollowedTime();
    Relocate();
    m_view.ShowGo(QStringLiteral("Following ") + m_player->Identity() + QStringLiteral("\r\n")
                      + FormatStreamTime(StreamTime()),
                  FollowReportId);
}

void ShowClock::PlayerChanged(bool seeked)
{
    if (!m_player || !m_showActive)
        return;
    if (m_player->Track().Playing() != m_running)
        SetRunning(m_player->Track().Playing());
    SyncFollowedTime();
    if (seeked)
        Relocate();
    else
        CheckFollowedPlace();
    if (!m_running) {
        m_view.RepaintInfo();
        m_view.SetSubtitleCaption(CaptionLine());
    }
}

void ShowClock::PlayerLost(const QString &message)
{
    if (!m_player)
        return;
    Follow(nullptr);
    m_view.ShowGo(message, FollowReportId);
}

QString ShowClock::OffsetText() const
{
    // Whole milliseconds, with the sign always written, in seconds with the locale's separator.
    const qint64 ms = std::llround(SyncOffset * MsPerDay);
    const qint64 abs = ms < 0 ? -ms : ms;
    return QStringLiteral("Offset: ") + (ms < 0 ? QLatin1Char('-') : QLatin1Char('+'))
         + QString::number(abs / 1000) + m_texts.DecimalSeparator
         + QStringLiteral("%1").arg(abs % 1000, 3, 10, QLatin1Char('0')) + QStringLiteral(" s");
}

QString ShowClock::FollowInformation() const
{
    QString text;
    if (m_player)
        text += QStringLiteral("\r\nFollowing ") + m_player->Identity() + QStringLiteral(", ") + OffsetText();
    if (!m_unavailableKeys.isEmpty())
        text += QStringLiteral("\r\nHeld by another program: ") + m_unavailableKeys.join(QStringLiteral(", "));
    return text;
}

void ShowClock::MenuSyncNextClick()
{
    ShowSubtitleNow(CurrentOnScreen() ? int(cur) + 1 : int(cur));
}

void ShowClock::MenuSyncPrevClick()
{
    ShowSubtitleNow(CurrentOnScreen() ? int(cur) : int(cur) - 1);
}

void ShowClock::ShowSubtitleNow(int index)
{
    if (!m_showActive)
        return;
    QString report;
    if (index >= 0 && index < m_doc.Cnt1) {
        const TTime shift = m_doc.Subt1[index].Show - StreamTime();
        SyncOffset += shift;
        if (m_player)
            SyncFollowedTime();
        else
            tm -= shift;
        cur = static_cast<quint16>(index);
        m_view.HideSubtitle();
        ShowCurrent();
        m_view.SetNavigationMirrorPos(index + 1);
        m_view.SetStartNumber(cur);
        m_view.RepaintInfo();
        report = QStringLiteral("#") + QString::number(index + 1) + QStringLiteral(" now\r\n");
    }
    // At either end of the file there is nothing to move to; the offset is still worth seeing.
    m_view.ShowGo(report + OffsetText(), TransportReportId);
}

void ShowClock::SetSpeedFactor(double factor)
{
    TmOffset1 = (1.0 - factor) * TickLength;
    spd = static_cast<float>(factor * 100.0);
    // A followed show maps the whole film anew (the offset stays), so the subtitles may have to
    // move; our own clock just runs on at the new pace.
    if (m_player && m_showActive) {
        SyncFollowedTime();
        CheckFollowedPlace();
    }
    m_view.RepaintInfo();
    ReportSpeed();
}
