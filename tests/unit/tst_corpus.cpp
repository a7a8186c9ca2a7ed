// Every real subtitle file of the shared corpus, read as the program reads it: no crash, no hang,
// a sound document, and the same text whatever encoding a file came in.

#include "SubtitleLoader.h"

#include <QtTest>

namespace {

// The shared corpus is read where it lies; QC_CORPUS_DIR in the environment names another place.
QString corpusDir() { return qEnvironmentVariable("QC_CORPUS_DIR", QStringLiteral(QC_CORPUS_DIR)); }

QStringList corpusFiles()
{
    QStringList files;
    QDirIterator it(corpusDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Whether a file holds subtitles this reader can find, judged without the loader: Qt's own
// decoding, then a number line followed by a timing line (SubRip) or a "{n}{m}" line (MicroDVD).
bool holdsSubtitles(const QString &path, quint8 kind)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    const auto encoding = QStringConverter::encodingForData(bytes);
    if (encoding == QStringConverter::Utf32LE || encoding == QStringConverter::Utf32BE)
        return false; // UTF-32 has no mark among those the program reads
    QStringDecoder decode(encoding.value_or(QStringConverter::Latin1));
    const QString text = decode(bytes);
    static const QRegularExpression subRip(QStringLiteral("(^|[\\r\\n])\\s*[1-9][0-9]*[ \\t]*(\\r\\n|\\r|\\n)[^\\r\\n]*-->"));
    static const QRegularExpression microDvd(QStringLiteral("(^|[\\r\\n])\\s*\\{[0-9]+\\}\\{[0-9]+\\}"));
    return (kind == KindSubRip ? subRip : microDvd).match(text).hasMatch();
}

} // namespace

class TestCorpus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFile_data();
    void everyFile();
    void sameTextInEveryEncoding_data();
    void sameTextInEveryEncoding();
    void strayBytes_data();
    void strayBytes();
};

void TestCorpus::initTestCase()
{
    if (!QDir(corpusDir()).exists())
        QSKIP("the shared subtitle corpus is not present");
}

void TestCorpus::everyFile_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : corpusFiles())
        QTest::newRow(qPrintable(QDir(corpusDir()).relativeFilePath(path))) << path;
}

void TestCorpus::everyFile()
{
    QFETCH(QString, path);
    const quint8 kind = DetectSubtitleKind(path);
    for (int charset : {0, 204, 128}) {
        TSubtitleDocument doc;
        LoadReport report;
        const bool ok = LoadSubtitleFile(doc, kind, path, charset, &report);
        QCOMPARE(ok, doc.Cnt1 > 0);
        QCOMPARE(doc.Subt1.size(), size_t(doc.Cnt1));
        QCOMPARE(doc.Prew1.size(), size_t(doc.Cnt1));
        if (kind != KindUnsupported)
            QCOMPARE(ok, holdsSubtitles(path, kind));
        for (int i = 0; i < doc.Cnt1; ++i) {
            const TSub &sub = doc.Subt1[i];
            QVERIFY(!sub.TextSub.isEmpty() && sub.TextSub.size() == sub.TextOrig.size());
            if (sub.Mode != ModeFiller)
                QCOMPARE(sub.UFlag, report.unicode);
            if (sub.UFlag)
                QCOMPARE(sub.TextSub, sub.TextOrig);
            QVERIFY(sub.Show >= 0 && sub.Hide >= 0);
            if (kind == KindSubRip && i > 0) {
                QVERIFY(sub.Show >= doc.Subt1[i - 1].Hide);
                QVERIFY(sub.Hide > sub.Show);
            }
        }
    }
}

void TestCorpus::sameTextInEveryEncoding_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("charset");
    QTest::addColumn<QString>("other");
    const QString ums = "UniversalMediaServer__UniversalMediaServer/";
    for (const char *other : {"russian-utf16-be.srt", "russian-utf16-le.srt", "russian-utf8-with-bom.srt"})
        QTest::newRow(other) << ums + "russian-cp1251.srt" << 204 << ums + other;
    QTest::newRow("windows-1252 and UTF-8") << "byroot__pysrt/windows-1252.srt" << 0 << "byroot__pysrt/utf-8.srt";
    for (const char *other : {"byroot__pysrt/bom-utf-16-le.srt", "byroot__pysrt/bom-utf-16-be.srt"})
        QTest::newRow(other) << "byroot__pysrt/bom-utf-8.srt" << 0 << other;
}

void TestCorpus::sameTextInEveryEncoding()
{
    QFETCH(QString, reference);
    QFETCH(int, charset);
    QFETCH(QString, other);
    TSubtitleDocument a, b;
    QVERIFY(LoadSubtitleFile(a, KindSubRip, corpusDir() + "/" + reference, charset));
    // The Unicode file must not be touched by a font character set of another script.
    QVERIFY(LoadSubtitleFile(b, KindSubRip, corpusDir() + "/" + other, 136));
    QCOMPARE(a.Cnt1, b.Cnt1);
    for (int i = 0; i < a.Cnt1; ++i) {
        QCOMPARE(a.Subt1[i].TextSub, b.Subt1[i].TextSub);
        QCOMPARE(a.Prew1[i].txt, b.Prew1[i].txt);
        QCOMPARE(a.Subt1[i].Show, b.Subt1[i].Show);
        QCOMPARE(a.Subt1[i].Hide, b.Subt1[i].Hide);
    }
}

void TestCorpus::strayBytes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("charset");
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<int>("replaced"); // U+FFFD in the whole document
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text"); // a piece of that slot's text
    // Persian UTF-8 with five damaged bytes among 17,000 good sequences: one line shows them.
    QTest::newRow("UTF-8, five damaged bytes") << "Podnapisi-NET__pysubtools/encoding_error.srt" << 0 << true << 5
                                               << 69 << QString::fromUtf8("\xd8\xaf\xd8\xae\xd8\xaa\xd8\xb1 ");
    // Code page 1250 with a single non-ASCII byte: still 8-bit, read with the font's code page.
    QTest::newRow("cp1250, one byte") << "Podnapisi-NET__pysubtools/ace_ventura.srt" << 238 << false << 0 << 199
                                      << QString::fromUtf8("\xc5\x81 30...");
    QTest::newRow("cp1252") << "byroot__pysrt/windows-1252.srt" << 0 << false << 0 << 0 << QString();
}

void TestCorpus::strayBytes()
{
    QFETCH(QString, file);
    QFETCH(int, charset);
    QFETCH(bool, unicode);
    QFETCH(int, replaced);
    QFETCH(int, slot);
    QFETCH(QString, text);
    TSubtitleDocument doc;
    LoadReport report;
    QVERIFY(LoadSubtitleFile(doc, KindSubRip, corpusDir() + "/" + file, charset, &report));
    QCOMPARE(report.unicode, unicode);
    qsizetype count = 0;
    for (int i = 0; i < doc.Cnt1; ++i)
        count += doc.Subt1[i].TextSub.join(u'\n').count(QChar::ReplacementCharacter);
    QCOMPARE(count, replaced);
    QVERIFY2(doc.Subt1[slot].TextSub.join(u'\n').contains(text), qPrintable(doc.Subt1[slot].TextSub.join(u'|')));
}

QTEST_GUILESS_MAIN(TestCorpus)
#include "tst_corpus.moc"
