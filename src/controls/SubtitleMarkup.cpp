// Dispatch by dialect, and turning parse flags into per-character styles.

#include "SubtitleMarkup.h"

namespace {

// Tag styles are switches: each stays on from its begin character through its end character,
// across line ends too. Font overrides are not nested: a later font begin replaces the remembered
// font, and the first font end drops the override.
TSubStrS resolveTags(const TSubStrT& parsed) {
    struct Switch {
        bool TSubCharT::*begin;
        bool TSubCharT::*end;
        quint8 style;
        bool on = false;
    };
    Switch styles[] = {{&TSubCharT::Bb, &TSubCharT::Be, StyleBold},
                       {&TSubCharT::Ib, &TSubCharT::Ie, StyleItalic},
                       {&TSubCharT::Ub, &TSubCharT::Ue, StyleUnderline},
                       {&TSubCharT::Sb, &TSubCharT::Se, StyleStrikeOut}};
    bool fontOn = false;
    TFnt font; // the override remembered from the last font begin

    TSubStrS out;
    out.Str.reserve(parsed.Str.size());
    for (const TSubCharT& c : parsed.Str) {
        TSubCharS s;
        s.Ch = c.Ch;
        s.Le = c.Le;
        // The character that carries an end flag is still styled.
        for (Switch& sw : styles) {
            // Begin is checked before the bit is applied and end after it, so both boundary
            // characters are styled; a character with both flags is styled on its own.
            if (c.*sw.begin)
                sw.on = true;
            if (sw.on)
                s.Fn.Style |= sw.style;
            if (c.*sw.end)
                sw.on = false;
        }
        if (c.Fb) {
            fontOn = true;
            font.ColFlg = c.FColFlg;
            font.Color = c.FColor;
            font.Name = c.FName;
            font.Size = c.FSize;
        }
        if (fontOn) {
            s.Fn.Name = font.Name;
            s.Fn.Size = font.Size;
            s.Fn.Color = font.Color;
            s.Fn.ColFlg = font.ColFlg;
        }
        if (c.Fe)
            fontOn = false;
        out.Str.push_back(std::move(s));
    }
    out.Cnt = qint32(out.Str.size());
    return out;
}

// Brace markup is read character by character: a style, colour, font name or size applies only
// where that character's own begin or end flag is set, and nothing carries over to the next
// character.
TSubStrS resolveBraces(const TSubStrT& parsed) {
    TSubStrS out;
    out.Str.reserve(parsed.Str.size());
    for (const TSubCharT& c : parsed.Str) {
        TSubCharS s;
        s.Ch = c.Ch;
        s.Le = c.Le;
        if (c.Bb || c.Be)
            s.Fn.Style |= StyleBold;
        if (c.Ib || c.Ie)
            s.Fn.Style |= StyleItalic;
        if (c.Ub || c.Ue)
            s.Fn.Style |= StyleUnderline;
        if (c.Sb || c.Se)
            s.Fn.Style |= StyleStrikeOut;
        if (c.Cb || c.Ce) {
            s.Fn.ColFlg = true;
            s.Fn.Color = c.FColor;
        }
        if (c.Fb || c.Fe)
            s.Fn.Name = c.FName;
        if (c.Zb || c.Ze)
            s.Fn.Size = c.FSize;
        out.Str.push_back(std::move(s));
    }
    out.Cnt = qint32(out.Str.size());
    return out;
}

} // namespace

// With a limit of 10, lines of 6 and 7 reach 13 at the second, which is cut to 7 - 3 = 4
// characters; later lines are dropped, and line breaks are not counted.
QStringList BoundedCaption(const QStringList& caption) {
    qsizetype total = 0;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        total += caption[i].size();
        if (total > MaxCaptionInput) {
            QStringList cut = caption.mid(0, i + 1);
            cut.last().truncate(caption[i].size() - (total - MaxCaptionInput));
            return cut;
        }
    }
    return caption;
}

// Ends at MaxShownCharacters or at the MaxShownLines-th line end, whichever comes first; Cnt
// changes only when something is cut.
void LimitShown(TSubStrT& parsed) {
    qsizetype lines = 0;
    qsizetype keep = qMin<qsizetype>(qsizetype(parsed.Str.size()), MaxShownCharacters);
    for (qsizetype i = 0; i < keep; ++i)
        if (parsed.Str[i].Le && ++lines == MaxShownLines) {
            keep = i + 1;
            break;
        }
    if (keep == qsizetype(parsed.Str.size()))
        return;
    parsed.Str.resize(keep);
    if (!parsed.Str.empty())
        parsed.Str.back().Le = true;
    parsed.Cnt = qint32(parsed.Str.size());
}

TSubStrT ParseMarkup(const QStringList& caption, quint8 FType) {
    TSubStrT parsed;
    switch (FType) {
    case MarkupTags: parsed = ParseTagMarkup(BoundedCaption(caption)); break;
    case MarkupBraces:
    // Brace dialects read only the first caption line.
    case MarkupBracesAlt: parsed = ParseBraceMarkup(BoundedCaption(caption.mid(0, 1))); break;
    // An unknown dialect gives an empty parse, without bounding or limiting.
    default: return {};
    }
    LimitShown(parsed);
    return parsed;
}

// FType must be the dialect the parse came from, because the two resolvers read the flags
// differently.
TSubStrS ResolveStyles(const TSubStrT& parsed, quint8 FType) {
    switch (FType) {
    case MarkupTags: return resolveTags(parsed);
    case MarkupBraces:
    case MarkupBracesAlt: return resolveBraces(parsed);
    default: return {};
    }
}
