// Kind detection, loading files (encodings, line ends, refusals), clearing and reconversion.

#include "CodePages.h"
#include "ReaderSlots.h"
#include "SubtitleLoader.h"
#include "TextDecoding.h"

#include <QtTest>

#include <malloc.h>

namespace {

// Builds a fixture path by putting name after the QC_FIXTURES_DIR directory. That macro must be a
// string literal, because it is joined to "/" at compile time.
QString fixture(const QString &name) { return QStringLiteral(QC_FIXTURES_DIR "/") + name; }

// Returns the preview of subtitle i with each CRLF turned into "/", so a preview of several lines
// can be compared with a one-line expected string. i must be a valid index into Prew1.
QString preview(const TSubtitleDocument &doc, int i)
{
    return QString(doc.Prew1[i].txt).replace(QStringLiteral("\r\n"), QStringLiteral("/"));
}

// If a check here fails, it returns from this helper only, but Qt Test still marks the calling
// test as failed. The size comparison catches a short write.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestLoader : public QObject {
    Q_OBJECT
private slots:
    void detectKind_data();
    void detectKind();
    void load_data();
    void load();
    void refusals();
    void clearAndTotalLength();
    void reconvertAfterLoad();
    void unicodeTextIsNeverConverted();
    void boundedSubtitles_data();
    void boundedSubtitles();
    void documentStaysNearTheFileSize_data();
    void documentStaysNearTheFileSize();

private:
    // One temporary directory is shared by every slot of this object. detectKind_data and refusals
    // create files and folders in it, and Qt removes it when the object is destroyed.
    QTemporaryDir tmp;
};

void TestLoader::detectKind_data()
{
    QVERIFY(tmp.isValid());
    // These two files have the same name apart from the case of the extension. The text one must
    // read as kind 2 and the one starting with the pack header as kind 0, so a .sub name is
    // decided by its content while other names are decided by extension alone.
    writeFile(tmp.filePath("movie.Sub"), "{1}{2}x");
    writeFile(tmp.filePath("movie.sub"), QByteArray("\x00\x00\x01\xBA rest", 9));
    // A directory named like a subtitle file, so the path "dir.srt/movie" has its only dot in the
    // folder part.
    QVERIFY(QDir(tmp.path()).mkpath("dir.srt"));

    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    // Expected kinds are 1 for .srt names, 2 for .txt names and for .sub files without the pack
    // header, and 0 otherwise. The extension matches without regard to ASCII case, and only the
    // part after the file name's last dot counts.
    QTest::newRow("upper-case srt") << "/x/movie.SRT" << 1;
    QTest::newRow("srt") << "movie.srt" << 1;
    QTest::newRow("txt") << "/x/movie.TxT" << 2;
    QTest::newRow("sub with text") << tmp.filePath("movie.Sub") << 2;
    QTest::newRow("sub with pack header") << tmp.filePath("movie.sub") << 0;
    QTest::newRow("pack header fixture") << fixture("mpeg-pack.sub") << 0;
    // A .sub file that is missing, or too short to hold the header, falls back to text, kind 2.
    QTest::newRow("sub shorter than four bytes") << fixture("short.sub") << 2;
    QTest::newRow("missing sub") << tmp.filePath("missing.sub") << 2;
    QTest::newRow("idx") << "movie.idx" << 0;
    QTest::newRow("no extension") << "/x/movie" << 0;
    QTest::newRow("dot in the folder only") << tmp.filePath("dir.srt/movie") << 0;
    QTest::newRow("only an extension") << "/x/.srt" << 1;
    QTest::newRow("last extension counts") << "movie.srt.bak" << 0;
    // Unicode case folding turns U+017F into "s", so expecting 0 shows the extension is compared
    // by ASCII case rules only.
    QTest::newRow("no Unicode case folding") << QString::fromUtf8("movie.\u017Frt") << 0;
}

void TestLoader::detectKind()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    QCOMPARE(int(DetectSubtitleKind(file)), kind);
}

