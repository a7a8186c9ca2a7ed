#pragma once
// The media players on the session bus, each with the name it gives itself. Kept up to date from
// the bus's own announcements, so that a menu can be filled at once; every call is asynchronous.

#include <QDBusConnection>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

struct MprisPlayerEntry {
    QString Service;   // bus name
    QString Key;       // short name we remember ("mpv")
    QString Identity;  // the player's name for itself; the key until it has answered
};

class MprisPlayers : public QObject {
    Q_OBJECT
public:
    explicit MprisPlayers(const QDBusConnection &bus, QObject *parent = nullptr);

    // In bus-name order.
    QList<MprisPlayerEntry> Players() const;
    // The running player with this short name, if any.
    std::optional<MprisPlayerEntry> Find(const QString &key) const;

signals:
    void Changed();

private slots:
    void OnNameOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);

private:
    void Add(const QString &service);
    void AskIdentity(const QString &service);

    QDBusConnection m_bus;
    QMap<QString, MprisPlayerEntry> m_players;
};
