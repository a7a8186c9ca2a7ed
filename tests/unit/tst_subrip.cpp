// The SubRip reader: blocks, timings, fillers, the correction pass and the bounds of the document.

#include "DocumentRender.h"
#include "ReaderText.h"
#include "SubRipReader.h"
#include "SubtitleLoader.h"

#include <QtTest>

namespace {

// The text is split on LF only, so any CR stays in the lines handed to the reader.
QStringList linesOf(const QString &text) { return text.split(u'\n'); }

// Feeds the lines to the shared reader as a SubRip stream; code page 1252 is the default, and
// unicode decides whether the text is converted.
bool read(TSubtitleDocument &doc, const QString &text, bool unicode = false, int codePage = 1252)
{
    return ReadSubtitleLines(doc, KindSubRip, linesOf(text), unicode, codePage);
}

// Checks the shape every successful read must leave: Subt1 and Prew1 both hold Cnt1 entries, slots
// keep time order with a positive length, and every slot, fillers included, has at least one line
// in both text lists.
void checkInvariants(const TSubtitleDocument &doc)
{
    QCOMPARE(doc.Subt1.size(), size_t(doc.Cnt1));
    QCOMPARE(doc.Prew1.size(), size_t(doc.Cnt1));
    for (int i = 1; i < doc.Cnt1; ++i) {
        // Each Show must be at or after the previous Hide, so the correction pass has to push
        // overlapping starts forward.
        QVERIFY(doc.Subt1[i].Show >= doc.Subt1[i - 1].Hide);
        QVERIFY(doc.Subt1[i].Hide > doc.Subt1[i].Show);
    }
    for (int i = 0; i < doc.Cnt1; ++i) {
        QVERIFY(!doc.Subt1[i].TextSub.isEmpty());
        QVERIFY(!doc.Subt1[i].TextOrig.isEmpty());
    }
}

} // namespace

// Blocks are checked through render strings, where m1 marks a slot read from a block and m0 a
// filler.
class TestSubRip : public QObject {
    Q_OBJECT
private slots:
    void parseTime_data();
    void parseTime();
    void blocks_data();
    void blocks();
    void digitLineMakesFillers();
    void numbersBeyondTheLimit_data();
    void numbersBeyondTheLimit();
    void fullDocument();
    void jumpingNumbersStayLinear();
    void secondStreamContinuesTheTimeLine();
    void textIsConvertedUnlessUnicode();
};

void TestSubRip::parseTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("ms");
    QTest::newRow("commas") << "00:00:01,000" << qint64(1000);
    QTest::newRow("dots") << "01:02:03.456" << qint64(3723456);
    QTest::newRow("any separators") << "01x02y03z456" << qint64(3723456);
    QTest::newRow("surrounding blanks") << " \t00:00:02,000  " << qint64(2000);
    // Each field needs its full width, so a one-digit hour yields 0, the value every rejected time
    // gives here.
    QTest::newRow("one hour digit") << "0:00:01,000" << qint64(0);
    // Hours must lie in 0..23 and minutes in 0..59, and an out-of-range field rejects the whole
    // time.
    QTest::newRow("24 hours") << "24:00:00,000" << qint64(0);
    QTest::newRow("60 minutes") << "00:60:00,000" << qint64(0);
    // A short millisecond field is read as a plain number, not as a fraction, so ",5" adds 5 ms
    // rather than 500.
    QTest::newRow("short milliseconds") << "00:00:01,5" << qint64(1005);
    QTest::newRow("no milliseconds") << "00:00:01" << qint64(0);
    // Text after the time is ignored, which lets a SubRip timing line carry position data after
    // its end time.
    QTest::newRow("trailing text") << "00:00:04,000 X1:100 X2:600" << qint64(4000);
    QTest::newRow("negative field") << "-1:00:00,000" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    // 23*3600000 + 59*60000 + 59*1000 + 999 = 86399999 ms, the latest time accepted.
    QTest::newRow("latest") << "23:59:59,999" << qint64(86399999);
}

void TestSubRip::parseTime()
{
    QFETCH(QString, text);
    QFETCH(qint64, ms);
    // ParseSrtTime returns a time value that TimeToMilliseconds turns into whole milliseconds.
    QCOMPARE(TimeToMilliseconds(ParseSrtTime(text)), ms);
}