void TestLoader::load_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("charset");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<QString>("firstPreview");
    const QString ru = u"Привет, <i>мир</i>!"_qs;
    const QString ruPreview = u"Привет, мир!"_qs;
    // charset is the font charset handed to LoadSubtitleFile. 204 yields Cyrillic, while 0 and 255
    // leave each byte as its Latin-1 character. firstText joins a subtitle's lines with "|", and
    // the SubRip preview drops the tags.
    QTest::newRow("cp1251 with a Russian font") << "cp1251.srt" << 204 << true << 2 << false << ru << ruPreview;
    QTest::newRow("cp1251 with the ANSI font") << "cp1251.srt" << 0 << true << 2 << false
                                               << QString::fromLatin1("\xCF\xF0\xE8\xE2\xE5\xF2, <i>\xEC\xE8\xF0</i>!")
                                               << QString::fromLatin1("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!");
    QTest::newRow("cp1251 with the OEM set") << "cp1251.srt" << 255 << true << 2 << false
                                             << QString::fromLatin1("\xCF\xF0\xE8\xE2\xE5\xF2, <i>\xEC\xE8\xF0</i>!")
                                             << QString::fromLatin1("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!");
    QTest::newRow("cp932 with a Shift-JIS font") << "cp932.srt" << 128 << true << 1 << false
                                                 << u"こんにちは、世界"_qs << u"こんにちは、世界"_qs;
    // Both UTF-16 byte orders are recognised with or without a byte order mark, as is UTF-8, and
    // each is reported as Unicode with charset 0.
    for (const char *name : {"utf16le-bom.srt", "utf16be-bom.srt", "utf16le-nobom.srt", "utf16be-nobom.srt",
                             "utf8-bom.srt", "utf8-nobom.srt"})
        QTest::newRow(name) << name << 0 << true << 2 << true << ru << ruPreview;
    // CR-only, LF-only and CRLF files must split into the same two lines.
    for (const char *name : {"cr-only.srt", "lf-only.srt", "crlf.srt"})
        QTest::newRow(name) << name << 0 << true << 2 << false << u"Café|line two"_qs << u"Café/line two"_qs;
    // The MicroDVD preview keeps the angle-bracket tags that the SubRip preview removes.
    QTest::newRow("MicroDVD") << "microdvd.sub" << 0 << true << 2 << false << "Hello|<i>there</i>"
                              << "Hello/<i>there</i>";
    QTest::newRow("MicroDVD cp1251") << "microdvd-cp1251.txt" << 204 << true << 1 << false << u"Привет|мир"_qs
                                     << u"Привет/мир"_qs;
    // A file with no subtitle in it makes the load fail and leaves the count at 0.
    QTest::newRow("empty file") << "empty.srt" << 0 << false << 0 << false << "" << "";
    QTest::newRow("blank lines only") << "blank-lines.srt" << 0 << false << 0 << false << "" << "";
    QTest::newRow("MPEG sub") << "mpeg-pack.sub" << 0 << false << 0 << false << "" << "";
}

void TestLoader::load()
{
    QFETCH(QString, file);
    QFETCH(int, charset);
    QFETCH(bool, ok);
    QFETCH(int, count);
    QFETCH(bool, unicode);
    QFETCH(QString, firstText);
    QFETCH(QString, firstPreview);
    const QString path = fixture(file);
    TSubtitleDocument doc;
    LoadReport report;
    // The kind comes from DetectSubtitleKind, so a wrong detection shows up here as a failed or
    // different load.
    QCOMPARE(LoadSubtitleFile(doc, DetectSubtitleKind(path), path, charset, &report), ok);
    QCOMPARE(int(doc.Cnt1), count);
    // Cnt1 and the size of Subt1 must stay in step.
    QCOMPARE(doc.Subt1.size(), size_t(count));
    if (ok) {
        QCOMPARE(report.unicode, unicode);
        // IsUnicodeFile must agree with what the loader reported for the same file.
        QCOMPARE(IsUnicodeFile(path), unicode);
        QCOMPARE(doc.Subt1[0].TextSub.join(u'|'), firstText);
        QCOMPARE(preview(doc, 0), firstPreview);
        // Every subtitle of a first load carries the file's Unicode flag, stream number 1 and a
        // StreamFrom of 0.
        for (const TSub &sub : doc.Subt1) {
            QCOMPARE(sub.UFlag, unicode);
            QCOMPARE(sub.StreamNo, 1);
            QCOMPARE(sub.StreamFrom, 0);
        }
    }
}

