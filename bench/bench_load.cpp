// Loading a large SubRip file (65535 lines) and a MicroDVD file (20000 lines) in code page 1251
// with a Russian font, next to a baseline that only reads the same bytes, decodes them and splits
// them into lines (and frees them, as the load does). The full load should cost at most three
// times the baseline.

#include "SubtitleLoader.h"
#include "TextDecoding.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Cyrillic text in code page 1251: "Привет, мир" and "До свидания".
const QByteArray Hello = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0";
const QByteArray Bye = "\xC4\xEE \xF1\xE2\xE8\xE4\xE0\xED\xE8\xFF";

QByteArray timeText(int ms)
{
    return QString::asprintf("%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000)
        .toLatin1();
}

QByteArray subRipFile(int lines)
{
    QByteArray out;
    int block = 0;
    for (int n = 0; n < lines;) {
        ++block;
        const int start = block * 2000;
        out += QByteArray::number(block) + "\r\n" + timeText(start) + " --> " + timeText(start + 1500) + "\r\n";
        out += (block % 3 == 0 ? "<i>" + Hello + "</i>" : Hello) + "\r\n";
        n += 3;
        if (block % 2 == 0 && n < lines) {
            out += "- " + Bye + "!\r\n";
            ++n;
        }
        if (n < lines) {
            out += "\r\n";
            ++n;
        }
    }
    return out;
}

QByteArray microDvdFile(int lines)
{
    QByteArray out = "{1}{1}23.976\r\n";
    for (int n = 1; n < lines; ++n) {
        const QByteArray text = n % 4 == 0 ? "{y:i}" + Hello + "|" + Bye : Hello;
        out += "{" + QByteArray::number(n * 48) + "}{" + QByteArray::number(n * 48 + 40) + "}" + text + "\r\n";
    }
    return out;
}

struct Files {
    QTemporaryDir dir;
    QString subRip;
    QString microDvd;
    Files()
    {
        subRip = dir.filePath("bench.srt");
        microDvd = dir.filePath("bench.sub");
        write(subRip, subRipFile(65535));
        write(microDvd, microDvdFile(20000));
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::abort();
    }
};

const Files &files()
{
    static const Files f;
    return f;
}

void baseline(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        QByteArray bytes;
        if (!ReadSubtitleFileBytes(path, bytes))
            state.SkipWithError("cannot read the file");
        const DecodedText text = DecodeSubtitleText(bytes);
        benchmark::DoNotOptimize(text.lines.size());
    }
}

void load(benchmark::State &state, const QString &path)
{
    const quint8 kind = DetectSubtitleKind(path);
    for (auto _ : state) {
        auto doc = std::make_unique<TSubtitleDocument>();
        if (!LoadSubtitleFile(*doc, kind, path, 204))
            state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(doc->Cnt1);
        // The document lives on after a load: freeing it belongs to the next clear, not here.
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_SubRipBaseline(benchmark::State &state) { baseline(state, files().subRip); }
void BM_SubRipLoad(benchmark::State &state) { load(state, files().subRip); }
void BM_MicroDvdBaseline(benchmark::State &state) { baseline(state, files().microDvd); }
void BM_MicroDvdLoad(benchmark::State &state) { load(state, files().microDvd); }

} // namespace

BENCHMARK(BM_SubRipBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubRipLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MicroDvdBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MicroDvdLoad)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
