/*
 * Links the user's choice of player to the show clock. SetChoice and the menu actions store the
 * choice and emit ChoiceChanged. ShowStarted and ShowEnded start and stop the follower, and only
 * while a show runs is the follower started. When the follower is Ready, the clock follows it;
 * Changed passes seeks and changes on to the clock, and Lost is reported. The menu lists our own
 * clock first, then the players on the bus, then a remembered player that is not running.
 */
#include "FollowControl.h"

#include "MprisNames.h"
#include "ShowClock.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

FollowControl::FollowControl(ShowClock &clock, const IDayClock &dayClock, const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_clock(clock), m_players(bus), m_follower(bus, dayClock)
{
    // The identity is taken only when the follower's service belongs to the chosen player and the
    // name is more than the bare key.
    connect(&m_follower, &MprisFollower::Ready, this, [this] {
        // Remembered with the name it gives itself, for the menu while it is not running.
        const QString key = Mpris::PlayerKey(m_follower.Service());
        if (key == m_player && m_follower.Identity() != key && m_follower.Identity() != m_identity) {
            m_identity = m_follower.Identity();
            emit ChoiceChanged();
        }
        if (m_showRunning)
            m_clock.Follow(&m_follower);
    });
    connect(&m_follower, &MprisFollower::Changed, this, [this](bool seeked) { m_clock.PlayerChanged(seeked); });
    connect(&m_follower, &MprisFollower::Lost, this, &FollowControl::OnLost);
}

void FollowControl::SetChoice(const QString &player, const QString &identity)
{
    // Nothing changes when the player is the same and, unless it is our own clock, the identity is
    // the same too.
    if (player == m_player && (player.isEmpty() || identity == m_identity))
        return;
    const bool playerChanged = player != m_player;
    m_player = player;
    m_identity = player.isEmpty() ? QString() : identity;
    emit ChoiceChanged();
    // A change of identity alone is only stored, and a running follower goes on unchanged.
    if (!playerChanged || !m_showRunning)
        return;
    // The old player is stopped first, which also hands the clock back to itself before a new
    // player starts.
    StopFollowing();
    if (m_player.isEmpty()) {
        if (ShowMessage)
            ShowMessage(OwnClockCaption);
    } else {
        StartFollowing();
    }
}

QList<FollowControl::Choice> FollowControl::Choices() const
{
    QList<Choice> choices{{QString(), QString(), OwnClockCaption}};
    // Starts true when our own clock is chosen, because that item is always listed.
    bool chosenRuns = m_player.isEmpty();
    for (const MprisPlayerEntry &entry : m_players.Players()) {
        // Two copies of one player are one choice: we remember the player, not the copy.
        bool listed = false;
        for (const Choice &c : std::as_const(choices))
            listed = listed || c.Player == entry.Key;
        if (listed)
            continue;
        choices.append({entry.Key, entry.Identity, entry.Identity});
        chosenRuns = chosenRuns || entry.Key == m_player;
    }
    // A remembered player missing from the bus still gets an item so that it stays checked. For
    // example, "VLC media player (not running)", or the key itself when no identity is known.
    if (!chosenRuns) {
        const QString name = m_identity.isEmpty() ? m_player : m_identity;
        choices.append({m_player, m_identity, name + QStringLiteral(" (not running)")});
    }
    return choices;
}

QStringList FollowControl::MenuCaptions() const
{
    QStringList captions;
    for (const Choice &c : Choices())
        captions << c.Caption;
    return captions;
}

void FollowControl::AttachMenu(QMenu *menu)
{
    FillMenu(menu);
    // Refilled at each opening, so the items match the players on the bus at that moment.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillMenu(menu); });
}

void FollowControl::FillMenu(QMenu *menu)
{
    menu->clear();
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    const QList<Choice> choices = Choices();
    for (int i = 0; i < choices.size(); ++i) {
        const Choice &c = choices[i];
        QString caption = c.Caption;
        // A single '&' would be taken as a shortcut marker and hidden, so it is doubled.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *action = menu->addAction(caption);
        action->setCheckable(true);
        action->setChecked(c.Player == m_player);
        group->addAction(action);
        // The separator sets our own clock apart from the players.
        if (i == 0)
            menu->addSeparator();
        connect(action, &QAction::triggered, this,
                [this, player = c.Player, identity = c.Identity] { SetChoice(player, identity); });
    }
}

void FollowControl::ShowStarted()
{
    m_showRunning = true;
    if (!m_player.isEmpty())
        StartFollowing();
}

void FollowControl::ShowEnded()
{
    m_showRunning = false;
    StopFollowing();
}

void FollowControl::StartFollowing()
{
    const std::optional<MprisPlayerEntry> entry = m_players.Find(m_player);
    // Not seen on the bus (yet): its plain name may still answer.
    const QString service = entry ? entry->Service : Mpris::ServicePrefix + m_player;
    QString identity = entry ? entry->Identity : m_identity;
    if (identity.isEmpty())
        identity = m_player;
    // A name read from the bus replaces the remembered one, and the change is announced.
    if (entry && entry->Identity != entry->Key && entry->Identity != m_identity) {
        m_identity = entry->Identity;
        emit ChoiceChanged();
    }
    m_follower.Start(service, identity);
}

void FollowControl::StopFollowing()
{
    m_follower.Stop();
    // Passing nullptr puts the clock back on its own time.
    m_clock.Follow(nullptr);
}

void FollowControl::OnLost(const QString &message)
{
    // Following a player that went away: the clock says so itself; a player that never answered
    // is reported here.
    if (m_clock.Player() == &m_follower)
        m_clock.PlayerLost(message);
    else if (ShowMessage)
        ShowMessage(message);
}
