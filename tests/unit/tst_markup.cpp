// Markup of subtitle captions: both dialects, read into styled characters.

#include "SubtitleMarkup.h"

#include <QtTest>

namespace {

// A compact picture of styled text: runs of equal style as "[attrs:text]" (plain text bare),
// attrs = style letters b i u s, "@size", "~face", "$BBGGRR"; "¶" after every line end.
QString describe(const TSubStrS& s) {
    // Style letters are always written in the order b, i, u, s, so a combined style compares equal
    // however its tags were opened. A Size of -1 and an empty Name mean unset.
    auto attrs = [](const TFnt& f) {
        QString a;
        if (f.Style & StyleBold)
            a += u'b';
        if (f.Style & StyleItalic)
            a += u'i';
        if (f.Style & StyleUnderline)
            a += u'u';
        if (f.Style & StyleStrikeOut)
            a += u's';
        if (f.Size != -1)
            a += u'@' + QString::number(f.Size);
        if (!f.Name.isEmpty())
            a += u'~' + f.Name;
        // The colour is printed only when ColFlg is set, as six upper-case hex digits in the
        // stored BBGGRR order.
        if (f.ColFlg)
            a += QStringLiteral("$%1").arg(f.Color, 6, 16, QLatin1Char('0')).toUpper();
        return a;
    };
    QString out, run, runAttrs;
    // Emits the pending run, in brackets with its attributes unless it has none, then empties it.
    auto flush = [&] {
        if (!run.isEmpty())
            out += runAttrs.isEmpty() ? run : u'[' + runAttrs + u':' + run + u']';
        run.clear();
    };
    for (const TSubCharS& c : s.Str) {
        const QString a = attrs(c.Fn);
        // A change of attributes closes the current run before this character starts a new one.
        if (a != runAttrs)
            flush();
        runAttrs = a;
        run += c.Ch;
        // A line end always closes the run, so a style carried onto the next line shows up in a
        // new bracket.
        if (c.Le) {
            flush();
            out += QStringLiteral("¶");
        }
    }
    flush();
    return out;
}

// Runs both steps for the given markup type. If the steps disagree on characters or line ends, it
// returns a mismatch message in place of the description.
QString parse(const QStringList& caption, int type) {
    const TSubStrT parsed = ParseMarkup(caption, quint8(type));
    const TSubStrS styled = ResolveStyles(parsed, quint8(type));
    // Both steps keep every character in order, and a non-empty result ends a line.
    if (parsed.Cnt != qint32(parsed.Str.size()) || styled.Cnt != parsed.Cnt)
        return QStringLiteral("count mismatch");
    for (qsizetype i = 0; i < qsizetype(parsed.Str.size()); ++i)
        if (parsed.Str[i].Ch != styled.Str[i].Ch || parsed.Str[i].Le != styled.Str[i].Le)
            return QStringLiteral("character mismatch");
    if (!styled.Str.empty() && !styled.Str.back().Le)
        return QStringLiteral("last character without line end");
    return describe(styled);
}

} // namespace

class TestMarkup : public QObject {
    Q_OBJECT
private slots:
    void tags_data();
    void tags() { check(); }
    void braces_data();
    void braces() { check(); }
    void otherTypesShowNothing();
    void shownTextIsBounded_data();
    void shownTextIsBounded();
    void hexToColor_data();
    void hexToColor();
    void fontAttributes_data();
    void fontAttributes();

private:
    // Shared body of tags and braces: it fetches the row's caption, type and expected description
    // and compares the parse.
    void check() {
        QFETCH(QStringList, caption);
        QFETCH(int, type);
        QFETCH(QString, expected);
        QCOMPARE(parse(caption, type), expected);
    }
};