void TestSubRip::blocks_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("expected");
    const QString two = "1\n00:00:01,000 --> 00:00:04,000\nHello\n\n2\n00:00:05,000 --> 00:00:06,500\n<i>World</i>";
    // Each slot renders as show-hide in ms, the m flag, the stored lines joined by '|', and the
    // stripped preview in guillemets with its lines joined by '/'.
    const QStringList twoSlots{"1000-4000 m1 Hello «Hello»", "5000-6500 m1 <i>World</i> «World»"};
    QTest::newRow("two blocks") << two << twoSlots;
    QTest::newRow("no blank line between blocks")
        << QString(two).replace("Hello\n\n", "Hello\n") << twoSlots;
    QTest::newRow("dotted times")
        << QString(two).replace(",", ".") << twoSlots;
    QTest::newRow("CR LF left by a caller is trimmed")
        << QString(two).replace("\n", "\r\n").replace("\r\n", "\n") << twoSlots;
    // Blanks and tabs around numbers and text are trimmed, and a line of blanks counts as the
    // blank separator.
    QTest::newRow("blanks around numbers and text")
        << " 1 \n00:00:01,000 --> 00:00:04,000\n\t Hello \t\n   \n2\t\n00:00:05,000 --> 00:00:06,500\n <i>World</i>"
        << twoSlots;
    QTest::newRow("several lines and tags")
        << "1\n00:00:01,000 --> 00:00:02,000\n<b>One</b>\n<font color=\"red\">Two</font>"
        << QStringList{"1000-2000 m1 <b>One</b>|<font color=\"red\">Two</font> «One/Two»"};
    // Numbers 3 and 4 are missing, so two empty m0 fillers are inserted, each given 1000 ms from
    // the previous Hide (4000-5000, 5000-6000), and block 5 is then pushed from 5000-6000 to
    // 6000-7000.
    QTest::newRow("skipped numbers become fillers")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n\n"
           "5\n00:00:05,000 --> 00:00:06,000\nE"
        << QStringList{"1000-2000 m1 A «A»", "3000-4000 m1 B «B»", "4000-5000 m0   «»",
                       "5000-6000 m0   «»", "6000-7000 m1 E «E»"};
    // The overlapping start moves to the previous Hide, 3000 to 4000, and Hide 5000 stays because
    // it is still later.
    QTest::newRow("start before the previous end")
        << "1\n00:00:01,000 --> 00:00:04,000\nA\n\n2\n00:00:03,000 --> 00:00:05,000\nB"
        << QStringList{"1000-4000 m1 A «A»", "4000-5000 m1 B «B»"};
    // A block that lies wholly before the previous Hide is moved to start at 4000 and lasts 1000
    // ms.
    QTest::newRow("whole block before the previous end")
        << "1\n00:00:01,000 --> 00:00:04,000\nA\n\n2\n00:00:02,000 --> 00:00:03,000\nB"
        << QStringList{"1000-4000 m1 A «A»", "4000-5000 m1 B «B»"};
    // The first slot keeps its reversed times, while the second, whose Hide is before its Show,
    // gets Hide = Show + 1000.
    QTest::newRow("end before start")
        << "1\n00:00:05,000 --> 00:00:04,000\nA\n\n2\n00:00:08,000 --> 00:00:07,000\nB"
        << QStringList{"5000-4000 m1 A «A»", "8000-9000 m1 B «B»"};
    // A block with no text lines still gets an m1 slot with empty text.
    QTest::newRow("blocks without text")
        << "1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\n"
        << QStringList{"1000-2000 m1   «»", "3000-4000 m1   «»"};
    // Block number 5 with nothing before it needs four leading fillers: the first keeps 0-0, the
    // others follow at 1000 ms each, and the block is pushed to 3000-4000; the digit line "3" is
    // lower than the current number, so it is kept as text.
    QTest::newRow("small digit line is text")
        << "5\n00:00:01,000 --> 00:00:02,000\n3\nand more"
        << QStringList{"0-0 m0   «»", "0-1000 m0   «»", "1000-2000 m0   «»", "2000-3000 m0   «»",
                       "3000-4000 m1 3|and more «3/and more»"};
    // After a blank line, a number lower than the last drops every slot from that number on, so
    // slots 3 and 4 go and "Last" becomes slot 3.
    QTest::newRow("repeated number discards later slots")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> 00:00:04,000\nB\n"
           "3\n00:00:05,000 --> 00:00:06,000\nC\n4\n00:00:07,000 --> 00:00:08,000\nD\n\n"
           "3\n00:00:09,000 --> 00:00:10,000\nLast"
        << QStringList{"1000-2000 m1 A «A»", "3000-4000 m1 B «B»", "9000-10000 m1 Last «Last»"};
    // Lines holding 0 and -3 are not taken as block numbers and are skipped.
    QTest::newRow("zero and negative numbers are ignored")
        << "0\n-3\n1\n00:00:01,000 --> 00:00:02,000\nA"
        << QStringList{"1000-2000 m1 A «A»"};
    // With no arrow, the slot gets Show 0 and the one time found, 3000, as its Hide.
    QTest::newRow("timing without arrow")
        << "1\nxx00:00:03,000\nA" << QStringList{"0-3000 m1 A «A»"};
    // A trailing number with no timing still makes an m1 slot with no text, and the correction
    // pass gives it 2000-3000.
    QTest::newRow("number on the last line")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2"
        << QStringList{"1000-2000 m1 A «A»", "2000-3000 m1   «»"};
    QTest::newRow("text after the end time is ignored")
        << "1\n00:00:01,000 --> 00:00:04,000 X1:100 X2:600\nA" << QStringList{"1000-4000 m1 A «A»"};
    // A digit line too large for 32 bits ends the block, and the lines after it are dropped.
    QTest::newRow("digits beyond 32 bits end the block")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n99999999999\nB"
        << QStringList{"1000-2000 m1 A «A»"};
    // The markup-only line strips to nothing, so it adds no '/' to the preview, while TextSub
    // still keeps it.
    QTest::newRow("markup-only first line keeps the preview empty until text")
        << "1\n00:00:01,000 --> 00:00:02,000\n<i></i>\nText"
        << QStringList{"1000-2000 m1 <i></i>|Text «Text»"};
    // Without a number line no block starts, so the read fails and leaves no slots.
    QTest::newRow("no number line at all") << "00:00:01,000 --> 00:00:02,000\nHello" << QStringList{};
}

