#include "CommandLine.h"

#include <QTest>

// The command line and the hand-over text: what a start asks for, and how a second copy's
// arguments travel to the first.

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void handOverArguments_data();
    void handOverArguments();
    void handOverSplit_data();
    void handOverSplit();
    void handOverBytes_data();
    void handOverBytes();
    void handOverRoundTrip();
    void startsShowAtOnce();
    void handOverArgumentsAbsolute_data();
    void handOverArgumentsAbsolute();
};

void TestCommandLine::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("named");
    QTest::addColumn<int>("startFrom");
    QTest::addColumn<bool>("play");

    QTest::newRow("no arguments") << QStringList{} << false << 1 << false;
    QTest::newRow("film.srt") << QStringList{"film.srt"} << true << 1 << false;
    QTest::newRow("film.srt /play") << QStringList{"film.srt", "/play"} << true << 1 << true;
    QTest::newRow("film.srt /25 /play") << QStringList{"film.srt", "/25", "/play"} << true << 25 << true;
    QTest::newRow("film.srt /25") << QStringList{"film.srt", "/25"} << true << 25 << false;
    QTest::newRow("any leading character") << QStringList{"film.srt", "-25", "/play"} << true << 25 << true;
    QTest::newRow("film.srt /0") << QStringList{"film.srt", "/0"} << true << 0 << false;
    QTest::newRow("negative becomes 0") << QStringList{"film.srt", "/-7"} << true << 0 << false;
    QTest::newRow("/PLAY is neither") << QStringList{"film.srt", "/PLAY"} << true << 1 << false;
    QTest::newRow("/PLAY after a number") << QStringList{"film.srt", "/3", "/PLAY"} << true << 3 << false;
    QTest::newRow("not a number") << QStringList{"film.srt", "/2x", "/play"} << true << 1 << false;
    QTest::newRow("leading character alone") << QStringList{"film.srt", "/", "/play"} << true << 1 << false;
    QTest::newRow("blank inside") << QStringList{"film.srt", "/ 5", "/play"} << true << 1 << false;
    QTest::newRow("ten characters read") << QStringList{"film.srt", "/00000000251", "/play"} << true << 25 << true;
    QTest::newRow("too large for 32 bits") << QStringList{"film.srt", "/9999999999"} << true << 1 << false;
    QTest::newRow("largest") << QStringList{"film.srt", "/2147483647"} << true << 2147483647 << false;
    QTest::newRow("/play third without number") << QStringList{"film.srt", "", "/play"} << true << 1 << false;
    QTest::newRow("empty file ignores the rest") << QStringList{"", "/25", "/play"} << false << 1 << false;
}

void TestCommandLine::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, named);
    QFETCH(int, startFrom);
    QFETCH(bool, play);

    const CommandLineState state = ParseCommandLine(arguments);
    QCOMPARE(state.CLFlag, named);
    QCOMPARE(state.CLFile1, named ? arguments.first() : QString());
    QCOMPARE(state.CLStartFrom1, startFrom);
    QCOMPARE(state.CLStartFlag, play);
}

// A hand-over stops at a start number that is no number; the command line goes on with 1.
void TestCommandLine::handOverArguments_data()
{
    QTest::addColumn<QString>("argument2");
    QTest::addColumn<QString>("argument3");
    QTest::addColumn<bool>("valid");

    QTest::newRow("none") << "" << "" << true;
    QTest::newRow("/play") << "/play" << "" << true;
    QTest::newRow("number") << "/25" << "/play" << true;
    QTest::newRow("/PLAY") << "/PLAY" << "" << false;
    QTest::newRow("word") << "/abc" << "/play" << false;
}

void TestCommandLine::handOverArguments()
{
    QFETCH(QString, argument2);
    QFETCH(QString, argument3);
    QFETCH(bool, valid);
    CommandLineState state;
    QCOMPARE(ReadStartArguments(state, argument2, argument3), valid);
    if (!valid)
        QCOMPARE(state, CommandLineState{});
}

