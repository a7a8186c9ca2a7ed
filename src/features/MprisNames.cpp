/*
 * Recognises MPRIS player bus names by their prefix and cuts one down to a short key without the
 * prefix and trailing instance number.
 */
#include "MprisNames.h"

#include <QRegularExpression>

bool Mpris::IsPlayerService(const QString &busName)
{
    // The bare prefix alone is not a player.
    return busName.startsWith(ServicePrefix) && busName.size() > ServicePrefix.size();
}

QString Mpris::PlayerKey(const QString &busName)
{
    if (!IsPlayerService(busName))
        return {};
    static const QRegularExpression instance(QStringLiteral("\\.instance[0-9]+$"));
    QString key = busName.mid(ServicePrefix.size());
    key.remove(instance);
    return key;
}
