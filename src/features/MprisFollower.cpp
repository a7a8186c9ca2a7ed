#include "MprisFollower.h"

#include "MprisNames.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <cmath>

namespace {

constexpr double UsPerDay = 86400e6;

TTime FromUs(qlonglong us)
{
    return double(us) / UsPerDay;
}

PlayerStatus StatusOf(const QString &text)
{
    if (text == QLatin1String("Playing"))
        return PlayerStatus::Playing;
    if (text == QLatin1String("Paused"))
        return PlayerStatus::Paused;
    return PlayerStatus::Stopped;
}

// Metadata comes as a{sv}; Qt leaves it as a D-Bus argument inside the variant.
QVariantMap MapOf(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

} // namespace

MprisFollower::MprisFollower(const QDBusConnection &bus, const IDayClock &clock, QObject *parent)
    : QObject(parent), m_bus(bus), m_clock(clock)
{
    connect(&m_pollTimer, &QTimer::timeout, this, [this] {
        // On a slow bus reads do not pile up: the next one waits for the last answer.
        if (m_pending == 0)
            Poll(false);
    });
}

MprisFollower::~MprisFollower()
{
    Stop();
}

void MprisFollower::Start(const QString &service, const QString &identity)
{
    Stop();
    m_service = service;
    m_identity = identity.isEmpty() ? Mpris::PlayerKey(service) : identity;
    m_track = PlayerTrack{};
    m_trackId.clear();
    m_holdPositionUntil = 0;
    m_ready = false;
    if (!m_bus.isConnected()) {
        // Reported from the event loop, like every other answer.
        QTimer::singleShot(0, this, [this, name = m_identity] {
            if (m_service.isEmpty())
                return;
            Fail(name + QStringLiteral(" is not running: own clock"));
        });
        return;
    }
    m_bus.connect(m_service, Mpris::ObjectPath, Mpris::PlayerInterface, QStringLiteral("Seeked"), this,
                  SLOT(OnSeeked(qlonglong)));
    m_bus.connect(m_service, Mpris::ObjectPath, Mpris::PropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                  SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList)));
    m_watcher = new QDBusServiceWatcher(m_service, m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { Fail(m_identity + QStringLiteral(" has quit: own clock")); });
    m_pollTimer.start(PollInterval);
    AskIdentity();
    Poll(false);
}

// The name the player gives itself, for our messages; asked before the first read, so that it
// is known by the time the show follows.
void MprisFollower::AskIdentity()
{
    QDBusMessage get = QDBusMessage::createMethodCall(m_service, Mpris::ObjectPath, Mpris::PropertiesInterface,
                                                      QStringLiteral("Get"));
    get << Mpris::RootInterface << QStringLiteral("Identity");
    const quint64 generation = m_generation;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, ReplyTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *w;
        if (generation > m_generation || m_service.isEmpty() || reply.isError())
            return;
        const QString identity = reply.value().variant().toString().trimmed();
        if (!identity.isEmpty())
            m_identity = identity;
    });
}

void MprisFollower::Stop()
{
    if (m_service.isEmpty())
        return;
    m_pollTimer.stop();
    m_bus.disconnect(m_service, Mpris::ObjectPath, Mpris::PlayerInterface, QStringLiteral("Seeked"), this,
                     SLOT(OnSeeked(qlonglong)));
    m_bus.disconnect(m_service, Mpris::ObjectPath, Mpris::PropertiesInterface, QStringLiteral("PropertiesChanged"),
                     this, SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList)));
    delete m_watcher;
    m_watcher = nullptr;
    m_service.clear();
    ++m_generation;
}

void MprisFollower::Poll(bool seeked)
{
    QDBusMessage get = QDBusMessage::createMethodCall(m_service, Mpris::ObjectPath, Mpris::PropertiesInterface,
                                                      QStringLiteral("GetAll"));
    get << Mpris::PlayerInterface;
    const TTime sentAt = m_clock.Now();
    const quint64 generation = m_generation;
    ++m_pending;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, ReplyTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation, sentAt, seeked](QDBusPendingCallWatcher *w) { OnReply(w, generation, sentAt, seeked); });
}

