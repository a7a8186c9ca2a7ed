#pragma once
// One media player on the session bus, followed: its position, status and rate are read
// (asynchronously, never waiting for the answer) five times a second and at once when the player
// announces a seek or a change of status. It sends the two commands a show needs, and tells
// when the player has quit or stopped answering.

#include "DayClock.h"
#include "FollowedPlayer.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

class MprisFollower : public QObject, public IFollowedPlayer {
    Q_OBJECT
public:
    MprisFollower(const QDBusConnection &bus, const IDayClock &clock, QObject *parent = nullptr);
    ~MprisFollower() override;

    // Starts reading the player at this bus name; Ready or Lost follows.
    void Start(const QString &service, const QString &identity);
    void Stop();
    bool IsStarted() const { return !m_service.isEmpty(); }
    QString Service() const { return m_service; }

    // How often the position is read, and how long an answer may take before the player counts
    // as not answering (ms).
    int PollInterval = 200;
    int ReplyTimeout = 3000;

    QString Identity() const override { return m_identity; }
    const PlayerTrack &Track() const override { return m_track; }
    void PlayPause() override;
    void SetPosition(TTime position) override;

signals:
    // The first read arrived: the player can be followed.
    void Ready();
    // A later read arrived; seeked: the player announced a seek.
    void Changed(bool seeked);
    // The player quit or stopped answering; following has stopped.
    void Lost(const QString &message);

private slots:
    void OnSeeked(qlonglong positionUs);
    void OnPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    void AskIdentity();
    void Poll(bool seeked);
    void OnReply(QDBusPendingCallWatcher *watcher, quint64 generation, TTime sentAt, bool seeked);
    void Apply(const QVariantMap &properties, TTime readAt);
    void Fail(const QString &message);
    void Call(const QString &method, const QVariantList &arguments);

    QDBusConnection m_bus;
    const IDayClock &m_clock;
    QString m_service;
    QString m_identity;
    QString m_trackId;
    PlayerTrack m_track;
    QTimer m_pollTimer;
    QDBusServiceWatcher *m_watcher = nullptr;
    int m_pending = 0;          // reads on their way
    quint64 m_generation = 0;   // answers to reads sent before a seek or a stop are old news
    bool m_ready = false;
    TTime m_holdPositionUntil = 0;
};
