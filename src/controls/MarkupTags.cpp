// Tag markup (SubRip style): <b> <i> <u> <s>, their closing tags, and <font ...>...</font>.

#include "SubtitleMarkup.h"

#include <array>
#include <initializer_list>

namespace {

// The caption while the passes run: a lower-cased search copy and the records, position p of the
// copy being record p. Tags are matched in the copy (tag names are case-insensitive).
struct TagText {
    QString low;
    std::vector<TSubCharT> rec;

    qsizetype size() const { return low.size(); }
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

// A pass takes the leftmost occurrence of its tag again and again until none is left, and a
// removal can join the text around it into a new occurrence. Reading the text once onto a stack and
// dropping the tag whenever the stack ends in it removes the same occurrences in the same order
// (for a tag of fixed length the leftmost occurrence is also the one that ends first), in time
// linear in the caption's length. At each removal the text of that moment is the stack followed by
// the input not yet read.
class TagRemover {
public:
    TagRemover(TagText& text, QLatin1StringView tag) : m_in(text), m_tag(tag) {
        m_low.reserve(text.size());
        m_rec.reserve(text.size());
        m_prevLt.reserve(text.size());
        m_backSkip.reserve(text.size());
    }

    // Runs the pass; removed(next) is called after each removal with the input position read next.
    template <typename OnRemoved>
    void run(OnRemoved removed) {
        const qsizetype n = m_tag.size();
        for (qsizetype i = 0; i < m_in.size(); ++i) {
            push(m_in.low[i], std::move(m_in.rec[i]));
            if (m_low.size() < n || QStringView(m_low).right(n) != m_tag)
                continue;
            const qsizetype tagStart = m_low.size() - n;
            // A removed tag must not take its line end with it: the character before it inherits it.
            if (m_rec.back().Le && tagStart > 0)
                m_rec[tagStart - 1].Le = true;
            m_low.truncate(tagStart);
            m_rec.resize(tagStart);
            m_prevLt.resize(tagStart);
            m_backSkip.resize(tagStart);
            removed(i + 1);
        }
        m_in.low = std::move(m_low);
        m_in.rec = std::move(m_rec);
    }

    // The record reached from the top of the stack going back over every complete tag that ends
    // there (closing tags end their style there), or -1.
    qsizetype lastShown() const { return m_backSkip.empty() ? -1 : m_backSkip.back(); }
    TSubCharT& stackRecord(qsizetype k) { return m_rec[k]; }

private:
    void push(QChar low, TSubCharT&& rec) {
        const qsizetype k = m_low.size();
        m_low.append(low);
        m_rec.push_back(std::move(rec));
        // Entries below k never change while k is on the stack, so what they answer stays true.
        m_prevLt.push_back(low == u'<' ? k : (k > 0 ? m_prevLt[k - 1] : -1));
        qsizetype reach = k;
        if (low == u'>') {
            const qsizetype lt = m_prevLt[k];
            reach = lt <= 0 ? -1 : m_backSkip[lt - 1];
        }
        m_backSkip.push_back(reach);
    }

    TagText& m_in;
    QLatin1StringView m_tag;
    QString m_low;
    std::vector<TSubCharT> m_rec;
    std::vector<qsizetype> m_prevLt;   // the last '<' at or below each entry, or -1
    std::vector<qsizetype> m_backSkip; // lastShown() of the stack cut above each entry
};

// For each position: the first position at or after it that does not start a complete tag
// (tags that directly follow each other are skipped together), or the end of the text.
std::vector<qsizetype> forwardSkips(const QString& low) {
    const qsizetype n = low.size();
    std::vector<qsizetype> skip(n + 1, n);
    qsizetype nextGt = -1; // the first '>' after the position being filled
    for (qsizetype k = n - 1; k >= 0; --k) {
        if (low[k] != u'<')
            skip[k] = k;
        else
            skip[k] = nextGt < 0 ? n : skip[nextGt + 1];
        if (low[k] == u'>')
            nextGt = k;
    }
    return skip;
}

void openingPass(TagText& t, QLatin1StringView tag, FlagPtr flag) {
    // The text after a removal continues with the unread input, which the pass has not changed yet:
    // the style starts at the first shown character there (a record not yet read).
    const std::vector<qsizetype> skip = forwardSkips(t.low);
    const qsizetype n = t.size();
    TagRemover remover(t, tag);
    remover.run([&](qsizetype next) {
        const qsizetype k = skip[next];
        if (k < n)
            t.rec[k].*flag = true;
    });
}

void closingPass(TagText& t, QLatin1StringView tag, FlagPtr flag) {
    TagRemover remover(t, tag);
    remover.run([&](qsizetype) {
        // The style ends at the last shown character, before any tags that directly precede.
        if (const qsizetype k = remover.lastShown(); k >= 0)
            remover.stackRecord(k).*flag = true;
    });
}

// The font pass works on a list of the characters left (removals unlink them; the original order is
// kept, so positions compare by index) with two search marks: no "<font" starts before `open` and
// no "</font>" before `close`. A removal can only form a new occurrence across the place where it
// was made, so the marks go back there by the length of a tag at most, and each character is passed
// a bounded number of times.
class FontPass {
public:
    explicit FontPass(TagText& t) : m_t(t), m_next(t.size()), m_prev(t.size()) {
        for (qsizetype k = 0; k < t.size(); ++k) {
            m_next[k] = k + 1;
            m_prev[k] = k - 1;
        }
        m_first = t.size() > 0 ? 0 : end();
    }

