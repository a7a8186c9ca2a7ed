#include "SubRipReader.h"

#include "ReaderText.h"

#include <vector>

namespace {

// The slots of the stream while it is read. Block numbers may jump far ahead and back again, so
// the slots no block has filled are held as runs of fillers and only made into slots at the end;
// each run or slot is pushed and popped at most once, which keeps any file linear.
class SlotRuns {
public:
    struct Run {
        qint32 begin = 0;
        qint32 end = 0;
        bool filler = true;
        TTime time = 0; // Show and Hide of every filler of the run
        TSub sub;       // the slot, when not a filler
        TPrew prew;
    };

    qint32 Length() const { return length; }

    // Growing adds fillers at time 0; shrinking discards the slots above.
    void SetLength(qint32 newLength)
    {
        if (newLength < length) {
            while (!runs.empty() && runs.back().begin >= newLength)
                runs.pop_back();
            if (!runs.empty() && runs.back().end > newLength)
                runs.back().end = newLength;
        } else if (newLength > length) {
            AppendFillers(newLength - length, 0);
            return;
        }
        length = newLength;
    }

    // Replaces the last slot by a fresh one.
    Run &ResetLast(TSub sub)
    {
        Run &back = runs.back();
        if (back.filler && back.end - back.begin > 1)
            --back.end;
        else
            runs.pop_back();
        Run run;
        run.begin = length - 1;
        run.end = length;
        run.filler = false;
        run.sub = std::move(sub);
        runs.push_back(std::move(run));
        return runs.back();
    }

    void AppendFillers(qint32 count, TTime time)
    {
        Run run;
        run.begin = length;
        run.end = length + count;
        run.time = time;
        runs.push_back(std::move(run));
        length += count;
    }

    // Moves the slots into the document from index c0 on.
    void MoveInto(TSubtitleDocument &doc, int c0)
    {
        doc.Subt1.resize(size_t(c0 + length));
        doc.Prew1.resize(size_t(c0 + length));
        for (Run &run : runs) {
            if (!run.filler) {
                doc.Subt1[c0 + run.begin] = std::move(run.sub);
                doc.Prew1[c0 + run.begin] = std::move(run.prew);
                continue;
            }
            for (qint32 i = run.begin; i < run.end; ++i) {
                TSub filler;
                filler.Show = filler.Hide = run.time;
                filler.TextSub = filler.TextOrig = SpaceText();
                doc.Subt1[c0 + i] = std::move(filler);
                doc.Prew1[c0 + i] = TPrew();
            }
        }
        runs.clear();
    }

private:
    std::vector<Run> runs; // contiguous, covering [0, length)
    qint32 length = 0;
};

QStringView midView(QStringView s, qsizetype from, qsizetype count)
{
    if (from >= s.size() || count <= 0)
        return {};
    return s.sliced(from, std::min(count, s.size() - from));
}

std::optional<qint32> fieldValue(QStringView s, qsizetype from, qsizetype count)
{
    return ParseWholeNumber(midView(s, from, count));
}

// Final pass: from the second slot of the stream on, no overlap, no empty duration, no empty text.
// Fillers take the stream's number, also those before the stream's first block.
void correctStream(TSubtitleDocument &doc, int c0, int count, qint32 streamNo)
{
    for (int u = c0 + 1; u < c0 + count; ++u) {
        TSub &sub = doc.Subt1[u];
        const TSub &prev = doc.Subt1[u - 1];
        if (sub.Show < prev.Hide)
            sub.Show = prev.Hide;
        if (sub.Hide <= sub.Show)
            sub.Hide = sub.Show + OneSecond;
        if (sub.TextOrig.isEmpty())
            sub.TextOrig = sub.TextSub = SpaceText();
        if (sub.StreamNo == 0)
            sub.StreamNo = streamNo;
    }
    if (count == 0)
        return;
    // The first slot keeps its times, but it too needs a text for playback to move past it.
    TSub &first = doc.Subt1[c0];
    if (first.TextOrig.isEmpty())
        first.TextOrig = first.TextSub = SpaceText();
    if (first.StreamNo == 0)
        first.StreamNo = streamNo;
}

} // namespace

TTime ParseSrtTime(QStringView text)
{
    const QStringView s = TrimControls(text);
    const auto h = fieldValue(s, 0, 2);
    const auto m = fieldValue(s, 3, 2);
    const auto sec = fieldValue(s, 6, 2);
    const auto ms = fieldValue(s, 9, 3);
    if (!h || !m || !sec || !ms)
        return 0;
    return EncodeTime(*h, *m, *sec, *ms).value_or(0);
}

void ReadSubRip(TSubtitleDocument &doc, TextLines lines, const StreamContext &ctx)
{
    const int c0 = ctx.C0();
    SlotRuns stream;
    qint32 last = 0;
    for (TextLines::Cursor line(lines); !line.atEnd();) {
        const auto number = ParseWholeNumber(TrimControls(line.line()));
        line.next();
        if (!number || *number <= 0 || *number > ctx.Room())
            continue;
        qint32 n = *number;
        last = n;
        stream.SetLength(n);
        SlotRuns::Run &block = stream.ResetLast(ctx.NewSlot(ModeSubRip));

        // The line after the number is its timing, whatever it holds.
        TTime show = 0, hide = 0;
        if (!line.atEnd()) {
            const QStringView timing = line.line();
            const qsizetype arrow = timing.indexOf(u"-->");
            if (arrow >= 0) {
                show = ParseSrtTime(timing.first(arrow));
                hide = ParseSrtTime(midView(timing, arrow + 3, 50));
            } else {
                hide = ParseSrtTime(midView(timing, 2, 50));
            }
            line.next();
        }
        ctx.SetTimes(block.sub, show, hide);

        // The text runs up to the line that ends the block, which is read again as a number.
        const QString nextNumber = QString::number(n + 1);
        qint32 skipped = 0; // numbers the block jumps over, made fillers once it is complete
        for (; !line.atEnd(); line.next()) {
            const QStringView text = TrimControls(line.line());
            if (text.isEmpty())
                break;
            if (text == nextNumber)
                break;
            if (IsDigitsOnly(text)) {
                const auto v = ParseWholeNumber(text);
                if (!v || *v > ctx.Room())
                    break; // a number the document cannot take ends the block, nothing more
                if (*v > n + 1) {
                    skipped = *v - 1 - n;
                    break;
                }
            }
            ctx.AppendTextLine(block.sub, block.prew, text);
        }
        Compact(block.sub, block.prew);
        if (skipped > 0)
            stream.AppendFillers(skipped, block.sub.Hide);
    }
    lines = TextLines();
    stream.SetLength(last);
    stream.MoveInto(doc, c0);
    correctStream(doc, c0, last, ctx.StreamNo());
    doc.Cnt1 = quint16(c0 + last);
}
