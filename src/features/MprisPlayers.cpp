/*
 * Keeps a map of MPRIS player services, keyed and ordered by bus name. It is filled by one
 * asynchronous ListNames at construction and then kept current from NameOwnerChanged. Add enters a
 * new player with its key as a provisional identity, emits Changed, and asks asynchronously for
 * the root interface's Identity property, which replaces the key when it comes back and is not
 * blank. A name that loses its owner is removed. On a disconnected bus the constructor returns at
 * once, so the list stays empty.
 */
#include "MprisPlayers.h"

#include "MprisNames.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <optional>

namespace {
constexpr int CallTimeout = 3000; // ms
const QString BusService = QStringLiteral("org.freedesktop.DBus");
const QString BusPath = QStringLiteral("/org/freedesktop/DBus");
}

MprisPlayers::MprisPlayers(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    // Subscribing before the list is asked for means a player that appears between the two is
    // still seen; Add ignores a name it already holds.
    m_bus.connect(BusService, BusPath, BusService, QStringLiteral("NameOwnerChanged"), this,
                  SLOT(OnNameOwnerChanged(QString, QString, QString)));
    QDBusMessage list = QDBusMessage::createMethodCall(BusService, BusPath, BusService, QStringLiteral("ListNames"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(list, CallTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> reply = *w;
        if (reply.isError())
            return;
        for (const QString &name : reply.value())
            if (Mpris::IsPlayerService(name))
                Add(name);
    });
}

QList<MprisPlayerEntry> MprisPlayers::Players() const
{
    return m_players.values();
}

std::optional<MprisPlayerEntry> MprisPlayers::Find(const QString &key) const
{
    for (const MprisPlayerEntry &entry : m_players)
        if (entry.Key == key)
            return entry;
    return std::nullopt;
}

void MprisPlayers::OnNameOwnerChanged(const QString &name, const QString &, const QString &newOwner)
{
    if (!Mpris::IsPlayerService(name))
        return;
    // An empty new owner means the name was released; Changed is emitted only when the name was in
    // the map.
    if (newOwner.isEmpty()) {
        if (m_players.remove(name))
            emit Changed();
    } else {
        Add(name);
    }
}

void MprisPlayers::Add(const QString &service)
{
    if (m_players.contains(service))
        return;
    const QString key = Mpris::PlayerKey(service);
    m_players.insert(service, MprisPlayerEntry{service, key, key});
    emit Changed();
    AskIdentity(service);
}

void MprisPlayers::AskIdentity(const QString &service)
{
    QDBusMessage get = QDBusMessage::createMethodCall(service, Mpris::ObjectPath, Mpris::PropertiesInterface,
                                                      QStringLiteral("Get"));
    get << Mpris::RootInterface << QStringLiteral("Identity");
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, CallTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, service](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *w;
        // The player may have gone while the answer was on its way; its entry is not recreated.
        if (reply.isError() || !m_players.contains(service))
            return;
        const QString identity = reply.value().variant().toString().trimmed();
        if (!identity.isEmpty()) {
            m_players[service].Identity = identity;
            emit Changed();
        }
    });
}
