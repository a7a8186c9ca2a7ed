// Brace markup (MicroDVD style): {y:..} {Y:..} styles, {c:$..} {C:$..} colours, {f:..} {F:..} faces,
// {s:..} {S:..} sizes; lower case lasts to the end of the display line, upper case to the end of
// the subtitle; '|' breaks lines. Only the first caption line is read.

#include "SubtitleMarkup.h"

#include <array>

namespace {

using FlagPtr = bool TSubCharT::*;

// The flags a character takes over from the one before it.
void inherit(TSubCharT& c, const TSubCharT& prev) {
    if (c.Ch != u'|') {
        for (FlagPtr f : {&TSubCharT::Bb, &TSubCharT::Ib, &TSubCharT::Ub, &TSubCharT::Sb})
            if (prev.*f)
                c.*f = true;
        if (prev.Cb) {
            c.Cb = true;
            c.FColor = prev.FColor;
        }
        if (prev.Fb) {
            c.Fb = true;
            c.FName = prev.FName;
        }
        if (prev.Zb) {
            c.Zb = true;
            c.FSize = prev.FSize;
        }
    } else {
        c.Bb = c.Ib = c.Ub = c.Sb = c.Cb = c.Fb = c.Zb = false;
    }
    for (FlagPtr f : {&TSubCharT::Be, &TSubCharT::Ie, &TSubCharT::Ue, &TSubCharT::Se})
        if (prev.*f)
            c.*f = true;
    if (prev.Ce) {
        c.Ce = true;
        c.FColor = prev.FColor;
    }
    if (prev.Fe) {
        c.Fe = true;
        c.FName = prev.FName;
    }
    if (prev.Ze) {
        c.Ze = true;
        c.FSize = prev.FSize;
    }
}

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Marks records [from, to] with one scope's flag, clears the other scope's and stores the value.
template <typename Store>
void markRange(std::vector<TSubCharT>& r, qsizetype from, qsizetype to, FlagPtr set, FlagPtr clear,
               Store store) {
    for (qsizetype k = from; k <= to; ++k) {
        r[k].*set = true;
        r[k].*clear = false;
        store(r[k]);
    }
}

// Style letters of one value. Codes that share a closing brace ("{y:{y:{y:b}") share the tail of
// their value: the leftmost code of each scope flags the letters, and a later one of the same scope
// sets only the same flags again, so it reads the letters' kinds from a table instead of the text.
struct StyleLetters {
    // nextLetter[kind][k]: the first letter of that kind at or after k (b, i, u, s), or the end.
    std::array<std::vector<qsizetype>, 4> nextLetter;
    // The value end and the first letter position already flagged, per scope (line, subtitle).
    qsizetype doneEnd[2] = {-1, -1};
    qsizetype doneFrom[2] = {0, 0};

    explicit StyleLetters(const QString& text) {
        for (auto& v : nextLetter)
            v.assign(text.size() + 1, text.size());
        for (qsizetype k = text.size() - 1; k >= 0; --k) {
            const int kind = letterKind(text[k]);
            for (int c = 0; c < 4; ++c)
                nextLetter[c][k] = c == kind ? k : nextLetter[c][k + 1];
        }
    }
    static int letterKind(QChar ch) {
        switch (ch.toLower().unicode()) {
        case u'b': return 0;
        case u'i': return 1;
        case u'u': return 2;
        case u's': return 3;
        default: return -1;
        }
    }
};

constexpr FlagPtr LineFlags[4] = {&TSubCharT::Bb, &TSubCharT::Ib, &TSubCharT::Ub, &TSubCharT::Sb};
constexpr FlagPtr SubtitleFlags[4] = {&TSubCharT::Be, &TSubCharT::Ie, &TSubCharT::Ue, &TSubCharT::Se};

void styleCode(std::vector<TSubCharT>& r, const QString& text, StyleLetters& letters, qsizetype brace,
               qsizetype valueEnd, bool lineScope) {
    const qsizetype from = brace + 3;
    if (from >= valueEnd)
        return;
    const int scope = lineScope ? 0 : 1;
    // Each letter gets its scope's flag; the code's own brace loses the other scope's flag of it.
    for (int kind = 0; kind < 4; ++kind)
        if (letters.nextLetter[kind][from] < valueEnd)
            r[brace].*(lineScope ? SubtitleFlags[kind] : LineFlags[kind]) = false;
    if (letters.doneEnd[scope] == valueEnd && letters.doneFrom[scope] <= from)
        return; // an earlier code of this scope flagged these letters already
    for (qsizetype k = from; k < valueEnd; ++k)
        if (const int kind = StyleLetters::letterKind(text[k]); kind >= 0)
            r[k].*(lineScope ? LineFlags[kind] : SubtitleFlags[kind]) = true;
    letters.doneEnd[scope] = valueEnd;
    letters.doneFrom[scope] = from;
}

void colorCode(std::vector<TSubCharT>& r, const QString& text, qsizetype brace, bool lineScope) {
    qsizetype k = brace + 3;
    if (k >= text.size() || text[k] != u'$')
        return;
    ++k;
    const qsizetype digitsStart = k;
    while (k < text.size() && isHexDigit(text[k]))
        ++k;
    bool ok = false;
    const qulonglong v = text.mid(digitsStart, k - digitsStart).toULongLong(&ok, 16);
    if (!ok || k == digitsStart || v > 0xFFFFFFFFull)
        return;
    const qsizetype stop = k < text.size() ? k : text.size() - 1;
    markRange(r, brace, stop, lineScope ? &TSubCharT::Cb : &TSubCharT::Ce,
              lineScope ? &TSubCharT::Ce : &TSubCharT::Cb, [v](TSubCharT& c) { c.FColor = TColor(v); });
}

// A face code marks every character from its brace through its closing brace. Codes that share a
// closing brace overlap, and the later one overwrites the earlier one's marks from its own brace on;
// so only the latest mark is kept, and each character takes it when the first pass reaches it.
struct FaceMark {
    qsizetype from = 0, to = -1;
    FlagPtr set = nullptr, clear = nullptr;
    QString face;

