/*
 * Checks for the start number field: one decides whether a key press's text is kept, the other
 * turns the field's text into an int, saturating at INT_MAX.
 */
#include "StartField.h"

#include <climits>

bool IsStartFieldCharAccepted(const QString &typed)
{
    if (typed.size() != 1)
        return typed.isEmpty();
    const QChar c = typed.front();
    // Delete sends DEL on X11, but it edits rather than types.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('\b') || c == QChar(0x7F);
}

std::optional<int> ParseStartNumber(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Clamping at every step keeps the qint64 far from overflow; "9999999999" ends as INT_MAX.
        value = qMin<qint64>(value * 10 + (c.unicode() - '0'), INT_MAX);
    }
    return int(value);
}