void TestSubRip::blocks()
{
    QFETCH(QString, input);
    QFETCH(QStringList, expected);
    TSubtitleDocument doc;
    // The read must report success exactly when at least one slot is expected.
    QCOMPARE(read(doc, input), !expected.isEmpty());
    QCOMPARE(renderAll(doc), expected);
    for (int i = 0; i < doc.Cnt1; ++i) {
        QCOMPARE(doc.Subt1[i].StreamNo, 1);
        // With code page 1252 the converted lines equal the lines as read.
        QCOMPARE(doc.Subt1[i].TextOrig, doc.Subt1[i].TextSub);
    }
}

void TestSubRip::digitLineMakesFillers()
{
    TSubtitleDocument doc;
    QVERIFY(read(doc, "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n5\n00:00:10,000 --> 00:00:12,000\nFive\n"
                      "1984\n00:10:00,000 --> 00:10:01,000\nBig"));
    checkInvariants(doc);
    QCOMPARE(int(doc.Cnt1), 1984);
    QCOMPARE(render(doc, 3), QString("4000-5000 m0   «»"));
    QCOMPARE(render(doc, 4), QString("10000-12000 m1 Five «Five»"));
    QCOMPARE(render(doc, 5), QString("12000-13000 m0   «»"));
    // Fillers after Five step 1000 ms from its Hide of 12000, so slot 1982 ends at 12000 +
    // 1978*1000 = 1990000, and Big is pushed from 600000 to follow it.
    QCOMPARE(render(doc, 1982), QString("1989000-1990000 m0   «»"));
    QCOMPARE(render(doc, 1983), QString("1990000-1991000 m1 Big «Big»"));
    QCOMPARE(doc.Subt1[1983].StreamNo, 1);
    QCOMPARE(doc.Subt1[5].StreamNo, 1);
    QCOMPARE(doc.Subt1[2].StreamNo, 1);
    // StreamFrom is 0 for every slot of the first stream.
    QCOMPARE(doc.Subt1[5].StreamFrom, 0);
}

void TestSubRip::numbersBeyondTheLimit_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lastSlot");
    const QString block1 = "1\n00:00:01,000 --> 00:00:02,000\nA\n";
    // 65535 is the largest usable number: the fillers carry the time on to 65535000, and Z follows
    // at 65535000-65536000.
    QTest::newRow("number 65535 fits") << block1 + "\n65535\n00:00:03,000 --> 00:00:04,000\nZ" << 65535
                                       << "65535000-65536000 m1 Z «Z»";
    // 65536 is not taken as a number, so the block after it is dropped and only block 1 remains.
    QTest::newRow("number 65536 is no number")
        << block1 + "\n65536\n00:00:03,000 --> 00:00:04,000\nZ" << 1 << "1000-2000 m1 A «A»";
    QTest::newRow("two thousand million") << block1 + "\n2000000000\n00:00:03,000 --> 00:00:04,000\nZ" << 1
                                          << "1000-2000 m1 A «A»";
    QTest::newRow("digit line 65535 makes fillers")
        << block1 + "65535\n00:00:03,000 --> 00:00:04,000\nZ" << 65535 << "65535000-65536000 m1 Z «Z»";
    // A digit line past 65535 ends block 1, and B after it is dropped instead of being added as
    // text.
    QTest::newRow("digit line past the limit only ends the block")
        << block1 + "70000\nB\n" << 1 << "1000-2000 m1 A «A»";
}

