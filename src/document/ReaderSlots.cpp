#include "ReaderSlots.h"

#include "CodePages.h"
#include "MarkupStrip.h"

#include <algorithm>

QString ConvertReadText(const QString &text, bool unicode, int codePage)
{
    return unicode ? text : ConvertForCodePage(text, codePage);
}

void ReconvertSubtitles(TSubtitleDocument &doc, int count, int codePage)
{
    const int n = std::min<qsizetype>(std::max(count, 0), qsizetype(doc.Subt1.size()));
    for (int i = 0; i < n; ++i) {
        TSub &sub = doc.Subt1[i];
        if (sub.UFlag)
            continue;
        QStringList converted;
        converted.reserve(sub.TextOrig.size());
        for (const QString &line : sub.TextOrig)
            converted.append(ConvertForCodePage(line, codePage));
        sub.TextSub = converted;
        if (size_t(i) < doc.Prew1.size())
            doc.Prew1[i].txt = ConvertForCodePage(doc.Prew1[i].txtOrig, codePage);
    }
}

const QStringList &SpaceText()
{
    static const QStringList space{QStringLiteral(" ")};
    return space;
}

StreamContext::StreamContext(const TSubtitleDocument &doc, bool unicode, int codePage)
    : c0(doc.Cnt1), unicode(unicode), codePage(codePage)
{
    if (c0 > 0 && size_t(c0) <= doc.Subt1.size()) {
        offset = doc.Subt1[c0 - 1].Hide;
        streamNo = doc.Subt1[c0 - 1].StreamNo + 1;
    }
}

TSub StreamContext::NewSlot(quint8 mode) const
{
    TSub sub;
    sub.Mode = mode;
    sub.StreamFrom = c0;
    sub.UFlag = unicode;
    return sub;
}

void StreamContext::SetTimes(TSub &sub, TTime show, TTime hide) const
{
    sub.Show = show + offset;
    sub.Hide = hide + offset;
    sub.StreamNo = streamNo;
}

void StreamContext::AppendTextLine(TSub &sub, TPrew &prew, const QString &line) const
{
    const QString plain = StripMarkup(line, ModeSubRip);
    const QString converted = Convert(line);
    // Most lines carry no markup: their preview is the line itself, converted once.
    const QString plainConverted = plain.isSharedWith(line) ? converted : Convert(plain);
    if (prew.txt.isEmpty()) {
        prew.txtOrig = plain;
        prew.txt = plainConverted;
    } else {
        prew.txtOrig += QStringLiteral("\r\n") + plain;
        prew.txt += QStringLiteral("\r\n") + plainConverted;
    }
    sub.TextOrig.append(line);
    sub.TextSub.append(converted);
}

void StreamContext::SetText(TSub &sub, TPrew &prew, const QString &text) const
{
    const QString plain = StripMarkup(text, ModeMicroDvd);
    const QString converted = Convert(text);
    prew.txtOrig = plain;
    prew.txt = plain.isSharedWith(text) ? converted : Convert(plain);
    sub.TextOrig = QStringList{text};
    sub.TextSub = QStringList{converted};
}
