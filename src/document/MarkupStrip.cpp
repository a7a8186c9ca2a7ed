#include "MarkupStrip.h"

#include <QStringView>

namespace {

inline char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// Removes every occurrence of an ASCII tag, ignoring ASCII case, in one left-to-right pass;
// what the removal joins together is not matched again.
QString removeIgnoringCase(const QString &text, QStringView tag)
{
    const qsizetype n = text.size();
    const qsizetype m = tag.size();
    if (n < m)
        return text;
    QString out;
    bool changed = false;
    qsizetype copied = 0;
    // Every tag starts with '<' or '{', which has no case: jump from one to the next.
    for (qsizetype i = text.indexOf(tag[0]); i >= 0 && i + m <= n;) {
        qsizetype k = 0;
        while (k < m && asciiLower(text[i + k].unicode()) == tag[k].unicode())
            ++k;
        if (k == m) {
            if (!changed) {
                out.reserve(n);
                changed = true;
            }
            out.append(QStringView(text).sliced(copied, i - copied));
            i += m;
            copied = i;
            i = text.indexOf(tag[0], i);
        } else {
            i = text.indexOf(tag[0], i + 1);
        }
    }
    if (!changed)
        return text;
    out.append(QStringView(text).sliced(copied));
    return out;
}

// While the text holds the opener (exact case): take its first occurrence and remove it up to and
// including the next closer, or only the opener when no closer follows. Removing the first
// occurrence repeatedly is done in one pass: the output never holds the opener, so a new first
// occurrence can only end at the character just appended.
QString removeGroups(const QString &text, QStringView opener, QChar closer)
{
    if (!text.contains(opener))
        return text;
    const qsizetype n = text.size();
    const qsizetype m = opener.size();
    QString out;
    out.reserve(n);
    qsizetype nextCloser = -1; // index in text of the first closer at or after the read position
    for (qsizetype i = 0; i < n;) {
        out.append(text[i]);
        ++i;
        if (out.size() >= m && QStringView(out).sliced(out.size() - m) == opener) {
            out.chop(m);
            if (nextCloser < i)
                nextCloser = text.indexOf(closer, i);
            if (nextCloser < 0) {
                nextCloser = n; // none left: later searches need not scan again
            } else if (nextCloser < n) {
                i = nextCloser + 1;
            }
        }
    }
    return out;
}

// Whether any "{y:", "{c:", "{f:" or "{s:" group (either case) is present: most lines have none,
// and one look saves eight searches.
bool hasCodeOpener(const QString &s)
{
    for (qsizetype i = 0; i + 2 < s.size(); ++i) {
        if (s[i] != u'{' || s[i + 2] != u':')
            continue;
        switch (s[i + 1].unicode()) {
        case u'y': case u'Y': case u'c': case u'C': case u'f': case u'F': case u's': case u'S':
            return true;
        default:
            break;
        }
    }
    return false;
}

QString stripSubRip(const QString &text)
{
    if (!text.contains(u'<'))
        return text;
    static const char16_t *const tags[] = {u"<b>", u"</b>", u"<i>", u"</i>", u"<u>",
                                           u"</u>", u"<s>", u"</s>", u"</font>"};
    QString s = text;
    for (const char16_t *tag : tags)
        s = removeIgnoringCase(s, QStringView(tag));
    return removeGroups(s, u"<font", u'>');
}

QString stripMicroDvd(const QString &text)
{
    QString s = text;
    if (s.contains(u'|'))
        s.replace(u'|', QStringLiteral("\r\n"));
    if (!s.contains(u'{'))
        return s;
    static const char16_t *const codes[] = {u"{y:b}", u"{y:i}", u"{y:u}", u"{y:s}"};
    for (const char16_t *code : codes)
        s = removeIgnoringCase(s, QStringView(code));
    if (!hasCodeOpener(s))
        return s;
    static const char16_t *const openers[] = {u"{y:", u"{Y:", u"{c:", u"{C:",
                                              u"{f:", u"{F:", u"{s:", u"{S:"};
    for (const char16_t *opener : openers)
        s = removeGroups(s, QStringView(opener), u'}');
    return s;
}

} // namespace

QString StripMarkup(const QString &text, int dialect)
{
    switch (dialect) {
    case 1: return stripSubRip(text);
    case 2: return stripMicroDvd(text);
    default: return text;
    }
}