void TestMarkup::tags_data() {
    QTest::addColumn<QStringList>("caption");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    auto row = [](const char* name, QStringList caption, const char* expected) {
        // Type 1 is the tag dialect.
        QTest::newRow(name) << caption << 1 << QString::fromUtf8(expected);
    };
    row("bold word", {"<b>Hello</b> world"}, "[b:Hello] world¶");
    // A removal can join the text around it into a new tag, which the same pass removes too; a flag
    // put on a character that such a tag takes away goes with it.
    row("tag joined by a removal", {"<<b>b>x"}, "[b:x]¶");
    row("closing tag joined by a removal", {"a<</b>/b>b"}, "ab¶");
    row("flag taken away with its tag", {"<b><<i>i>x</i>"}, "[i:x]¶");
    row("upper-case tag", {"<B>x</B>"}, "[b:x]¶");
    // A tag colour of #FF0000 is stored byte-reversed, as $0000FF.
    row("upper-case font", {"<FONT COLOR=#FF0000>x</FONT>"}, "[$0000FF:x]¶");
    row("unclosed italic spans lines", {"<i>open", "next"}, "[i:open]¶[i:next]¶");
    row("lone closing tag", {"</i>text"}, "text¶");
    // The first closing tag ends the bold, however many opening tags came before it.
    row("no nesting count", {"<b>a<b>b</b>c</b>"}, "[b:ab]c¶");
    row("begin skips next tag", {"<b><i>x</i></b>"}, "[bi:x]¶");
    row("end skips previous tag", {"<i>a<b>b</i></b>c"}, "[i:a][bi:b]c¶");
    row("unknown tag shown", {"Hello<br>world"}, "Hello<br>world¶");
    // Lines are trimmed, and a blank line gives no line end.
    row("blank line dropped", {"A", "   ", "B"}, "A¶B¶");
    row("lines trimmed", {"  A \t", "\tB"}, "A¶B¶");
    row("line end kept past tag", {"<i>Hello</i>", "World"}, "[i:Hello]¶World¶");
    // A line holding only tags leaves no line end, but its style reaches the next line.
    row("line end of a line of tags", {"A", "<b>", "B"}, "A¶[b:B]¶");
    row("opening tag at the end", {"x<b>"}, "x¶");
    row("underline and strike", {"<u>a</u><s>b</s>"}, "[u:a][s:b]¶");
    row("quoted green", {"<font color=\"#00FF00\">x</font>"}, "[$00FF00:x]¶");
    // A short colour is padded on the left to six digits, "f00" becoming "000f00", and then
    // byte-reversed, which gives $000F00.
    row("short colour padded", {"<font color=#f00>x</font>"}, "[$000F00:x]¶");
    row("colour name ignored", {"<font color=red>x</font>"}, "x¶");
    row("bad hex digit", {"<font color=#12345g>x</font>"}, "x¶");
    // Face names from tags are lower-cased, unlike brace faces.
    row("size and face lower-cased", {"<font size=30 face=Courier>x</font>"}, "[@30~courier:x]¶");
    row("quoted size", {"<font size=\"40\" color=\"#0000ff\">x"}, "[@40$FF0000:x]¶");
    row("unreadable size", {"<font size=\"big\">x</font>"}, "x¶");
    row("face of several words", {"<font face=Times New Roman>x</font>"}, "[~times new roman:x]¶");
    row("quoted face", {"<font face=\"DejaVu Sans\" size=12>x</font>"}, "[@12~dejavu sans:x]¶");
    // A face stays in force after its font tag closes, and it joins the colour of the next font
    // tag.
    row("face carries over", {"<font face=arial>a</font> <font color=#0000ff>b</font>"},
        "[~arial:a] [~arial$FF0000:b]¶");
    row("bare font tag keeps carried face", {"<font face=a>x</font><font>y"}, "[~a:xy]¶");
    row("font lasts across lines", {"<font size=20>a", "b</font>c"}, "[@20:a]¶[@20:b]c¶");
    // A closing font tag with no font open is shown as text, whereas a lone closing style tag is
    // dropped.
    row("extra closing font shown", {"<font color=#ff0000>a</font>b</font>"}, "[$0000FF:a]b</font>¶");
    row("font without > stays text", {"a<font color=#ff0000 b"}, "a<font color=#ff0000 b¶");
    row("stray brackets", {"a > b < c"}, "a > b < c¶");
    row("entities not decoded", {"&amp;"}, "&amp;¶");
    // A caption of only tags yields no characters and no line end.
    row("only tags", {"<b></b>"}, "");
    row("empty caption", {}, "");
}

