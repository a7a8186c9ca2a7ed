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
        // Lines that all convert to themselves share TextOrig's list.
        QStringList converted;
        bool changed = false;
        converted.reserve(sub.TextOrig.size());
        for (const QString &line : sub.TextOrig) {
            converted.append(ConvertForCodePage(line, codePage));
            changed |= !converted.back().isSharedWith(line);
        }
        sub.TextSub = changed ? converted : sub.TextOrig;
        if (size_t(i) < doc.Prew1.size())
            doc.Prew1[i].txt = ConvertForCodePage(doc.Prew1[i].txtOrig, codePage);
    }
}

namespace {

// Drops spare capacity, but never copies what is shared: squeezing a shared string or list
// would make it a copy of its own.
template <typename T>
void squeezeOwn(T &value)
{
    if (value.isDetached() && value.size() < value.capacity())
        value.squeeze();
}

} // namespace

void Compact(TSub &sub, TPrew &prew)
{
    squeezeOwn(sub.TextOrig);
    // An empty TextSub with lines read means every line converted to itself: one list serves.
    if (sub.TextSub.isEmpty())
        sub.TextSub = sub.TextOrig;
    else
        squeezeOwn(sub.TextSub);
    squeezeOwn(prew.txtOrig);
    if (prew.txt == prew.txtOrig)
        prew.txt = prew.txtOrig;
    else
        squeezeOwn(prew.txt);
}

const QStringList &SpaceText()
{
    static const QStringList space{QStringLiteral(" ")};
    return space;
}

qint64 TextBudgetFor(qsizetype characters)
{
    // Eight bytes a character of the file: a real file's subtitles take less than that (the
    // number and timing lines are not kept) unless they average more than about five lines; a
    // floor keeps small files clear of the bound.
    return 8 * qint64(characters) + 1024 * 1024;
}

StreamContext::StreamContext(const TSubtitleDocument &doc, bool unicode, int codePage, qint64 textBudget)
    : c0(doc.Cnt1), unicode(unicode), codePage(codePage), textBudget(textBudget)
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

namespace {

// Heap bytes of a string of so many characters: header, characters and terminating null, in
// malloc's 16-byte steps with its own 8-byte header.
qint64 stringBytes(qsizetype length)
{
    return std::max<qint64>(32, (16 + 2 * qint64(length) + 2 + 8 + 15) & ~qint64(15));
}

} // namespace

QString StreamContext::Share(QStringView text) const
{
    if (text.size() != 1)
        return text.toString();
    QString &single = singles[text[0].unicode() & 0xFF];
    if (single.size() != 1 || single.at(0) != text[0])
        single = text.toString();
    return single;
}

bool StreamContext::Keep(QStringView view, QString &line, QString &converted) const
{
    view = view.first(std::min(view.size(), MaxSubtitleLineLength));
    // A kept line costs two list entries and a string header, about 90 bytes, and six bytes a
    // character: as read, and twice in the preview. A line that the conversion changes has a
    // twin in each: two list entries, two strings and two previews, each with its line break.
    const qint64 length = view.size();
    const qint64 cost = 88 + 6 * length;
    if (view.isEmpty() || cost > textBudget)
        return false;
    line = Share(view);
    converted = Convert(line);
    const bool same = converted.isSharedWith(line);
    const qint64 total = same ? cost : std::max(cost, 48 + 2 * stringBytes(length) + 4 * (length + 2));
    if (total > textBudget)
        return false;
    textBudget -= total;
    if (!same)
        converted = Share(converted);
    return true;
}

void StreamContext::AppendTextLine(TSub &sub, TPrew &prew, QStringView view) const
{
    if (sub.TextOrig.size() >= MaxSubtitleLines)
        return;
    QString line, converted;
    if (!Keep(view, line, converted))
        return;
    const QString plain = StripMarkup(line, ModeSubRip);
    // Most lines carry no markup: their preview is the line itself, converted once.
    const QString plainConverted = plain.isSharedWith(line) ? converted : Convert(plain);
    if (prew.txt.isEmpty()) {
        prew.txtOrig = plain;
        prew.txt = plainConverted;
    } else {
        prew.txtOrig += QStringLiteral("\r\n") + plain;
        prew.txt += QStringLiteral("\r\n") + plainConverted;
    }
    // TextSub stays empty as long as every line converts to itself; Compact then shares
    // TextOrig. The first line that changes gives it a list of its own.
    if (!sub.TextSub.isEmpty()) {
        sub.TextSub.append(converted);
    } else if (!converted.isSharedWith(line)) {
        sub.TextSub = sub.TextOrig;
        sub.TextSub.append(converted);
    }
    sub.TextOrig.append(line);
}

void StreamContext::SetText(TSub &sub, TPrew &prew, QStringView view) const
{
    QString text, converted;
    if (!Keep(view, text, converted))
        return;
    const QString plain = StripMarkup(text, ModeMicroDvd);
    prew.txtOrig = plain;
    prew.txt = plain.isSharedWith(text) ? converted : Convert(plain);
    sub.TextOrig = QStringList{text};
    sub.TextSub = converted.isSharedWith(text) ? sub.TextOrig : QStringList{converted};
}
