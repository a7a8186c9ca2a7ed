// Brace markup (MicroDVD style): {y:..} {Y:..} styles, {c:$..} {C:$..} colours, {f:..} {F:..} faces,
// {s:..} {S:..} sizes; lower case lasts to the end of the display line, upper case to the end of
// the subtitle; '|' breaks lines. Only the first caption line is read.

#include "SubtitleMarkup.h"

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

void styleCode(std::vector<TSubCharT>& r, const QString& text, qsizetype brace, qsizetype valueEnd,
               bool lineScope) {
    for (qsizetype k = brace + 3; k < valueEnd; ++k) {
        FlagPtr lineFlag = nullptr, subtitleFlag = nullptr;
        switch (text[k].toLower().unicode()) {
        case u'b': lineFlag = &TSubCharT::Bb, subtitleFlag = &TSubCharT::Be; break;
        case u'i': lineFlag = &TSubCharT::Ib, subtitleFlag = &TSubCharT::Ie; break;
        case u'u': lineFlag = &TSubCharT::Ub, subtitleFlag = &TSubCharT::Ue; break;
        case u's': lineFlag = &TSubCharT::Sb, subtitleFlag = &TSubCharT::Se; break;
        default: continue;
        }
        r[k].*(lineScope ? lineFlag : subtitleFlag) = true;
        r[brace].*(lineScope ? subtitleFlag : lineFlag) = false;
    }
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

void faceCode(std::vector<TSubCharT>& r, const QString& text, qsizetype brace, qsizetype valueEnd,
              bool lineScope) {
    const QString face = text.mid(brace + 3, valueEnd - (brace + 3));
    const qsizetype stop = valueEnd < text.size() ? valueEnd : text.size() - 1;
    markRange(r, brace, stop, lineScope ? &TSubCharT::Fb : &TSubCharT::Fe,
              lineScope ? &TSubCharT::Fe : &TSubCharT::Fb, [&face](TSubCharT& c) { c.FName = face; });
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

// valueEnd: the first '}' after the code's two characters, or the end of the text.
void readCode(std::vector<TSubCharT>& r, const QString& text, qsizetype brace, qsizetype valueEnd) {
    if (brace + 2 >= text.size() || text[brace + 2] != u':')
        return;
    const QChar kind = text[brace + 1];
    switch (kind.unicode()) {
    case u'y': case u'Y': styleCode(r, text, brace, valueEnd, kind == u'y'); break;
    case u'c': case u'C': colorCode(r, text, brace, kind == u'c'); break;
    case u'f': case u'F': faceCode(r, text, brace, valueEnd, kind == u'f'); break;
    case u's': case u'S': sizeCode(r, text, brace, kind == u's'); break;
    default: break;
    }
}

} // namespace

TSubStrT ParseBraceMarkup(const QStringList& caption) {
    TSubStrT out;
    if (caption.isEmpty())
        return out;
    QString text = TrimControlAndSpace(caption.first());
    std::vector<TSubCharT> r(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        r[i].Ch = text[i];

    // closeFrom[k]: the first '}' at or after k (or the end), so that no code searches twice.
    std::vector<qsizetype> closeFrom(text.size() + 1, text.size());
    for (qsizetype k = text.size() - 1; k >= 0; --k)
        closeFrom[k] = text[k] == u'}' ? k : closeFrom[k + 1];
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0)
            inherit(r[i], r[i - 1]);
        if (text[i] == u'{')
            readCode(r, text, i, closeFrom[qMin(i + 3, text.size())]);
    }

    // Every code, known or not, disappears; a brace that is never closed stays as text.
    qsizetype i = 0;
    qsizetype nextClose = text.indexOf(u'}');
    while (i < text.size()) {
        if (text[i] == u'{') {
            if (nextClose >= 0 && nextClose < i)
                nextClose = text.indexOf(u'}', i);
            if (nextClose < 0) {
                ++i;
                continue;
            }
            text.remove(i, nextClose - i + 1);
            r.erase(r.begin() + i, r.begin() + nextClose + 1);
            nextClose = text.indexOf(u'}', i);
        } else if (text[i] == u'|') {
            text.remove(i, 1);
            r.erase(r.begin() + i);
            if (i > 0)
                r[i - 1].Le = true;
            if (nextClose > 0)
                --nextClose;
        } else {
            ++i;
        }
    }
    if (!r.empty())
        r.back().Le = true;
    out.Str = std::move(r);
    out.Cnt = qint32(out.Str.size());
    return out;
}