void TestLoader::refusals()
{
    QVERIFY(tmp.isValid());
    TSubtitleDocument doc;
    LoadReport report;
    // The refusals in order: a missing file, kind 0, an unknown kind 7, and a directory with an
    // .srt name.
    QVERIFY(!LoadSubtitleFile(doc, KindSubRip, tmp.filePath("missing.srt"), 0, &report));
    QVERIFY(!LoadSubtitleFile(doc, KindUnsupported, fixture("crlf.srt"), 0, &report));
    QVERIFY(!LoadSubtitleFile(doc, 7, fixture("crlf.srt"), 0, &report));
    QVERIFY(QDir(tmp.path()).mkpath("folder.srt"));
    QVERIFY(!LoadSubtitleFile(doc, KindSubRip, tmp.filePath("folder.srt"), 0, &report));
    // report is reused across these calls, so only the last refusal is checked for an error
    // message.
    QVERIFY(!report.error.isEmpty());

    // A file far larger than any subtitle file is refused before it is read.
    report = LoadReport();
    QFile big(tmp.filePath("big.srt"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // resize makes a file one byte over MaxSubtitleFileBytes without writing any contents.
    QVERIFY(big.resize(MaxSubtitleFileBytes + 1));
    big.close();
    QVERIFY(!LoadSubtitleFile(doc, KindSubRip, big.fileName(), 0, &report));
    QVERIFY(!report.error.isEmpty());
    // A refused load leaves the document empty.
    QCOMPARE(int(doc.Cnt1), 0);
    QVERIFY(doc.Subt1.empty());
}

void TestLoader::clearAndTotalLength()
{
    TSubtitleDocument doc;
    doc.Clear(); // clearing an empty document is harmless
    QCOMPARE(doc.TotalLength(), 0.0);
    QVERIFY(LoadSubtitleFile(doc, KindSubRip, fixture("cp1251.srt"), 204));
    // StrListFile1 is set by hand so that Clear can be seen emptying it.
    doc.StrListFile1 = fixture("cp1251.srt");
    // TotalLength is a fraction of a day; multiplied by MsPerDay it gives 3000 ms for this
    // fixture.
    QCOMPARE(doc.TotalLength() * MsPerDay, 3000.0);
    doc.Clear();
    QCOMPARE(int(doc.Cnt1), 0);
    QVERIFY(doc.Subt1.empty());
    QVERIFY(doc.Prew1.empty());
    QVERIFY(doc.StrListFile1.isEmpty());
    // After clearing, a load starts a fresh first stream.
    QVERIFY(LoadSubtitleFile(doc, KindMicroDvd, fixture("microdvd.sub"), 0));
    QCOMPARE(doc.Subt1[0].StreamNo, 1);
    // MicroDVD subtitles get mode 2, the same mode shown as "m2" in the MicroDVD tests.
    QCOMPARE(doc.Subt1[0].Mode, quint8(2));
}

void TestLoader::reconvertAfterLoad()
{
    TSubtitleDocument ansi, russian;
    QVERIFY(LoadSubtitleFile(ansi, KindSubRip, fixture("cp1251.srt"), 0));
    QVERIFY(LoadSubtitleFile(russian, KindSubRip, fixture("cp1251.srt"), 204));
    // Reconverting the charset-0 load to the code page of charset 204 must give the same texts and
    // previews as loading with 204 directly. TextOrig must match in both documents as well.
    ReconvertSubtitles(ansi, ansi.Cnt1, CharsetToCodePage(204));
    for (int i = 0; i < ansi.Cnt1; ++i) {
        QCOMPARE(ansi.Subt1[i].TextSub, russian.Subt1[i].TextSub);
        QCOMPARE(ansi.Prew1[i].txt, russian.Prew1[i].txt);
        QCOMPARE(ansi.Subt1[i].TextOrig, russian.Subt1[i].TextOrig);
    }
}

void TestLoader::unicodeTextIsNeverConverted()
{
    TSubtitleDocument doc;
    QVERIFY(LoadSubtitleFile(doc, KindSubRip, fixture("utf16le-bom.srt"), 204));
    const std::vector<TSub> before = doc.Subt1;
    // ReconvertSubtitles leaves subtitles flagged as Unicode as they were loaded. TextSub still
    // equals TextOrig, and each preview still equals its original.
    ReconvertSubtitles(doc, doc.Cnt1, 1252);
    for (int i = 0; i < doc.Cnt1; ++i) {
        QVERIFY(doc.Subt1[i].UFlag);
        QCOMPARE(doc.Subt1[i].TextSub, doc.Subt1[i].TextOrig);
        QCOMPARE(doc.Subt1[i].TextSub, before[i].TextSub);
        QCOMPARE(doc.Prew1[i].txt, doc.Prew1[i].txtOrig);
    }
}

void TestLoader::boundedSubtitles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint8>("kind");
    QTest::addColumn<int>("lines");  // of the first subtitle
    QTest::addColumn<int>("length"); // of its first line
    // One subtitle of 200,000 lines of "1" (LF only), as a damaged file may hold.
    QTest::newRow("200,000 lines") << QByteArray("1\n").repeated(200000) << quint8(KindSubRip) << 100 << 1;
    QTest::newRow("one line of 100,000 characters") << "{1}{2}" + QByteArray(100000, 'x') << quint8(KindMicroDvd)
                                                    << 1 << 8192;
    QTest::newRow("SubRip line of 100,000 characters") << "1\n00:00:01,000 --> 00:00:02,000\n" + QByteArray(100000, 'y')
                                                       << quint8(KindSubRip) << 1 << 8192;
    QTest::newRow("ordinary subtitle") << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\nWorld\r\n")
                                       << quint8(KindSubRip) << 2 << 5;
}

void TestLoader::boundedSubtitles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint8, kind);
    QFETCH(int, lines);
    QFETCH(int, length);
    TSubtitleDocument doc;
    // LoadSubtitleBytes reads from memory, with the kind given and no file involved.
    QVERIFY(LoadSubtitleBytes(doc, kind, bytes, 0));
    QCOMPARE(doc.Subt1[0].TextOrig.size(), lines);
    QCOMPARE(doc.Subt1[0].TextSub.size(), lines);
    QCOMPARE(doc.Subt1[0].TextOrig.first().size(), length);
    // Preview lines are joined with CRLF, so the original preview holds one "\n" fewer than it has
    // lines.
    QCOMPARE(doc.Prew1[0].txtOrig.count(u'\n'), lines - 1);
}