void TestMarkup::braces_data() {
    QTest::addColumn<QStringList>("caption");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    // Types 2 and 3 use brace codes, with "|" splitting lines inside one caption line. A
    // lower-case code letter lasts for its line, an upper-case one for the whole subtitle.
    auto row = [](const char* name, QStringList caption, const char* expected, int type = 2) {
        QTest::newRow(name) << caption << type << QString::fromUtf8(expected);
    };
    row("line-scope italic", {"{y:i}Hello|World"}, "[i:Hello]¶World¶");
    row("subtitle-scope italic", {"{Y:i}Hello|World"}, "[i:Hello]¶[i:World]¶");
    // A line-scope code of the same kind takes over for its line and ends the subtitle-scope one
    // for the lines after it.
    row("line scope ends subtitle scope", {"{Y:b}one|{y:b}two|three"}, "[b:one]¶[b:two]¶three¶");
    row("several styles", {"{y:b,i}x"}, "[bi:x]¶");
    row("underline and strike", {"{y:us}x"}, "[us:x]¶");
    row("code mid-line", {"a{y:i}b|c"}, "a[i:b]¶c¶");
    // Brace colours are kept in the stored order, so $0000FF stays $0000FF, whereas a tag's
    // #0000FF would become $FF0000.
    row("colour", {"{c:$0000FF}red"}, "[$0000FF:red]¶");
    row("colour needs dollar", {"{c:0000FF}x"}, "x¶");
    row("colour without digits", {"{c:$}x"}, "x¶");
    // "$FF" is padded on the left to $0000FF.
    row("colour scopes", {"{C:$FF}a|{c:$00FF00}b|c"}, "[$0000FF:a]¶[$00FF00:b]¶c¶");
    row("size", {"{s:30}big"}, "[@30:big]¶");
    row("size not a number", {"{s:abc}x"}, "x¶");
    row("subtitle-scope size", {"{S:12}a|b"}, "[@12:a]¶[@12:b]¶");
    row("face keeps case", {"{f:Arial}x"}, "[~Arial:x]¶");
    row("subtitle-scope face", {"{F:Arial}x|y"}, "[~Arial:x]¶[~Arial:y]¶");
    row("styles and colour", {"{y:i}{c:$FF0000}a"}, "[i$FF0000:a]¶");
    // Unknown codes are removed, including MicroDVD frame groups.
    row("unknown code removed", {"{P:10}Hi"}, "Hi¶");
    row("number code removed", {"{1}{2}Hi"}, "Hi¶");
    row("trailing bar", {"Hello|"}, "Hello¶");
    row("leading bar", {"|Hello"}, "Hello¶");
    row("bars in a row", {"a||b"}, "a¶b¶");
    row("unclosed brace stays", {"{unclosed"}, "{unclosed¶");
    row("unclosed code keeps text", {"{y:i x"}, "{y:[i:i x]¶");
    // Only the first caption line is read in the brace dialect.
    row("second caption line ignored", {"a", "b"}, "a¶");
    row("trimmed", {"  a|b  "}, "a¶b¶");
    row("only a code", {"{y:i}"}, "");
    // "I" is read as italic here, and the upper-case Y gives it subtitle scope.
    row("codes are case-sensitive", {"{Y:I}a"}, "[i:a]¶");
    row("type 3 is braces too", {"{y:u}x"}, "[u:x]¶", 3);
    // Angle tags are plain text in the brace dialect.
    row("tags are text in braces", {"<b>x</b>"}, "<b>x</b>¶");
}

void TestMarkup::otherTypesShowNothing() {
    // Types 0, 4 and 255 yield no characters from either step, even when handed a type-1 parse.
    for (int type : {0, 4, 255}) {
        QVERIFY(ParseMarkup({"Hello", "<b>x</b>"}, quint8(type)).Str.empty());
        QCOMPARE(ResolveStyles(ParseMarkup({"Hello"}, 1), quint8(type)).Cnt, 0);
    }
}

void TestMarkup::shownTextIsBounded_data() {
    QTest::addColumn<QStringList>("caption");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("lines");
    // longLine has 5000 characters, more than the 4096 kept, and manyLines has 150 four-letter
    // lines, more than the 100 kept.
    const QString longLine = QString(u'w').repeated(5000);
    QStringList manyLines;
    for (int i = 0; i < 150; ++i)
        manyLines << QStringLiteral("line");
    QTest::newRow("at the character bound") << QStringList{longLine.left(4096)} << 1 << 4096 << 1;
    QTest::newRow("one character more") << QStringList{longLine.left(4097)} << 1 << 4096 << 1;
    QTest::newRow("long line") << QStringList{longLine} << 1 << 4096 << 1;
    // A thousand tags come before 4000 characters, and only the shown characters count toward the
    // bound.
    QTest::newRow("tags do not count") << QStringList{QStringLiteral("<b>").repeated(1000) + longLine.left(4000)} << 1
                                       << 4000 << 1;
    // 150 lines are cut to 100 lines, or 400 characters. The same holds when they are joined by
    // "|" for type 2.
    QTest::newRow("lines, tags") << manyLines << 1 << 400 << 100;
    QTest::newRow("100 lines kept whole") << manyLines.mid(0, 100) << 1 << 400 << 100;
    QTest::newRow("lines, braces") << QStringList{manyLines.join(u'|')} << 2 << 400 << 100;
    QTest::newRow("long line, braces") << QStringList{longLine} << 3 << 4096 << 1;
    // Markup is read from a bounded part of the caption; what lies beyond it is cut before reading.
    QTest::newRow("beyond the input bound") << QStringList{QString(u' ').repeated(MaxCaptionInput) + u'x'} << 1 << 0
                                            << 0;
}

