#pragma once
// The video player that a show can follow instead of running its own clock: what we last read of
// its clock, and the two commands we send it. The clock logic sees only this interface; the
// session-bus side implements it, tests put a hand-driven player in its place.

#include "SubtitleDocument.h"

#include <QString>

#include <algorithm>

enum class PlayerStatus { Stopped, Paused, Playing };

// The player's clock as of the last read. Between reads the position runs on at the player's
// rate from the moment of that read.
struct PlayerTrack {
    bool Known = false;      // no read has arrived yet
    TTime Position = 0;      // days, at ReadAt
    TTime ReadAt = 0;        // our clock's now when the position was taken
    double Rate = 1.0;
    PlayerStatus Status = PlayerStatus::Stopped;
    bool CanSeek = false;

    bool Playing() const { return Status == PlayerStatus::Playing; }
    TTime PositionAt(TTime now) const
    {
        if (!Playing())
            return Position;
        return Position + Rate * std::max(0.0, now - ReadAt);
    }
};

class IFollowedPlayer {
public:
    virtual ~IFollowedPlayer() = default;
    // The player's own name for itself ("mpv", "VLC media player").
    virtual QString Identity() const = 0;
    virtual const PlayerTrack &Track() const = 0;
    // Asks the player to toggle pause; its new status arrives with a later read.
    virtual void PlayPause() = 0;
    // Asks the player to go to a position (days, never negative). The track takes the position
    // at once, so that the subtitles move with the command rather than with the answer.
    virtual void SetPosition(TTime position) = 0;
};
