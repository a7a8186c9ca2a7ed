// Loading a large SubRip file (65535 lines) and a MicroDVD file (20000 lines) in code page 1251
// with a Russian font, next to a baseline that only reads the same bytes, decodes them and walks
// their lines (and frees them, as the load does). The full load should cost at most about three
// times the baseline.
//
// Then the worst files the size limit lets in: one subtitle of 16.8 million "1" lines (32 MiB,
// LF only), 65535 subtitles of 100 one-letter lines, one MicroDVD line of 32 MiB, an ordinary
// LF-only SubRip file of 32 MiB, 32 MiB of blank lines, and 65535 subtitles of 100 lines of four
// Cyrillic letters (32 MiB), each of which the Russian font's code page turns into a second string. Each should load in a few seconds and
// within about ten times its size. peak_MiB is the process's peak resident memory: run one of
// them alone (--benchmark_filter=BM_Worst/ones) to read it for that file.

#include "SubtitleLoader.h"
#include "TextDecoding.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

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

constexpr qsizetype MiB = 1024 * 1024;

QByteArray ordinaryLfFile(qsizetype size)
{
    QByteArray out;
    out.reserve(size);
    for (int block = 1;; ++block) {
        const int start = block * 2000 % 86000000;
        const QByteArray next = QByteArray::number(block) + "\n" + timeText(start) + " --> " + timeText(start + 1500)
            + "\nHello there, this is line one\nand a second line\n\n";
        if (out.size() + next.size() > size)
            return out;
        out += next;
    }
}

QByteArray tinyLinesFile(const QByteArray &line)
{
    QByteArray out;
    for (int n = 1; n <= 65535; ++n)
        out += QByteArray::number(n) + "\n\n" + (line + '\n').repeated(100) + "\n";
    return out;
}

// The worst files, each written on first use into a folder of its own, so that a run of one of
// them holds no other in memory.
QString worstFile(const char *name)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (QFileInfo::exists(path))
        return path;
    const QByteArray which(name);
    if (which == "ones.srt")
        Files::write(path, QByteArray("1\n").repeated(16 * MiB));
    else if (which == "tiny-lines.srt")
        Files::write(path, tinyLinesFile("x"));
    else if (which == "converted-lines.srt")
        Files::write(path, tinyLinesFile("\xE9\xEA\xEB\xEC"));
    else if (which == "long-line.sub")
        Files::write(path, "{1}{2}" + QByteArray(32 * MiB - 6, 'x'));
    else if (which == "ordinary-lf.srt")
        Files::write(path, ordinaryLfFile(32 * MiB));
    else
        Files::write(path, QByteArray(32 * MiB, '\n'));
    return path;
}

void worst(benchmark::State &state, const char *name)
{
    const QString path = worstFile(name);
    const quint8 kind = DetectSubtitleKind(path);
    for (auto _ : state) {
        auto doc = std::make_unique<TSubtitleDocument>();
        LoadSubtitleFile(*doc, kind, path, 204);
        benchmark::DoNotOptimize(doc->Cnt1);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_MiB"] = double(QFileInfo(path).size()) / MiB;
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024;
}

void baseline(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        QByteArray bytes;
        if (!ReadSubtitleFileBytes(path, bytes))
            state.SkipWithError("cannot read the file");
        const DecodedText text = DecodeSubtitleText(std::move(bytes));
        // 8-bit text is decoded line by line as the readers walk it: so does the baseline.
        qsizetype characters = 0;
        for (TextLines::Cursor line(text.lines); !line.atEnd(); line.next())
            characters += line.line().size();
        benchmark::DoNotOptimize(characters);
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
BENCHMARK_CAPTURE(worst, ones, "ones.srt")->Name("BM_Worst/ones")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(worst, tiny_lines, "tiny-lines.srt")->Name("BM_Worst/tiny_lines")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(worst, long_line, "long-line.sub")->Name("BM_Worst/long_line")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(worst, ordinary_lf, "ordinary-lf.srt")->Name("BM_Worst/ordinary_lf")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(worst, blank, "blank.srt")->Name("BM_Worst/blank")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(worst, converted_lines, "converted-lines.srt")->Name("BM_Worst/converted_lines")->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