void MprisFollower::OnReply(QDBusPendingCallWatcher *watcher, quint64 generation, TTime sentAt, bool seeked)
{
    watcher->deleteLater();
    --m_pending;
    if (generation != m_generation || m_service.isEmpty())
        return;
    const QDBusPendingReply<QVariantMap> reply = *watcher;
    if (reply.isError()) {
        const QDBusError::ErrorType type = reply.error().type();
        const bool gone = type == QDBusError::ServiceUnknown || type == QDBusError::Disconnected;
        if (gone && !m_ready)
            Fail(m_identity + QStringLiteral(" is not running: own clock"));
        else if (gone)
            Fail(m_identity + QStringLiteral(" has quit: own clock"));
        else
            Fail(m_identity + QStringLiteral(" is not answering: own clock"));
        return;
    }
    // The player took its position somewhere between our asking and its answer: the middle is
    // the best guess, and on a local bus the two lie well under a millisecond apart.
    Apply(reply.value(), (sentAt + m_clock.Now()) / 2);
    if (!m_ready) {
        m_ready = true;
        emit Ready();
    } else {
        emit Changed(seeked);
    }
}

void MprisFollower::Apply(const QVariantMap &p, TTime readAt)
{
    m_track.Known = true;
    if (p.contains(QStringLiteral("Position")) && readAt >= m_holdPositionUntil) {
        m_track.Position = std::max(0.0, FromUs(p.value(QStringLiteral("Position")).toLongLong()));
        m_track.ReadAt = readAt;
    }
    if (p.contains(QStringLiteral("PlaybackStatus")))
        m_track.Status = StatusOf(p.value(QStringLiteral("PlaybackStatus")).toString());
    if (p.contains(QStringLiteral("Rate"))) {
        const double rate = p.value(QStringLiteral("Rate")).toDouble();
        m_track.Rate = std::isfinite(rate) && rate > 0 ? rate : 1.0;
    }
    if (p.contains(QStringLiteral("CanSeek")))
        m_track.CanSeek = p.value(QStringLiteral("CanSeek")).toBool();
    if (p.contains(QStringLiteral("Metadata"))) {
        const QVariant id = MapOf(p.value(QStringLiteral("Metadata"))).value(QStringLiteral("mpris:trackid"));
        m_trackId = id.canConvert<QDBusObjectPath>() ? id.value<QDBusObjectPath>().path() : id.toString();
    }
}

void MprisFollower::OnSeeked(qlonglong positionUs)
{
    if (!m_ready)
        return;
    // The signal carries the new place; a read follows for the rest, and answers to reads sent
    // before the seek no longer count.
    ++m_generation;
    m_holdPositionUntil = 0;
    m_track.Position = std::max(0.0, FromUs(positionUs));
    m_track.ReadAt = m_clock.Now();
    emit Changed(true);
    Poll(true);
}

void MprisFollower::OnPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
{
    if (!m_ready || interface != Mpris::PlayerInterface)
        return;
    if (!changed.contains(QStringLiteral("PlaybackStatus")) && !changed.contains(QStringLiteral("Rate")))
        return;
    // Until the read comes back, the player stands (or runs on) from where we believe it is.
    const TTime now = m_clock.Now();
    m_track.Position = m_track.PositionAt(now);
    m_track.ReadAt = now;
    ++m_generation;
    QVariantMap status = changed;
    status.remove(QStringLiteral("Position"));
    Apply(status, now);
    emit Changed(false);
    Poll(false);
}

void MprisFollower::PlayPause()
{
    Call(QStringLiteral("PlayPause"), {});
    Poll(false);
}

void MprisFollower::SetPosition(TTime position)
{
    if (m_service.isEmpty())
        return;
    const TTime now = m_clock.Now();
    const qlonglong us = std::llround(std::max(0.0, position) * UsPerDay);
    if (!m_trackId.isEmpty() && m_trackId.startsWith(QLatin1Char('/')))
        Call(QStringLiteral("SetPosition"), {QVariant::fromValue(QDBusObjectPath(m_trackId)), QVariant::fromValue(us)});
    else
        Call(QStringLiteral("Seek"), {QVariant::fromValue(us - std::llround(m_track.PositionAt(now) * UsPerDay))});
    ++m_generation;
    m_track.Position = std::max(0.0, position);
    m_track.ReadAt = now;
    // A player may still tell the old place while it seeks: reads before its Seeked signal (or
    // a second later) keep the place we asked for.
    m_holdPositionUntil = now + 1.0 / 86400.0;
}

void MprisFollower::Call(const QString &method, const QVariantList &arguments)
{
    if (m_service.isEmpty())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, Mpris::ObjectPath, Mpris::PlayerInterface, method);
    call.setArguments(arguments);
    // The answer says nothing we need: the player's new state comes with its signals and reads.
    m_bus.asyncCall(call, ReplyTimeout);
}

void MprisFollower::Fail(const QString &message)
{
    if (m_service.isEmpty())
        return;
    Stop();
    emit Lost(message);
}
