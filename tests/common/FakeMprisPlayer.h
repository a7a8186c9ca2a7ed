/*
 * Keeps a simulated playback position as a base value plus clock time since the last change,
 * scaled by the rate, so the position moves on its own while playing. handleMessage dispatches
 * each bus call by interface and member. Property reads go through Properties. PlayPause,
 * SetPosition and Seek are logged to calls and then change state through SetPlaying and SeekTo,
 * which emit PropertiesChanged or Seeked. Quit withdraws the registration and is run again by the
 * destructor.
 */
#pragma once
// A small media player of the test's own on the session bus: it answers the MPRIS properties
// and methods that follow mode uses, records the calls it gets, sends the signals a real player
// sends, and can stop answering altogether. Every message is handled by hand, so that nothing is
// answered that the test did not mean to answer.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QStringList>
#include <QVariantMap>

class FakeMprisPlayer final : public QDBusVirtualObject {
public:
    // Registers on a connection of its own, so that our calls really cross the bus.
    explicit FakeMprisPlayer(const QString &service, const QString &identity = QStringLiteral("Test Player"))
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("player-") + service))
        , m_service(service)
        , m_identity(identity)
    {
        // The clock runs before the object is registered, so any position read already has a valid
        // reference point.
        m_clock.start();
        m_bus.registerVirtualObject(QStringLiteral("/org/mpris/MediaPlayer2"), this);
        // The object path is registered before the service name is claimed, so a client that sees
        // the name appear finds the path already served.
        m_bus.registerService(service);
    }
    ~FakeMprisPlayer() override { Quit(); }

    void Quit()
    {
        if (m_bus.isConnected()) {
            m_bus.unregisterService(m_service);
            m_bus.unregisterObject(QStringLiteral("/org/mpris/MediaPlayer2"));
            QDBusConnection::disconnectFromBus(m_bus.name());
        }
    }

    // Position in microseconds now.
    qint64 PositionUs() const
    {
        // Elapsed nanoseconds become microseconds. For example, base 30000000, m_sinceUs 1000000,
        // now 3000000 and rate 1.0 give 32000000.
        return m_playing ? m_positionUs + qint64(m_rate * (m_clock.nsecsElapsed() / 1000 - m_sinceUs))
                         : m_positionUs;
    }
    void SetPlaying(bool playing, bool announce = true)
    {
        // Rebase folds the time played so far into the base before the flag flips. Without it,
        // pausing would lose that time and resuming would count the paused time.
        Rebase();
        m_playing = playing;
        if (announce)
            PropertiesChanged({{QStringLiteral("PlaybackStatus"), Status()}});
    }
    void SeekTo(qint64 us, bool announce = true)
    {
        // Rebasing resets m_sinceUs, so the new position starts counting from now rather than from
        // the last change.
        Rebase();
        m_positionUs = us;
        if (announce)
            m_bus.send(QDBusMessage::createSignal(Path, PlayerIface, QStringLiteral("Seeked")) << QVariant::fromValue(us));
    }

    bool frozen = false;    // no answer to anything
    bool canSeek = true;
    QStringList calls;      // "PlayPause", "SetPosition /track/1 30432000", "Seek -2000000"

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // Returning true claims the message, so no error reply is generated either, and the caller
        // only sees its call time out.
        if (frozen)
            return true; // taken, never answered
        const QString member = message.member();
        const QList<QVariant> args = message.arguments();
        QDBusMessage reply;
        if (message.interface() == PropsIface && member == QLatin1String("GetAll")) {
            reply = message.createReply(QVariant::fromValue(Properties(args.value(0).toString())));
        } else if (message.interface() == PropsIface && member == QLatin1String("Get")) {
            const QVariantMap all = Properties(args.value(0).toString());
            // An unknown property name returns false, which leaves the message unhandled by this
            // object.
            if (!all.contains(args.value(1).toString()))
                return false;
            reply = message.createReply(QVariant::fromValue(QDBusVariant(all.value(args.value(1).toString()))));
        } else if (message.interface() == PlayerIface && member == QLatin1String("PlayPause")) {
            calls << member;
            SetPlaying(!m_playing);
            reply = message.createReply();
        } else if (message.interface() == PlayerIface && member == QLatin1String("SetPosition")) {
            const QString track = args.value(0).value<QDBusObjectPath>().path();
            const qint64 us = args.value(1).toLongLong();
            calls << member + u' ' + track + u' ' + QString::number(us);
            // A SetPosition naming another track is still logged but does not move the position.
            if (track == TrackId)
                SeekTo(us);
            reply = message.createReply();
        } else if (message.interface() == PlayerIface && member == QLatin1String("Seek")) {
            calls << member + u' ' + QString::number(args.value(0).toLongLong());
            // The offset is relative and in microseconds: at 30000000, "Seek -2000000" lands at
            // 28000000 and emits Seeked.
            SeekTo(PositionUs() + args.value(0).toLongLong());
            reply = message.createReply();
        } else {
            return false;
        }
        // The reply goes back on the connection the call arrived on, and the result says whether
        // it could be queued.
        return connection.send(reply);
    }

    static inline const QString Path = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString PlayerIface = QStringLiteral("org.mpris.MediaPlayer2.Player");
    static inline const QString PropsIface = QStringLiteral("org.freedesktop.DBus.Properties");
    static inline const QString TrackId = QStringLiteral("/track/1");

private:
    QString Status() const { return m_playing ? QStringLiteral("Playing") : QStringLiteral("Paused"); }
    void Rebase()
    {
        m_positionUs = PositionUs();
        m_sinceUs = m_clock.nsecsElapsed() / 1000;
    }
    QVariantMap Properties(const QString &iface) const
    {
        // The root interface answers only Identity. Any interface other than the two yields an
        // empty map, so GetAll replies with nothing and Get returns false.
        if (iface == QLatin1String("org.mpris.MediaPlayer2"))
            return {{QStringLiteral("Identity"), m_identity}};
        if (iface != PlayerIface)
            return {};
        QVariantMap metadata{{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(TrackId))}};
        return {{QStringLiteral("PlaybackStatus"), Status()},
                {QStringLiteral("Position"), QVariant::fromValue(PositionUs())},
                {QStringLiteral("Rate"), m_rate},
                {QStringLiteral("CanSeek"), canSeek},
                {QStringLiteral("Metadata"), metadata}};
    }
    void PropertiesChanged(const QVariantMap &changed)
    {
        QDBusMessage signal = QDBusMessage::createSignal(Path, PropsIface, QStringLiteral("PropertiesChanged"));
        // The signal carries the interface name, the changed values, and an empty list of
        // invalidated names, in that order.
        signal << PlayerIface << changed << QStringList();
        m_bus.send(signal);
    }

    QDBusConnection m_bus;
    QString m_service;
    QString m_identity;
    QElapsedTimer m_clock;
    qint64 m_positionUs = 0;
    qint64 m_sinceUs = 0;
    double m_rate = 1.0;
    bool m_playing = true;
};
