/*
 * Reads MicroDVD lines into the document's slots from C0 on. Each non-blank line either sets the
 * frame rate or becomes one slot: its two frame numbers pass through FramesToTime and the
 * context's SetTimes, and its text goes through SetText. Cnt1 is written once, after the last
 * line.
 */
#include "MicroDvdReader.h"

#include "ReaderText.h"

namespace {

constexpr qint64 DefaultRate = 25000;

// The rate of a "{1}{1}23.976" line: up to ten characters after the six of the prefix, the first
// point deleted, read as thousandths.
std::optional<qint64> rateOf(QStringView line)
{
    // The caller's prefix check ensures six characters. "{1}{1}23.976" leaves "23.976", then
    // "23976" thousandths.
    QString digits = line.sliced(6).first(std::min<qsizetype>(10, line.size() - 6)).toString();
    const qsizetype point = digits.indexOf(u'.');
    if (point >= 0)
        digits.remove(point, 1);
    const auto value = ParseWholeNumber(digits);
    if (!value)
        return std::nullopt;
    // A rate of zero or below is stored as 0, so the next subtitle line falls back to DefaultRate.
    return *value > 0 ? *value : 0;
}

} // namespace

TTime FramesToTime(qint64 rate, qint64 frame)
{
    if (rate <= 0 || frame < 0)
        return 0;
    // milliseconds = frame * 1000 / (rate / 1000), kept exact in integers
    const qint64 num = frame * 1000000;
    // For rate 24000 and frame 1: 1000000 / 24000 is 41, rest 16000, which is over half, so 42 ms.
    qint64 ms = num / rate;
    const qint64 rest = num % rate;
    if (2 * rest > rate || (2 * rest == rate && ms % 2 != 0))
        ++ms;
    if (ms >= 86400000)
        return 0;
    return double(ms) / MsPerDay;
}

void ReadMicroDvd(TSubtitleDocument &doc, const TextLines &lines, const StreamContext &ctx)
{
    const int c0 = ctx.C0();
    qint64 rate = 0;
    int count = 0;
    // At most one slot per line: growing the arrays once avoids moving every slot as they grow.
    const size_t most = size_t(c0) + size_t(std::min<qsizetype>(lines.size(), ctx.Room()));
    doc.Subt1.reserve(most);
    doc.Prew1.reserve(most);
    for (TextLines::Cursor line(lines); !line.atEnd(); line.next()) {
        QStringView s = TrimControls(line.line());
        if (s.isEmpty())
            continue;
        if (s.startsWith(u"{0}{0}") || s.startsWith(u"{1}{1}")) {
            if (const auto r = rateOf(s))
                rate = *r;
            continue;
        }
        // Once the document is full, subtitle lines are skipped, but rate lines are still read.
        if (count >= ctx.Room())
            continue;
        if (rate == 0)
            rate = DefaultRate;
        ++count;
        doc.Subt1.push_back(ctx.NewSlot(ModeMicroDvd));
        doc.Prew1.emplace_back();
        TSub &sub = doc.Subt1.back();
        TPrew &prew = doc.Prew1.back();

        const qsizetype close1 = s.indexOf(u'}');
        // For "{10}{20}text": close1 is 3 and start is 10. Skipping two characters leaves
        // "20}text", so close2 is 2, end is 20 and the text is "text".
        const auto start = close1 >= 1 ? ParseWholeNumber(s.sliced(1, close1 - 1)) : std::nullopt;
        if (close1 >= 0 && start) {
            s = s.sliced(std::min(close1 + 2, s.size()));
            const qsizetype close2 = s.indexOf(u'}');
            const auto end = close2 >= 0 ? ParseWholeNumber(s.first(close2)) : std::nullopt;
            if (end) {
                ctx.SetTimes(sub, FramesToTime(rate, *start), FramesToTime(rate, *end));
                const QStringView text = s.sliced(close2 + 1);
                if (!text.isEmpty())
                    ctx.SetText(sub, prew, text);
            }
        }
        // A line whose frames cannot be read still takes a slot, untimed and holding one space.
        if (sub.TextOrig.isEmpty())
            sub.TextOrig = sub.TextSub = SpaceText();
    }
    // count never exceeds Room, so the sum fits in 16 bits.
    doc.Cnt1 = quint16(c0 + count);
}
