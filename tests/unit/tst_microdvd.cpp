// The MicroDVD reader: frame lines, frame rates, unreadable lines and the document's limit.

#include "MicroDvdReader.h"
#include "ReaderText.h"
#include "DocumentRender.h"
#include "SubtitleLoader.h"

#include <QtTest>

namespace {

// Splits text on "\n" and reads the lines as MicroDVD, as non-Unicode text in code page 1252
// unless told otherwise.
bool read(TSubtitleDocument &doc, const QString &text, bool unicode = false, int codePage = 1252)
{
    return ReadSubtitleLines(doc, KindMicroDvd, text.split(u'\n'), unicode, codePage);
}

} // namespace

class TestMicroDvd : public QObject {
    Q_OBJECT
private slots:
    void framesToTime_data();
    void framesToTime();
    void lines_data();
    void lines();
    void linesPastTheLimitAreSkipped();
    void secondStreamContinuesTheTimeLine();
    void textIsConvertedUnlessUnicode();
};

void TestMicroDvd::framesToTime_data()
{
    // rate is in thousandths of a frame per second, so 25000 is 25 fps and frame 25 falls at 1000
    // ms.
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<qint64>("ms");
    QTest::newRow("25 fps") << qint64(25000) << qint64(25) << qint64(1000);
    QTest::newRow("23.976 fps") << qint64(23976) << qint64(24) << qint64(1001);
    // At 400 fps, frame 1 is at 2.5 ms, which rounds half to even to 2. At 2000 fps, 0.5 ms rounds
    // to 0 and 1.5 ms rounds to 2.
    QTest::newRow("half to even 2.5 ms") << qint64(400000) << qint64(1) << qint64(2);
    QTest::newRow("half to even 0.5 ms") << qint64(2000000) << qint64(1) << qint64(0);
    QTest::newRow("half to even 1.5 ms") << qint64(2000000) << qint64(3) << qint64(2);
    QTest::newRow("just below a day") << qint64(1000) << qint64(86399) << qint64(86399000);
    // Times wrap at a day, so 86,400 s at 1 fps gives 0; a negative frame also gives 0.
    QTest::newRow("a day is 0") << qint64(1000) << qint64(86400) << qint64(0);
    QTest::newRow("negative frame is 0") << qint64(25000) << qint64(-25) << qint64(0);
    // 5,000,000 frames at 100 fps is 50,000 s, and the product involved is too large for 32 bits.
    QTest::newRow("frame beyond 32-bit products") << qint64(100000) << qint64(5000000) << qint64(50000000);
}

void TestMicroDvd::framesToTime()
{
    QFETCH(qint64, rate);
    QFETCH(qint64, frame);
    QFETCH(qint64, ms);
    QCOMPARE(TimeToMilliseconds(FramesToTime(rate, frame)), ms);
}

void TestMicroDvd::lines_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("expected");
    // Each entry is the subtitle as renderAll writes it. Without a rate line, times use 25 fps.
    QTest::newRow("default 25 fps") << "{25}{50}Hello" << QStringList{"1000-2000 m2 Hello «Hello»"};
    // A line whose frames are 1 and 1, or 0 and 0, sets the rate from its text. The digits are
    // read as thousandths with the point dropped, so 29.97 gives 2.997 fps, and "25" without a
    // point is 0.025 fps, which puts frame 1 at 40 s.
    QTest::newRow("rate line") << "{1}{1}23.976\n{24}{48}Hi" << QStringList{"1001-2002 m2 Hi «Hi»"};
    QTest::newRow("rate line with zeros") << "{0}{0}50.000\n{25}{50}Hi" << QStringList{"500-1000 m2 Hi «Hi»"};
    QTest::newRow("rate without point") << "{1}{1}25\n{1}{2}A" << QStringList{"40000-80000 m2 A «A»"};
    QTest::newRow("rate with two decimals") << "{1}{1}29.97\n{2997}{5994}A"
                                            << QStringList{"1000000-2000000 m2 A «A»"};
    QTest::newRow("rate of 120 fps") << "{1}{1}120.000\n{120}{240}A" << QStringList{"1000-2000 m2 A «A»"};
    // An unreadable rate leaves the rate as it was, a rate of 0 goes back to 25 fps, and a rate
    // line only affects the lines after it.
    QTest::newRow("unreadable rate keeps the rate") << "{1}{1}50.000\n{1}{1}fast\n{50}{100}A"
                                                    << QStringList{"1000-2000 m2 A «A»"};
    QTest::newRow("rate zero falls back to 25 fps") << "{1}{1}50.000\n{1}{1}0\n{25}{50}A"
                                                    << QStringList{"1000-2000 m2 A «A»"};
    QTest::newRow("rate applies to later lines only") << "{25}{50}A\n{1}{1}50.000\n{25}{50}B"
                                                      << QStringList{"1000-2000 m2 A «A»", "500-1000 m2 B «B»"};
    QTest::newRow("display lines") << "{100}{200}Line one|Line two"
                                   << QStringList{"4000-8000 m2 Line one|Line two «Line one/Line two»"};
    QTest::newRow("brace codes kept") << "{100}{200}{y:i}Hello"
                                      << QStringList{"4000-8000 m2 {y:i}Hello «Hello»"};
    QTest::newRow("inner space kept") << "{100}{200} Hello" << QStringList{"4000-8000 m2  Hello « Hello»"};
    // A line the reader cannot read still takes a slot, with zero times and empty text, while
    // blank lines take none.
    QTest::newRow("one group only") << "{100}text" << QStringList{"0-0 m2   «»"};
    QTest::newRow("empty end group") << "{100}{}text" << QStringList{"0-0 m2   «»"};
    QTest::newRow("no text") << "{100}{200}" << QStringList{"4000-8000 m2   «»"};
    QTest::newRow("no braces") << "00:00:01,000 --> 00:00:02,000" << QStringList{"0-0 m2   «»"};
    // A frame number beyond 32 bits makes the line unreadable.
    QTest::newRow("frames beyond 32 bits") << "{9999999999}{10}A" << QStringList{"0-0 m2   «»"};
    // Reversed or overlapping times are kept as given.
    QTest::newRow("overlap and reversed times kept") << "{100}{50}A\n{75}{80}B"
                                                     << QStringList{"4000-2000 m2 A «A»", "3000-3200 m2 B «B»"};
    QTest::newRow("a day or more is 0") << "{2160000}{2160001}A" << QStringList{"0-0 m2 A «A»"};
    QTest::newRow("blank lines take no slot") << "\n   \n\t\n{25}{50}A\n\n"
                                              << QStringList{"1000-2000 m2 A «A»"};
    // Input with only a rate line yields no subtitle, so the read fails.
    QTest::newRow("only a rate line") << "{1}{1}25.000" << QStringList{};
}