    void run() {
        static const QLatin1StringView openTag("<font");
        static const QLatin1StringView closeTag("</font>");
        QString face; // a face carries over to later font tags of the same caption
        qsizetype open = m_first, close = m_first;
        for (;;) {
            open = find(open, openTag);
            if (open == end())
                return;
            // The tag runs to the first '>' after "<font"; without one it is text, and no later
            // "<font" can have one either.
            qsizetype gt = advance(open, openTag.size());
            QString attributes;
            while (gt != end() && m_t.low[gt] != u'>') {
                attributes += m_t.low[gt];
                gt = m_next[gt];
            }
            if (gt == end())
                return;
            TColor color = 0;
            qint32 size = -1;
            const bool hasColor = ParseFontAttributes(attributes, face, color, size);
            const qsizetype after = removeRange(open, gt, {&open, &close});
            if (after != end()) {
                TSubCharT& r = m_t.rec[after];
                r.Fb = true;
                r.FColFlg = hasColor;
                if (hasColor)
                    r.FColor = color;
                if (!face.isEmpty())
                    r.FName = face;
                r.FSize = size;
            }
            close = find(close, closeTag);
            if (close != end()) {
                const qsizetype first = close;
                const qsizetype before = m_prev[first];
                removeRange(first, advance(first, closeTag.size() - 1), {&open, &close});
                if (before >= 0)
                    m_t.rec[before].Fe = true;
            }
        }
    }

    // The characters left, in order.
    void collect() {
        QString low;
        std::vector<TSubCharT> rec;
        for (qsizetype k = m_first; k != end(); k = m_next[k]) {
            low += m_t.low[k];
            rec.push_back(std::move(m_t.rec[k]));
        }
        m_t.low = std::move(low);
        m_t.rec = std::move(rec);
    }

private:
    qsizetype end() const { return m_t.size(); }

    qsizetype advance(qsizetype k, qsizetype steps) const {
        for (; steps > 0 && k != end(); --steps)
            k = m_next[k];
        return k;
    }

    bool matches(qsizetype k, QLatin1StringView tag) const {
        for (const char c : tag) {
            if (k == end() || m_t.low[k] != QLatin1Char(c))
                return false;
            k = m_next[k];
        }
        return true;
    }

    qsizetype find(qsizetype from, QLatin1StringView tag) const {
        for (qsizetype k = from; k != end(); k = m_next[k])
            if (matches(k, tag))
                return k;
        return end();
    }

    // Unlinks [from, to] (both present, `to` after `from`) and returns the character after it.
    // A new occurrence of a tag can only cross the place of the removal, so each search mark that
    // lay inside or after it goes back to the place, less the longest tag but one.
    qsizetype removeRange(qsizetype from, qsizetype to, std::initializer_list<qsizetype*> marks) {
        const qsizetype before = m_prev[from];
        const qsizetype after = m_next[to];
        // A removed tag must not take its line end with it: the character before it inherits it.
        if (m_t.rec[to].Le && before >= 0)
            m_t.rec[before].Le = true;
        if (before >= 0)
            m_next[before] = after;
        else
            m_first = after;
        if (after != end())
            m_prev[after] = before;
        qsizetype again = after;
        for (qsizetype b = before, reach = 6; reach > 0 && b >= 0; --reach, b = m_prev[b])
            again = b;
        for (qsizetype* mark : marks)
            if (*mark >= from)
                *mark = again;
            else
                *mark = qMin(*mark, again);
        return after;
    }

    TagText& m_t;
    std::vector<qsizetype> m_next, m_prev;
    qsizetype m_first = 0;
};

void fontPass(TagText& t) {
    FontPass pass(t);
    pass.run();
    pass.collect();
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
