#include "ShowFormat.h"

#include <cmath>

qint64 DisplayedSeconds(TTime t)
{
    const qint64 ms = static_cast<qint64>(std::nearbyint(t * MsPerDay));
    // "-0:00:00" and "0:00:00" differ too.
    return ms < 0 ? -(-ms / 1000) - 1 : ms / 1000;
}

QString FormatStreamTime(TTime t)
{
    // nearbyint keeps the default rounding mode: halves go to the even neighbour.
    qint64 ms = static_cast<qint64>(std::nearbyint(t * MsPerDay));
    const bool negative = ms < 0;
    if (negative)
        ms = -ms;
    const qint64 h = ms / 3600000;
    const qint64 m = ms / 60000 % 60;
    const qint64 s = ms / 1000 % 60;
    return QStringLiteral("%1%2:%3:%4")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(h)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

QString FormatSpeed(float spd, const QString &decimalSeparator)
{
    // QString::number always writes '.', whatever the locale.
    QString text = QString::number(static_cast<double>(spd), 'f', 1);
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}
