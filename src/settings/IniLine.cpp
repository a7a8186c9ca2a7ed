/*
 * Decodes and classifies single lines of an INI file. decodeIniText tries strict UTF-8 first and
 * falls back to one character per byte through Windows-1252. trimIniSpace strips the ASCII
 * whitespace the format ignores. parse combines both to set a kind, name and value, while the raw
 * bytes stay as read.
 */
#include "IniLine.h"

#include <QStringDecoder>

namespace {

// Windows-1252 in 0x80..0x9F; the five unassigned bytes map to the C1 control of the same
// number, as Windows' own conversion does. Every other byte is ISO 8859-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isIniSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\v' || u == '\f';
}

} // namespace

QString decodeIniText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    // hasError tells whether any byte sequence was invalid UTF-8; one bad sequence sends the whole
    // line to the fallback.
    if (!utf8.hasError())
        return text;
    // The fallback maps each byte to exactly one UTF-16 unit, so the text is as long as the byte
    // count.
    text.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

QString trimIniSpace(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isIniSpace(text[begin]))
        ++begin;
    while (end > begin && isIniSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

IniLine IniLine::parse(QByteArray raw, QByteArray ending)
{
    IniLine line;
    line.raw = std::move(raw);
    line.ending = std::move(ending);
    const QString text = trimIniSpace(decodeIniText(line.raw));
    if (text.isEmpty())
        return line;
    line.kind = text.startsWith(u';') ? Comment : Other;
    if (line.kind == Comment)
        return line;
    if (text.startsWith(u'[')) {
        // The name runs to the last ']', so anything after it (a remark) is ignored.
        const qsizetype close = text.lastIndexOf(u']');
        // With no ']' after the opening '[', such as "[abc", the line stays Other and is never
        // read as a section.
        if (close > 0) {
            line.kind = Section;
            line.name = trimIniSpace(text.mid(1, close - 1));
        }
        return line;
    }
    const qsizetype eq = text.indexOf(u'=');
    // A line with no '=', or whose '=' is its first character, stays Other.
    if (eq <= 0)
        return line;
    const QString name = trimIniSpace(text.left(eq));
    if (name.isEmpty())
        return line;
    line.kind = Key;
    line.name = name;
    // Quotes stay on the value; stringFromStored removes them on read.
    line.value = trimIniSpace(text.mid(eq + 1));
    return line;
}
