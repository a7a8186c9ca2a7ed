/*
 * Converts between stored value text and the strings, integers and floating-point numbers the
 * settings reader hands out. Strings lose one pair of enclosing quotes on read, and gain a pair on
 * write only when that is needed to survive trimming. Integers accept decimal, or hexadecimal up
 * to 32 bits, with a sign. Floats must match a strict decimal pattern written with the locale's
 * separator.
 */
#include "IniValue.h"

#include "IniLine.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace IniValue {

namespace {

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// ASCII digits only: the locale's other digits are no part of the file format.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool enclosedInQuotes(const QString &text)
{
    // Both ends must be the same quote character, so "'a\"" is not enclosed and a lone quote never
    // is.
    return text.size() >= 2 && isQuote(text.front()) && text.front() == text.back();
}

} // namespace

QString stringFromStored(const QString &stored)
{
    QString value = enclosedInQuotes(stored) ? stored.mid(1, stored.size() - 2) : stored;
    if (value.size() > kMaxStringLength) {
        value.truncate(kMaxStringLength);
        if (value.back().isHighSurrogate())
            value.chop(1);  // never hand out half a character
    }
    return value;
}

QString storedFromString(const QString &value)
{
    // Example: " a" is stored as "\" a\"" and reads back as " a"; "'x'" is stored as "\"'x'\"", so
    // a read removes only the outer pair.
    if (trimIniSpace(value) != value || enclosedInQuotes(value))
        return u'"' + value + u'"';
    return value;
}

std::optional<int> parseInteger(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int base = 10;
    if (text.mid(i, 2).compare(u"0x", Qt::CaseInsensitive) == 0) {
        base = 16;
        i += 2;
    } else if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // The decimal limit is INT_MAX, one more for a negative so "-2147483648" fits, while
    // hexadecimal may use all 32 bits; checking after each digit keeps magnitude far from quint64
    // overflow.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : quint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i]);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + quint64(digit);
        if (magnitude > limit)
            return std::nullopt;
    }
    // Hexadecimal fills all 32 bits, so $FFFFFFFF is -1 like a Windows system colour constant.
    const auto bits = quint32(negative ? (~magnitude + 1) : magnitude);
    // A sign applies after the 32-bit magnitude, so "-$1" gives -1 and "-$FFFFFFFF" gives 1.
    return static_cast<int>(bits);
}

std::optional<double> parseFloat(const QString &text, const QString &decimalSeparator)
{
    // '.' is ours to use once the separator is replaced, so a '.' the locale does not use is refused.
    if (decimalSeparator != u"." && text.contains(u'.'))
        return std::nullopt;
    QString plain = text;
    plain.replace(decimalSeparator, QStringLiteral("."));
    static const QRegularExpression number(
        QStringLiteral(R"(\A[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?\z)"));
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatFloat(double value, const QString &decimalSeparator)
{
    // 'g' with 15 digits writes 0.1 as "0.1" and 1e20 as "1e+20"; the '.' is then swapped for the
    // locale's separator, the form parseFloat reads back.
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', decimalSeparator);
    return text;
}

} // namespace IniValue
