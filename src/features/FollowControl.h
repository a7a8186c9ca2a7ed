#pragma once
// Follow mode as the user sees it: the choice between our own clock and a player on the session
// bus (the "Follow player" submenus, remembered in the settings), and the link between the chosen
// player and the show's clock while a show runs.

#include "DayClock.h"
#include "MprisFollower.h"
#include "MprisPlayers.h"

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QMenu;
class ShowClock;

inline const QString OwnClockCaption = QStringLiteral("Own clock");

class FollowControl : public QObject {
    Q_OBJECT
public:
    FollowControl(ShowClock &clock, const IDayClock &dayClock, const QDBusConnection &bus, QObject *parent = nullptr);

    // The chosen player's short name ("mpv"; empty: our own clock) and the name it gave itself.
    QString ChosenPlayer() const { return m_player; }
    QString ChosenIdentity() const { return m_identity; }
    // A new choice takes effect at once in a running show.
    void SetChoice(const QString &player, const QString &identity);

    // Fills the menu with the choices each time it opens.
    void AttachMenu(QMenu *menu);
    // The item captions the menu shows now, in order ("Own clock" first); for tests.
    QStringList MenuCaptions() const;

    // The show's start and end: following begins (when a player is chosen) and ends.
    void ShowStarted();
    void ShowEnded();

    // A short message in the on-screen display.
    std::function<void(const QString &text)> ShowMessage;

    MprisPlayers &Players() { return m_players; }
    MprisFollower &Follower() { return m_follower; }

signals:
    void ChoiceChanged();

private:
    struct Choice {
        QString Player;
        QString Identity;
        QString Caption;
    };
    QList<Choice> Choices() const;
    void FillMenu(QMenu *menu);
    void StartFollowing();
    void StopFollowing();
    void OnLost(const QString &message);

    ShowClock &m_clock;
    MprisPlayers m_players;
    MprisFollower m_follower;
    QString m_player;
    QString m_identity;
    bool m_showRunning = false;
};