void TestMarkup::shownTextIsBounded() {
    QFETCH(QStringList, caption);
    QFETCH(int, type);
    QFETCH(int, characters);
    QFETCH(int, lines);
    const TSubStrS styled = ResolveStyles(ParseMarkup(caption, quint8(type)), quint8(type));
    QCOMPARE(styled.Cnt, characters);
    // The number of line ends in the result must equal the lines kept, and a non-empty result must
    // end with a line end.
    QCOMPARE(int(std::count_if(styled.Str.begin(), styled.Str.end(), [](const TSubCharS& c) { return c.Le; })),
             lines);
    if (characters > 0)
        QVERIFY(styled.Str.back().Le);
}

void TestMarkup::hexToColor_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("color");
    // HexToColor reads up to six hex digits as RRGGBB and returns BBGGRR, so FF0000 becomes
    // 0x0000FF. Fewer digits are padded on the left, an empty string gives 0, and digits past the
    // sixth are not read.
    QTest::newRow("red") << "FF0000" << true << 0x0000FFu;
    QTest::newRow("lower case") << "00ff00" << true << 0x00FF00u;
    QTest::newRow("padded") << "f00" << true << 0x000F00u;
    QTest::newRow("empty") << "" << true << 0u;
    QTest::newRow("extra digits ignored") << "0000FFzz" << true << 0xFF0000u;
    // A non-hex character among the first six digits, a blank included, makes the conversion fail.
    QTest::newRow("bad digit") << "00g000" << false << 0u;
    QTest::newRow("blank") << "00 000" << false << 0u;
}

void TestMarkup::hexToColor() {
    QFETCH(QString, digits);
    QFETCH(bool, ok);
    QFETCH(uint, color);
    const auto c = HexToColor(digits);
    QCOMPARE(c.has_value(), ok);
    if (ok)
        QCOMPARE(*c, TColor(color));
}

void TestMarkup::fontAttributes_data() {
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("faceIn");
    QTest::addColumn<bool>("result");
    QTest::addColumn<uint>("color");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("faceOut");
    // The colour starts at 12345 and the size at 99, so the expected 0 and -1 show that both are
    // reset before parsing. The face is replaced only when a non-empty face is read.
    QTest::newRow("nothing") << "" << "keep" << false << 0u << -1 << "keep";
    // Blanks around "=" are allowed. In these rows the result is true only where a colour was
    // read.
    QTest::newRow("blanks around =") << " color = #0000ff size = 7" << "" << true << 0xFF0000u << 7 << "";
    QTest::newRow("bad quoted colour") << " color=\"#zz0000\"" << "" << false << 0u << -1 << "";
    QTest::newRow("quoted without #") << " color=\"00ff00\"" << "" << false << 0u << -1 << "";
    // The size takes its leading digits and keeps a leading minus, and a value too large to hold
    // gives -1.
    QTest::newRow("size digits only") << " size=12pt" << "" << false << 0u << 12 << "";
    QTest::newRow("negative quoted size") << " size=\"-3\"" << "" << false << 0u << -3 << "";
    QTest::newRow("size overflow dropped") << " size=99999999999" << "" << false << 0u << -1 << "";
    QTest::newRow("face without =") << " face arial" << "old" << false << 0u << -1 << "old";
    QTest::newRow("empty quoted face") << " face=\"\"" << "old" << false << 0u << -1 << "old";
}

void TestMarkup::fontAttributes() {
    QFETCH(QString, attributes);
    QFETCH(QString, faceIn);
    QFETCH(bool, result);
    QFETCH(uint, color);
    QFETCH(int, size);
    QFETCH(QString, faceOut);
    QString face = faceIn;
    TColor c = 12345;
    qint32 s = 99;
    // ParseFontAttributes writes face, c and s back through its reference arguments.
    QCOMPARE(ParseFontAttributes(attributes, face, c, s), result);
    QCOMPARE(c, TColor(color));
    QCOMPARE(s, size);
    QCOMPARE(face, faceOut);
}

QTEST_GUILESS_MAIN(TestMarkup)
#include "tst_markup.moc"