void TestCommandLine::handOverSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");

    const QString longName = QString(250, u'a');
    QTest::newRow("three") << "film.srt|/25|/play" << QStringList{"film.srt", "/25", "/play"};
    QTest::newRow("file only") << "film.srt||" << QStringList{"film.srt", "", ""};
    QTest::newRow("no bar") << "film.srt" << QStringList{"", "", ""};
    QTest::newRow("one bar") << "film.srt|/play" << QStringList{"film.srt", "/play", ""};
    QTest::newRow("third keeps bars") << "a|b|c|d" << QStringList{"a", "b", "c|d"};
    QTest::newRow("empty") << "" << QStringList{"", "", ""};
    // 250 + "|/1234|/play": the cut at 256 units leaves "/1234" and "" of the third.
    QTest::newRow("cut at 256") << longName + "|/1234|/play" << QStringList{longName, "/1234", ""};
    QTest::newRow("cut inside the second")
        << longName + "|/123456789|/play" << QStringList{longName, "/1234", ""};
    // A character of two units that the cut would halve is dropped whole.
    QTest::newRow("cut between surrogates")
        << QString(254, u'b') + "|" + QString::fromUtf8("\xF0\x9F\x8E\xAC") + "|"
        << QStringList{QString(254, u'b'), "", ""};
}

void TestCommandLine::handOverSplit()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QCOMPARE(SplitHandOverText(text), arguments);
}

void TestCommandLine::handOverBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("terminated") << QByteArray("a\0b\0\0\0", 6) << "ab";
    QTest::newRow("no terminator") << QByteArray("a\0b\0", 4) << "ab";
    QTest::newRow("odd count drops the last byte") << QByteArray("a\0b\0c", 5) << "ab";
    QTest::newRow("stops at the first NUL") << QByteArray("a\0\0\0b\0", 6) << "a";
    QTest::newRow("one byte") << QByteArray("a", 1) << "";
    QTest::newRow("none") << QByteArray() << "";
    QTest::newRow("beyond Latin") << QByteArray("\x16\x04\0\0", 4) << QString(QChar(0x0416));
}

void TestCommandLine::handOverBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(HandOverTextFromBytes(bytes), text);
}

void TestCommandLine::handOverRoundTrip()
{
    const QStringList arguments{QStringLiteral("/home/ann/Фильмы/film one.srt"), QStringLiteral("/25")};
    const QString text = BuildHandOverText(arguments);
    QCOMPARE(text, QStringLiteral("/home/ann/Фильмы/film one.srt|/25|"));
    const QByteArray bytes = HandOverTextToBytes(text);
    QCOMPARE(bytes.size(), (text.size() + 1) * 2);
    QVERIFY(bytes.endsWith(QByteArray(2, '\0')));
    QCOMPARE(SplitHandOverText(HandOverTextFromBytes(bytes)), arguments + QStringList{QString()});
}

void TestCommandLine::startsShowAtOnce()
{
    const CommandLineState play = ParseCommandLine({QStringLiteral("film.srt"), PlaySwitch});
    QVERIFY(StartsShowAtOnce(play, true));
    QVERIFY(!StartsShowAtOnce(play, false)); // the file did not load
    QVERIFY(!StartsShowAtOnce(ParseCommandLine({QStringLiteral("film.srt")}), true));
    CommandLineState withoutFile = play;
    withoutFile.CLFlag = false;
    QVERIFY(!StartsShowAtOnce(withoutFile, true));
}

void TestCommandLine::handOverArgumentsAbsolute_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("relative") << QStringList{"film.srt", "/25"} << QStringList{"/home/ann/films/film.srt", "/25"};
    QTest::newRow("up a folder") << QStringList{"../film.srt"} << QStringList{"/home/ann/film.srt"};
    QTest::newRow("absolute") << QStringList{"/tmp/film.srt", "/play"} << QStringList{"/tmp/film.srt", "/play"};
    QTest::newRow("empty file stays empty") << QStringList{"", "/play"} << QStringList{"", "/play"};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestCommandLine::handOverArgumentsAbsolute()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, sent);
    QCOMPARE(HandOverArguments(arguments, QStringLiteral("/home/ann/films")), sent);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