void TestMicroDvd::lines()
{
    QFETCH(QString, input);
    QFETCH(QStringList, expected);
    TSubtitleDocument doc;
    // In these rows the read succeeds exactly when at least one subtitle was made.
    QCOMPARE(read(doc, input), !expected.isEmpty());
    QCOMPARE(renderAll(doc), expected);
    QCOMPARE(doc.Subt1.size(), size_t(doc.Cnt1));
    QCOMPARE(doc.Prew1.size(), size_t(doc.Cnt1));
}

void TestMicroDvd::linesPastTheLimitAreSkipped()
{
    QStringList input;
    for (int i = 0; i < 65540; ++i)
        input << QStringLiteral("{%1}{%2}N%1").arg(i).arg(i + 1);
    TSubtitleDocument doc;
    // Of 65,540 lines, only the first 65,535 are kept, the largest count a quint16 Cnt1 holds, and
    // the read still succeeds.
    QVERIFY(ReadSubtitleLines(doc, KindMicroDvd, input, false, 1252));
    QCOMPARE(int(doc.Cnt1), 65535);
    QCOMPARE(doc.Subt1.size(), size_t(65535));
    QCOMPARE(doc.Subt1.back().TextSub, QStringList{"N65534"});
}

void TestMicroDvd::secondStreamContinuesTheTimeLine()
{
    TSubtitleDocument doc;
    QVERIFY(read(doc, "{25}{50}A"));
    // A second read appends a new stream after the first. B's 1000-2000 shifts by the 2000 ms end
    // of A, to 3000-4000, and StreamFrom 1 is the index where that stream begins.
    QVERIFY(read(doc, "{25}{50}B"));
    QCOMPARE(renderAll(doc), (QStringList{"1000-2000 m2 A «A»", "3000-4000 m2 B «B»"}));
    QCOMPARE(doc.Subt1[1].StreamNo, 2);
    QCOMPARE(doc.Subt1[1].StreamFrom, 1);
}

void TestMicroDvd::textIsConvertedUnlessUnicode()
{
    const QString read1252 = QString::fromLatin1("\xCF\xF0\xE8|\xEC\xE8\xF0"); // "При|мир" in 1251
    TSubtitleDocument doc;
    // The given code page converts TextSub and the preview, and the preview also drops the brace
    // code and turns "|" into CRLF. txtOrig keeps the unconverted text.
    QVERIFY(read(doc, "{25}{50}{y:b}" + read1252, false, 1251));
    QCOMPARE(doc.Subt1[0].TextSub, QStringList{u"{y:b}При|мир"_qs});
    QCOMPARE(doc.Prew1[0].txt, u"При\r\nмир"_qs);
    QCOMPARE(doc.Prew1[0].txtOrig, QString(read1252).replace("|", "\r\n"));

    TSubtitleDocument unicode;
    // With the Unicode flag set nothing is converted, so TextSub stays equal to TextOrig.
    QVERIFY(read(unicode, "{25}{50}" + read1252, true, 1251));
    QCOMPARE(unicode.Subt1[0].TextSub, unicode.Subt1[0].TextOrig);
    QVERIFY(unicode.Subt1[0].UFlag);
}

QTEST_APPLESS_MAIN(TestMicroDvd)
#include "tst_microdvd.moc"
