// Attribute reading of <font ...> tags and the hexadecimal colour helper.

#include "SubtitleMarkup.h"

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

void cutBlanks(QString& s, qsizetype at) {
    qsizetype end = at;
    while (end < s.size() && isBlank(s[end]))
        ++end;
    s.remove(at, end - at);
}

// Finds `word`, cuts it with the blanks after it and then an '=' with the blanks after that.
// Returns the position where the value starts, or -1 when the word or its '=' is missing.
qsizetype cutKeyAndEquals(QString& s, QLatin1StringView word) {
    const qsizetype at = s.indexOf(word);
    if (at < 0)
        return -1;
    s.remove(at, word.size());
    cutBlanks(s, at);
    if (at >= s.size() || s[at] != u'=')
        return -1;
    s.remove(at, 1);
    cutBlanks(s, at);
    return at;
}

// A quoted value: cuts the opening quote, the value up to the next quote (or the end) and that
// quote; returns the trimmed value.
QString cutQuoted(QString& s, qsizetype at) {
    s.remove(at, 1);
    qsizetype close = s.indexOf(u'"', at);
    const qsizetype valueEnd = close < 0 ? s.size() : close;
    const QString value = s.mid(at, valueEnd - at);
    s.remove(at, (close < 0 ? valueEnd : close + 1) - at);
    return TrimControlAndSpace(value);
}

// A decimal integer with an optional sign that fits in 32 bits.
std::optional<qint32> readInteger(const QString& text) {
    bool ok = false;
    const qint32 v = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

QString TrimControlAndSpace(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

std::optional<TColor> HexToColor(const QString& digits) {
    QString d = digits;
    while (d.size() < 6)
        d.prepend(u'0');
    int v[6];
    for (int k = 0; k < 6; ++k) {
        v[k] = hexValue(d[k]);
        if (v[k] < 0)
            return std::nullopt;
    }
    const TColor red = TColor(v[0] * 16 + v[1]);
    const TColor green = TColor(v[2] * 16 + v[3]);
    const TColor blue = TColor(v[4] * 16 + v[5]);
    return red + green * 256 + blue * 65536;
}

bool ParseFontAttributes(const QString& attributes, QString& face, TColor& color, qint32& size) {
    QString s = TrimControlAndSpace(attributes);
    bool result = false;
    color = 0;
    size = -1;

    if (qsizetype at = cutKeyAndEquals(s, QLatin1StringView("color")); at >= 0 && at < s.size()) {
        if (s[at] == u'"') {
            s.remove(at, 1);
            const QString value = TrimControlAndSpace(s.mid(at, 7));
            s.remove(at, 8);
            if (value.startsWith(u'#')) {
                const auto c = HexToColor(value.mid(1));
                result = c.has_value();
                color = c.value_or(0);
            }
        } else if (s[at] == u'#') {
            if (const auto c = HexToColor(s.mid(at + 1, 6))) {
                s.remove(at, 7);
                color = *c;
                result = true;
            }
        }
    }

    if (qsizetype at = cutKeyAndEquals(s, QLatin1StringView("size")); at >= 0 && at < s.size()) {
        if (s[at] == u'"') {
            const QString value = cutQuoted(s, at);
            if (const auto v = readInteger(value))
                size = *v;
        } else {
            qsizetype end = at;
            while (end < s.size() && s[end] >= u'0' && s[end] <= u'9')
                ++end;
            const QString digits = s.mid(at, end - at);
            s.remove(at, end - at);
            if (const auto v = readInteger(digits))
                size = *v;
        }
    }

    s = TrimControlAndSpace(s);
    if (qsizetype at = cutKeyAndEquals(s, QLatin1StringView("face")); at >= 0 && at < s.size()) {
        const QString value = s[at] == u'"' ? cutQuoted(s, at) : TrimControlAndSpace(s);
        if (!value.isEmpty())
            face = value;
    }
    return result;
}