void TestLoader::documentStaysNearTheFileSize_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("charset");
    // The rows vary the line length and whether charset 204 makes a converted copy of each line.
    QTest::newRow("one letter") << QByteArray("x") << 0;
    // Cyrillic for a Russian font: every line has a converted twin of its own.
    QTest::newRow("one letter converted") << QByteArray("\xE9") << 204;
    QTest::newRow("four letters converted") << QByteArray("\xE9\xEA\xEB\xEC") << 204;
    QTest::newRow("four letters") << QByteArray("\xE9\xEA\xEB\xEC") << 0;
}

void TestLoader::documentStaysNearTheFileSize()
{
    // 5,000 subtitles of 100 short lines: each line costs the file a few bytes, and a string in
    // the document dozens.
    QFETCH(QByteArray, line);
    QFETCH(int, charset);
    QByteArray bytes;
    // Each subtitle is its number, an empty line, 100 copies of the line and another empty line.
    // With "x" that is about 207 bytes per subtitle, or roughly 1 MB for 5,000, so the heap may
    // grow by about 10 MB.
    for (int n = 1; n <= 5000; ++n)
        bytes += QByteArray::number(n) + "\n\n" + (line + '\n').repeated(100) + "\n";
    // glibc's mallinfo2 reports the heap bytes in use, so the difference measured around the load
    // is what the document holds.
    const size_t before = mallinfo2().uordblks;
    TSubtitleDocument doc;
    QVERIFY(LoadSubtitleBytes(doc, KindSubRip, bytes, charset));
    // All 5,000 subtitles must be made, even though the memory budget may cut lines from them.
    QCOMPARE(doc.Cnt1, quint16(5000));
    const size_t used = mallinfo2().uordblks - before;
    QVERIFY2(used <= 10 * size_t(bytes.size()),
             qPrintable(QStringLiteral("%1 bytes for a file of %2").arg(used).arg(bytes.size())));
    // The budget cuts from the end: the first subtitles keep all their lines, every one a text.
    QCOMPARE(doc.Subt1[0].TextOrig.size(), 100);
    for (const TSub &sub : doc.Subt1)
        QVERIFY(!sub.TextOrig.isEmpty());
}

QTEST_GUILESS_MAIN(TestLoader)
#include "tst_loader.moc"