void TestSubRip::numbersBeyondTheLimit()
{
    QFETCH(QString, input);
    QFETCH(int, count);
    QFETCH(QString, lastSlot);
    TSubtitleDocument doc;
    QVERIFY(read(doc, input));
    QCOMPARE(int(doc.Cnt1), count);
    checkInvariants(doc);
    QCOMPARE(render(doc, count - 1), lastSlot);
}

void TestSubRip::fullDocument()
{
    // A document that already holds subtitles has less room: the limit counts every stream.
    TSubtitleDocument doc;
    // 100 slots from this read plus 65435 from the next make 65535, the limit shared by all
    // streams.
    QVERIFY(read(doc, "100\n00:00:01,000 --> 00:00:02,000\nFirst"));
    QVERIFY(read(doc, "65435\n00:00:01,000 --> 00:00:02,000\nFits"));
    QCOMPARE(int(doc.Cnt1), 65535);
    // With no room left, the read fails and the document keeps its 65535 slots.
    QVERIFY(!read(doc, "1\n00:00:01,000 --> 00:00:02,000\nNo room"));
    QCOMPARE(int(doc.Cnt1), 65535);
    QCOMPARE(doc.Subt1.size(), size_t(65535));
    QCOMPARE(doc.Subt1.back().TextSub, QStringList{"Fits"});
}

void TestSubRip::jumpingNumbersStayLinear()
{
    // Far jumps forward and back: each would grow and shrink the document by 65534 slots.
    QString input;
    for (int i = 0; i < 20000; ++i)
        input += QStringLiteral("65535\n00:00:01,000 --> 00:00:02,000\nFar\n\n1\n00:00:00,500 --> 00:00:01,000\nNear\n\n");
    TSubtitleDocument doc;
    QVERIFY(read(doc, input));
    QCOMPARE(renderAll(doc), QStringList{"500-1000 m1 Near «Near»"});
}

void TestSubRip::secondStreamContinuesTheTimeLine()
{
    TSubtitleDocument doc;
    QVERIFY(read(doc, "1\n00:00:01,000 --> 00:00:04,000\nA\n\n2\n00:00:05,000 --> 00:00:06,000\nB"));
    // A second read appends a new stream: its number 2 adds one filler first, and C's 1000-2000
    // becomes 7000-8000, which is 6000 later, the first stream's last Hide.
    QVERIFY(read(doc, "2\n00:00:01,000 --> 00:00:02,000\nC"));
    QCOMPARE(renderAll(doc), (QStringList{"1000-4000 m1 A «A»", "5000-6000 m1 B «B»", "0-0 m0   «»",
                                          "7000-8000 m1 C «C»"}));
    QCOMPARE(doc.Subt1[3].StreamNo, 2);
    // StreamFrom holds the index of the stream's first slot, here 2.
    QCOMPARE(doc.Subt1[3].StreamFrom, 2);
    QCOMPARE(doc.Subt1[0].StreamFrom, 0);
    // A filler first slot of a stream keeps its zero times but belongs to the stream.
    QCOMPARE(doc.Subt1[2].StreamNo, 2);
    // TotalLength is measured in days, so multiplying by MsPerDay gives milliseconds.
    QCOMPARE(doc.TotalLength() * MsPerDay, 7000.0);
}

void TestSubRip::textIsConvertedUnlessUnicode()
{
    // "Привет" in code page 1251, as the system code page (1252) decodes it.
    const QString read1252 = QString::fromLatin1("\xCF\xF0\xE8\xE2\xE5\xF2");
    const QString input = "1\n00:00:01,000 --> 00:00:02,000\n<i>" + read1252 + "</i>";
    TSubtitleDocument doc;
    QVERIFY(read(doc, input, false, 1251));
    // TextOrig keeps the lines as read, while TextSub and the preview are converted from code page
    // 1251, and UFlag follows the unicode argument.
    QCOMPARE(doc.Subt1[0].TextOrig, QStringList{"<i>" + read1252 + "</i>"});
    QCOMPARE(doc.Subt1[0].TextSub, QStringList{u"<i>Привет</i>"_qs});
    QCOMPARE(doc.Prew1[0].txtOrig, read1252);
    QCOMPARE(doc.Prew1[0].txt, u"Привет"_qs);
    QVERIFY(!doc.Subt1[0].UFlag);

    TSubtitleDocument unicode;
    // With unicode set, nothing is converted, so the preview is the stripped text as read.
    QVERIFY(read(unicode, input, true, 1251));
    QCOMPARE(unicode.Subt1[0].TextSub, unicode.Subt1[0].TextOrig);
    QCOMPARE(unicode.Prew1[0].txt, read1252);
    QVERIFY(unicode.Subt1[0].UFlag);
}

QTEST_APPLESS_MAIN(TestSubRip)
#include "tst_subrip.moc"
