#pragma once
// The subtitle clock of a show: its state, the 100 ms tick and the transport commands. The windows
// own one instance, call Timer1Timer from their precise 100 ms timer and forward every button, menu
// item and hot key of a show to the command methods below.

#include "DayClock.h"
#include "FollowedPlayer.h"
#include "ShowView.h"
#include "SubtitleDocument.h"

#include <QString>
#include <QStringList>

#include <optional>

// Clock constants, in days.
constexpr double SpeedStep = 1.15740740740741e-9; // 0.1 ms of clock shift per tick
constexpr double SpeedLimit = 1.15e-7;            // bound on TmOffset1, tested before a step
constexpr TTime JumpStep = 2.313e-6;              // about 200 ms ahead
constexpr TTime SeekLead = 5e-6;                  // 432 ms past the target subtitle's Show
constexpr TTime TickLength = 1.0 / 864000.0;      // the tick's 100 ms: TmOffset1 / TickLength is
                                                  // how much slower than real time the clock runs

// Address shown under the version at the end of a show.
inline const QString MakerHomePage = QStringLiteral("https://quillcast.org");

struct ShowTexts {
    QString AppVersion;                                  // e.g. "2.3.0.15"; may be empty
    QString DecimalSeparator = QStringLiteral(".");      // the user's locale separator
    QString HomePage = MakerHomePage;
};

class ShowClock {
public:
    ShowClock(const TSubtitleDocument &doc, IShowView &view, const IDayClock &clock, ShowTexts texts);

    // Clock state; field names follow the windows that own them in the design.
    float spd = 0;          // speed shown to the user, percent; display only
    TTime tm = 0;           // time of day at which stream time 0 would have been
    quint16 cur = 0;        // current subtitle; Cnt1 once the stream has ended
    TTime PsTm = 0;         // time of day of pausing; 0 while running
    double TmOffset1 = 0;   // added to tm on every tick: negative runs faster
    quint8 ShowTime1 = 0;   // ticks the remote has stayed up without the mouse over the window

    bool IsRunning() const { return m_running; }   // Timer1 enabled
    bool IsShowActive() const { return m_showActive; }
    TTime StreamTime() const;                      // now - tm running, PsTm - tm paused
    QString SpeedText() const;
    QString CaptionLine() const;
    QString EndText() const;

    // A file was loaded: normal speed again.
    void ResetSpeed();
    // Go: position the clock on start number n (0 = before the first subtitle) and start ticking.
    void StartShow(int startNumber);
    // Closing the subtitle window: resume a paused show (so the pause controls read "&Pause" for
    // the next show), then stop the tick.
    void EndShow();

    void Timer1Timer();

    void FrameViewPauseClick();
    void FrameViewJumpClick();
    void FrameViewRewClick();   // slower
    void FrameViewFFClick();    // faster
    void FrameRCScrollPosScroll(int newPosition);
    void MenuInc1Click();       // next subtitle
    void MenuDec1Click();       // previous subtitle
    void MenuInfClick();        // information report

    // Sync commands: shift the clock so that the next subtitle not yet shown, or the last one
    // shown, starts now. Both work in every clock mode and report the resulting offset.
    void MenuSyncNextClick();
    void MenuSyncPrevClick();
    // Sets the speed factor in one step: stream time = film time x factor (a file made for 25
    // frames a second over a 23.976 film needs 23.976 / 25).
    void SetSpeedFactor(double factor);
    // How fast stream time runs against real (or player) time: 1 at normal speed.
    double SpeedFactor() const { return 1.0 - TmOffset1 / TickLength; }

    // Total shift of stream time made by jumps and sync commands since the file was loaded; while
    // following a player, stream time = player position x SpeedFactor() + SyncOffset.
    TTime SyncOffset = 0;
    // Follow mode: a player's clock drives the show. Takes effect only while a show runs; the
    // end of a show lets go of the player. nullptr: back to our own clock at the same stream time.
    void Follow(IFollowedPlayer *player);
    IFollowedPlayer *Player() const { return m_player; }
    // A new read of the followed player arrived; seeked: its position jumped (a seek), so the
    // subtitles move to the new place at once.
    void PlayerChanged(bool seeked);
    // The followed player quit or stopped answering: our own clock goes on at the same stream
    // time, and the message says so once.
    void PlayerLost(const QString &message);
    // Hot keys that another program held when the show started; the information report names them.
    void SetUnavailableHotKeys(const QStringList &keys) { m_unavailableKeys = keys; }
    QString OffsetText() const;  // "Offset: +1.235 s"

private:
    bool Ended() const { return cur >= m_doc.Cnt1; }
    void ShowCurrent();
    void DecideOnCurrent();
    void FollowMouse();
    void SeekTo(int number, bool fromNavigationBar);
    void ReportSpeed();
    void SetRunning(bool run);
    TTime FollowedTime(TTime now) const;
    void SyncFollowedTime();
    void CheckFollowedPlace();
    void Relocate();
    bool CurrentOnScreen() const;
    void ShowSubtitleNow(int index);
    QString FollowInformation() const;

    const TSubtitleDocument &m_doc;
    IShowView &m_view;
    const IDayClock &m_clock;
    ShowTexts m_texts;
    bool m_running = false;
    bool m_showActive = false;
    // A subtitle without text lines leaves the label empty, so the label cannot tell that it is
    // "on screen"; this remembers it so that the tick still moves on at its Hide.
    bool m_emptyShown = false;
    // What the information box and the caption line show now (unknown at the start of a show).
    struct ShownValues {
        float spd;
        quint16 cur;
        qint64 seconds;
        bool operator==(const ShownValues &) const = default;
    };
    std::optional<ShownValues> m_shown;
    IFollowedPlayer *m_player = nullptr;
    QStringList m_unavailableKeys;
};
