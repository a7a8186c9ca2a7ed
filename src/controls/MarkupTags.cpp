// Tag markup (SubRip style): <b> <i> <u> <s>, their closing tags, and <font ...>...</font>.

#include "SubtitleMarkup.h"

#include <array>

namespace {

// The caption as records plus a lower-cased search copy; position p of the copy is record p.
struct TagText {
    QString low;
    std::vector<TSubCharT> rec;

    qsizetype size() const { return low.size(); }
    void remove(qsizetype at, qsizetype n) {
        low.remove(at, n);
        rec.erase(rec.begin() + at, rec.begin() + at + n);
    }
    // A removed tag must not take its line end with it: the character before it inherits the end.
    void keepLineEnd(qsizetype tagStart, qsizetype tagLast) {
        if (rec[tagLast].Le && tagStart > 0)
            rec[tagStart - 1].Le = true;
    }
};

QString asciiLower(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return out;
}

using FlagPtr = bool TSubCharT::*;

struct StylePass {
    QLatin1StringView open, close;
    FlagPtr begin, end;
};

void openingPass(TagText& t, QLatin1StringView tag, FlagPtr flag) {
    // A removal can join text into a new tag that starts at most tag.size() - 1 before it.
    for (qsizetype at = t.low.indexOf(tag); at >= 0 && t.size() > 0;
         at = t.low.indexOf(tag, qMax<qsizetype>(0, at - tag.size() + 1))) {
        t.keepLineEnd(at, at + tag.size() - 1);
        t.remove(at, tag.size());
        // The style starts at the first shown character, past any tags that directly follow.
        qsizetype k = at;
        while (k < t.size() && t.low[k] == u'<') {
            const qsizetype gt = t.low.indexOf(u'>', k);
            k = gt < 0 ? t.size() : gt + 1;
        }
        if (k < t.size())
            t.rec[k].*flag = true;
    }
}

void closingPass(TagText& t, QLatin1StringView tag, FlagPtr flag) {
    for (qsizetype at = t.low.indexOf(tag); at >= 0 && t.size() > 0;
         at = t.low.indexOf(tag, qMax<qsizetype>(0, at - tag.size() + 1))) {
        t.keepLineEnd(at, at + tag.size() - 1);
        t.remove(at, tag.size());
        // The style ends at the last shown character, before any tags that directly precede.
        qsizetype k = at - 1;
        while (k >= 0 && t.low[k] == u'>') {
            const qsizetype lt = t.low.lastIndexOf(u'<', k);
            k = lt < 0 ? -1 : lt - 1;
        }
        if (k >= 0)
            t.rec[k].*flag = true;
    }
}

void fontPass(TagText& t) {
    static const QLatin1StringView openTag("<font");
    static const QLatin1StringView closeTag("</font>");
    QString face; // a face carries over to later font tags of the same caption
    for (qsizetype at = t.low.indexOf(openTag); at >= 0 && t.size() > 0; at = t.low.indexOf(openTag)) {
        const qsizetype gt = t.low.indexOf(u'>', at + openTag.size());
        // Without a closing '>' this is not a tag but text, and no later "<font" can have one either.
        if (gt < 0)
            return;
        const QString attributes = t.low.mid(at + openTag.size(), gt - at - openTag.size());
        t.keepLineEnd(at, gt);
        TColor color = 0;
        qint32 size = -1;
        const bool hasColor = ParseFontAttributes(attributes, face, color, size);
        t.remove(at, gt - at + 1);
        if (at < t.size()) {
            TSubCharT& r = t.rec[at];
            r.Fb = true;
            r.FColFlg = hasColor;
            if (hasColor)
                r.FColor = color;
            if (!face.isEmpty())
                r.FName = face;
            r.FSize = size;
        }
        if (const qsizetype close = t.low.indexOf(closeTag); close >= 0) {
            t.keepLineEnd(close, close + closeTag.size() - 1);
            t.remove(close, closeTag.size());
            if (close > 0)
                t.rec[close - 1].Fe = true;
        }
    }
}

} // namespace

TSubStrT ParseTagMarkup(const QStringList& caption) {
    QString text;
    std::vector<bool> lineEnd;
    for (const QString& line : caption) {
        const QString trimmed = TrimControlAndSpace(line);
        if (trimmed.isEmpty())
            continue;
        text += trimmed;
        lineEnd.resize(text.size(), false);
        lineEnd.back() = true;
    }

    TagText t;
    t.low = asciiLower(text);
    t.rec.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        t.rec[i].Ch = text[i];
        t.rec[i].Le = lineEnd[i];
    }

    static const std::array<StylePass, 4> passes{{
        {QLatin1StringView("<b>"), QLatin1StringView("</b>"), &TSubCharT::Bb, &TSubCharT::Be},
        {QLatin1StringView("<i>"), QLatin1StringView("</i>"), &TSubCharT::Ib, &TSubCharT::Ie},
        {QLatin1StringView("<u>"), QLatin1StringView("</u>"), &TSubCharT::Ub, &TSubCharT::Ue},
        {QLatin1StringView("<s>"), QLatin1StringView("</s>"), &TSubCharT::Sb, &TSubCharT::Se},
    }};
    for (const StylePass& p : passes) {
        openingPass(t, p.open, p.begin);
        closingPass(t, p.close, p.end);
    }
    fontPass(t);

    TSubStrT out;
    out.Str = std::move(t.rec);
    out.Cnt = qint32(out.Str.size());
    return out;
}