    void applyTo(TSubCharT& c, qsizetype k) const {
        if (k < from || k > to)
            return;
        c.*set = true;
        c.*clear = false;
        c.FName = face;
    }
};

void faceCode(std::vector<TSubCharT>& r, const QString& text, FaceMark& mark, qsizetype brace,
              qsizetype valueEnd, bool lineScope) {
    // No installed face has a longer name; cutting keeps overlapping codes from copying the rest of
    // a long caption once each.
    constexpr qsizetype MaxFaceName = 256;
    mark.face = text.mid(brace + 3, qMin(valueEnd - (brace + 3), MaxFaceName));
    mark.from = brace;
    mark.to = valueEnd < text.size() ? valueEnd : text.size() - 1;
    mark.set = lineScope ? &TSubCharT::Fb : &TSubCharT::Fe;
    mark.clear = lineScope ? &TSubCharT::Fe : &TSubCharT::Fb;
    mark.applyTo(r[brace], brace);
}

void sizeCode(std::vector<TSubCharT>& r, const QString& text, qsizetype brace, bool lineScope) {
    qsizetype k = brace + 3;
    while (k < text.size() && text[k] >= u'0' && text[k] <= u'9')
        ++k;
    bool ok = false;
    const qint32 size = text.mid(brace + 3, k - (brace + 3)).toInt(&ok, 10);
    if (!ok)
        return;
    const qsizetype stop = k < text.size() ? k : text.size() - 1;
    markRange(r, brace, stop, lineScope ? &TSubCharT::Zb : &TSubCharT::Ze,
              lineScope ? &TSubCharT::Ze : &TSubCharT::Zb, [size](TSubCharT& c) { c.FSize = size; });
}

struct CodeState {
    StyleLetters letters;
    FaceMark face;
};

// valueEnd: the first '}' after the code's two characters, or the end of the text.
void readCode(std::vector<TSubCharT>& r, const QString& text, CodeState& state, qsizetype brace,
              qsizetype valueEnd) {
    if (brace + 2 >= text.size() || text[brace + 2] != u':')
        return;
    const QChar kind = text[brace + 1];
    switch (kind.unicode()) {
    case u'y': case u'Y': styleCode(r, text, state.letters, brace, valueEnd, kind == u'y'); break;
    case u'c': case u'C': colorCode(r, text, brace, kind == u'c'); break;
    case u'f': case u'F': faceCode(r, text, state.face, brace, valueEnd, kind == u'f'); break;
    case u's': case u'S': sizeCode(r, text, brace, kind == u's'); break;
    default: break;
    }
}

} // namespace

TSubStrT ParseBraceMarkup(const QStringList& caption) {
    TSubStrT out;
    if (caption.isEmpty())
        return out;
    const QString text = TrimControlAndSpace(caption.first());
    std::vector<TSubCharT> r(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        r[i].Ch = text[i];

    // closeFrom[k]: the first '}' at or after k (or the end), so that no code searches twice.
    std::vector<qsizetype> closeFrom(text.size() + 1, text.size());
    for (qsizetype k = text.size() - 1; k >= 0; --k)
        closeFrom[k] = text[k] == u'}' ? k : closeFrom[k + 1];
    CodeState state{StyleLetters(text), FaceMark()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        state.face.applyTo(r[i], i);
        if (i > 0)
            inherit(r[i], r[i - 1]);
        if (text[i] == u'{')
            readCode(r, text, state, i, closeFrom[qMin(i + 3, text.size())]);
    }

    // Every code, known or not, disappears; a brace that is never closed stays as text. Bars break
    // lines (the character before one ends a line). One sweep that keeps what stays.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'{' && closeFrom[i] < text.size()) {
            i = closeFrom[i] + 1;
        } else if (text[i] == u'|') {
            if (kept > 0)
                r[kept - 1].Le = true;
            ++i;
        } else {
            if (kept != i)
                r[kept] = std::move(r[i]);
            ++kept;
            ++i;
        }
    }
    r.resize(kept);
    if (!r.empty())
        r.back().Le = true;
    out.Str = std::move(r);
    out.Cnt = qint32(out.Str.size());
    return out;
}
