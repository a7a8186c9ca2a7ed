/*
 * Checks the start-up parsing helpers as pure functions, each driven by a data table.
 * ParseCommandLine turns up to three arguments into a file, a start number and a play flag, and
 * StartsShowAtOnce combines that state with whether the file loaded. A second copy makes its file
 * argument absolute, joins the arguments with '|' and sends them as zero-terminated UTF-16 bytes.
 * The first copy reads the bytes back and splits them into three arguments again.
 * ParseProgramOptions separates help, version, unknown and Qt options from those arguments, while
 * PreferredPlatform and InstanceDisplay pick a platform and a display key.
 */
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
    void programOptions_data();
    void programOptions();
    void preferredPlatform_data();
    void preferredPlatform();
    void instanceDisplay_data();
    void instanceDisplay();
};

// The first argument names the file. The second is read as a start number after dropping its first
// character, whatever that character is. "/play" is matched exactly, so "/PLAY" counts as nothing.
// When the number cannot be read, the start falls back to 1 and play is dropped as well. Only ten
// characters after the first are read: "/00000000251" yields "0000000025", which is 25. Negative
// numbers become 0, values beyond 32 bits fail, and an empty file name makes everything after it
// ignored.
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
    // An empty second argument fails as a number, so the /play after it is not honoured.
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
    // CLFile1 holds the first argument only when a file was named.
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
    // A failed read returns false and must leave the state equal to a default CommandLineState.
    QCOMPARE(ReadStartArguments(state, argument2, argument3), valid);
    if (!valid)
        QCOMPARE(state, CommandLineState{});
}

// The text is split at its first two bars only, and the third argument keeps any further bars.
// With no bar at all nothing is taken, not even the file name. The long rows check that no length
// limit cuts the name, neither at 256 characters nor for a 4000-character path.
void TestCommandLine::handOverSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");

    const QString longName = QString(250, u'a');
    // A Linux path reaches 4096 bytes: it arrives whole, with the arguments after it.
    const QString longPath = u'/' + QString(3999, u'p');
    QTest::newRow("three") << "film.srt|/25|/play" << QStringList{"film.srt", "/25", "/play"};
    QTest::newRow("file only") << "film.srt||" << QStringList{"film.srt", "", ""};
    QTest::newRow("no bar") << "film.srt" << QStringList{"", "", ""};
    QTest::newRow("one bar") << "film.srt|/play" << QStringList{"film.srt", "/play", ""};
    QTest::newRow("third keeps bars") << "a|b|c|d" << QStringList{"a", "b", "c|d"};
    QTest::newRow("empty") << "" << QStringList{"", "", ""};
    QTest::newRow("no cut at 256") << longName + "|/1234|/play" << QStringList{longName, "/1234", "/play"};
    QTest::newRow("4,000-character path") << longPath + "|/25|/play" << QStringList{longPath, "/25", "/play"};
    // 254 'b' and a bar fill 255 UTF-16 units, so the four-byte UTF-8 character that follows
    // occupies units 256 and 257. A cut at 256 would split it.
    QTest::newRow("characters of two units")
        << QString(254, u'b') + "|" + QString::fromUtf8("\xF0\x9F\x8E\xAC") + "|"
        << QStringList{QString(254, u'b'), QString::fromUtf8("\xF0\x9F\x8E\xAC"), ""};
}

void TestCommandLine::handOverSplit()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QCOMPARE(SplitHandOverText(text), arguments);
}

// The bytes are read as little-endian UTF-16 units, and reading stops at the first zero unit. A
// trailing odd byte is dropped. In the last row, 0x16 and 0x04 form the unit 0x0416. In the NUL
// row the second unit is zero, so the 'b' after it is never read.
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

// Two arguments still give three fields, so the text ends in a bar and the round trip brings back
// an empty third argument. The byte count is (length + 1) × 2: two bytes per UTF-16 unit plus a
// two-byte terminator. Non-Latin letters and a space in the path must survive the trip.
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
    // The show starts at once only with a named file, the play switch and a file that loaded.
    // Dropping any one of the three stops it.
    const CommandLineState play = ParseCommandLine({QStringLiteral("film.srt"), PlaySwitch});
    QVERIFY(StartsShowAtOnce(play, true));
    QVERIFY(!StartsShowAtOnce(play, false)); // the file did not load
    QVERIFY(!StartsShowAtOnce(ParseCommandLine({QStringLiteral("film.srt")}), true));
    CommandLineState withoutFile = play;
    withoutFile.CLFlag = false;
    QVERIFY(!StartsShowAtOnce(withoutFile, true));
}

// Only the file argument is made absolute, against the working folder passed in, and ".." is
// resolved. Absolute paths and the other arguments pass unchanged, and an empty file name stays
// empty.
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

