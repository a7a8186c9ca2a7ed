/*
 * Readers' text helpers: trim control characters and spaces, parse strict signed 32-bit numbers,
 * and convert clock times to days and days to milliseconds.
 */
#include "ReaderText.h"

#include <cmath>
#include <limits>

QStringView TrimControls(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].unicode() <= 32)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 32)
        --end;
    return s.sliced(begin, end - begin);
}

std::optional<qint32> ParseWholeNumber(QStringView s)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    // An empty view or a lone sign is no number.
    if (i == s.size())
        return std::nullopt;
    qint64 value = 0;
    // A negative value may reach one more than the positive maximum, so -2147483648 parses.
    const qint64 limit = negative ? qint64(std::numeric_limits<qint32>::max()) + 1
                                  : std::numeric_limits<qint32>::max();
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Checking after every digit keeps value far below qint64 overflow.
        if (value > limit)
            return std::nullopt;
    }
    return qint32(negative ? -value : value);
}

bool IsDigitsOnly(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    return true;
}

std::optional<TTime> EncodeTime(qint64 h, qint64 m, qint64 s, qint64 ms)
{
    if (h < 0 || h >= 24 || m < 0 || m >= 60 || s < 0 || s >= 60 || ms < 0 || ms >= 1000)
        return std::nullopt;
    // 1:02:03.004 gives 3723004 ms, divided by the milliseconds of a day.
    return double(h * 3600000 + m * 60000 + s * 1000 + ms) / MsPerDay;
}

qint64 TimeToMilliseconds(TTime t)
{
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    return qint64(std::nearbyint(t * MsPerDay));
}