// Help, version and unknown options set the action, and the first such option decides; the file
// and start arguments are kept. Qt's own options are removed, and -display's value is kept in
// display. "--" ends option parsing, so a name that looks like an option passes through. "-25" and
// a lone "-" stay as arguments.
void TestCommandLine::programOptions_data()
{
    using Action = ProgramOptions::Action;
    QTest::addColumn<QStringList>("raw");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");

    QTest::newRow("none") << QStringList{} << int(Action::Run) << QStringList{} << "";
    QTest::newRow("designed arguments") << QStringList{"film.srt", "/25", "/play"} << int(Action::Run)
                                        << QStringList{"film.srt", "/25", "/play"} << "";
    QTest::newRow("start number with a dash") << QStringList{"film.srt", "-25"} << int(Action::Run)
                                              << QStringList{"film.srt", "-25"} << "";
    QTest::newRow("help") << QStringList{"--help"} << int(Action::Help) << QStringList{} << "";
    QTest::newRow("help after a file") << QStringList{"film.srt", "--help"} << int(Action::Help)
                                       << QStringList{"film.srt"} << "";
    QTest::newRow("version") << QStringList{"--version"} << int(Action::Version) << QStringList{} << "";
    QTest::newRow("unknown") << QStringList{"--bogus", "film.srt"} << int(Action::Unknown)
                             << QStringList{"film.srt"} << "";
    QTest::newRow("first option decides") << QStringList{"--version", "--bogus"} << int(Action::Version)
                                          << QStringList{} << "";
    QTest::newRow("after -- a name like an option")
        << QStringList{"--", "--help.srt", "/play"} << int(Action::Run) << QStringList{"--help.srt", "/play"} << "";
    QTest::newRow("Qt's options are Qt's")
        << QStringList{"-display", ":3", "film.srt", "--platform", "xcb", "-reverse", "/play"} << int(Action::Run)
        << QStringList{"film.srt", "/play"} << ":3";
    QTest::newRow("a lone dash is a name") << QStringList{"-"} << int(Action::Run) << QStringList{"-"} << "";
}

void TestCommandLine::programOptions()
{
    QFETCH(QStringList, raw);
    QFETCH(int, action);
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    const ProgramOptions options = ParseProgramOptions(raw);
    QCOMPARE(int(options.action), action);
    QCOMPARE(options.arguments, arguments);
    QCOMPARE(options.display, display);
    // For an unknown option the offending text is recorded in unknown.
    if (options.action == ProgramOptions::Action::Unknown)
        QCOMPARE(options.unknown, QStringLiteral("--bogus"));
}

// The rows show xcb chosen only when both a Wayland display and an X11 display are present and
// neither the qpa value nor the platform argument names a platform. Otherwise the result is empty.
// A Wayland display counts even when no session type is given.
void TestCommandLine::preferredPlatform_data()
{
    QTest::addColumn<QString>("qpa");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("X11 session") << "" << "" << "x11" << "" << ":0" << "";
    QTest::newRow("Wayland with XWayland") << "" << "" << "wayland" << "wayland-0" << ":0" << "xcb";
    QTest::newRow("Wayland display, no session type") << "" << "" << "" << "wayland-1" << ":1" << "xcb";
    QTest::newRow("Wayland without X11") << "" << "" << "wayland" << "wayland-0" << "" << "";
    QTest::newRow("user chose wayland") << "wayland" << "" << "wayland" << "wayland-0" << ":0" << "";
    QTest::newRow("user chose -platform") << "" << "wayland" << "wayland" << "wayland-0" << ":0" << "";
    QTest::newRow("no display at all") << "" << "" << "tty" << "" << "" << "";
}

void TestCommandLine::preferredPlatform()
{
    QFETCH(QString, qpa);
    QFETCH(QString, argument);
    QFETCH(QString, session);
    QFETCH(QString, wayland);
    QFETCH(QString, x11);
    QFETCH(QString, chosen);
    QCOMPARE(PreferredPlatform(qpa, argument, session, wayland, x11), chosen);
}

// The display key drops an X11 screen number: ":0.1" gives ":0", and a remote host keeps its name
// with ":10.0" becoming ":10". When Wayland is chosen or is the only display, the key is
// "wayland:" plus the display name. xcb alongside a Wayland display uses the X11 display, and
// offscreen gives "offscreen". With no display at all the key is empty.
void TestCommandLine::instanceDisplay_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("display");

    QTest::newRow("X11") << "" << ":0" << "" << ":0";
    QTest::newRow("screen number ignored") << "xcb" << ":0.1" << "" << ":0";
    QTest::newRow("remote display") << "" << "host.example:10.0" << "" << "host.example:10";
    QTest::newRow("XWayland") << "xcb" << ":1" << "wayland-0" << ":1";
    QTest::newRow("Wayland chosen") << "wayland" << ":1" << "wayland-1" << "wayland:wayland-1";
    QTest::newRow("Wayland only") << "" << "" << "wayland-0" << "wayland:wayland-0";
    QTest::newRow("offscreen") << "offscreen" << ":0" << "" << "offscreen";
    QTest::newRow("no display") << "" << "" << "" << "";
}

void TestCommandLine::instanceDisplay()
{
    QFETCH(QString, platform);
    QFETCH(QString, x11);
    QFETCH(QString, wayland);
    QFETCH(QString, display);
    QCOMPARE(InstanceDisplay(platform, x11, wayland), display);
}

// The tests run under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
