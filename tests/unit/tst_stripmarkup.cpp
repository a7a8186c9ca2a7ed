// Preview stripping of SubRip tags and MicroDVD brace codes.

#include "MarkupStrip.h"

#include <QtTest>

// Data-driven cases for StripMarkup plus a run-time guard; as the rows expect, dialect 1 removes
// SubRip tags, 2 removes MicroDVD codes and any other value returns the text unchanged.
class TestStripMarkup : public QObject {
    Q_OBJECT
private slots:
    void strip_data();
    void strip();
    void longLinesStayLinear();
};

void TestStripMarkup::strip_data()
{
    // The dialect is passed straight to StripMarkup as its second argument, and the preview column
    // is the exact string it must return.
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("preview");
    // SubRip tags
    QTest::newRow("italic") << 1 << "<i>Hello</i>" << "Hello";
    QTest::newRow("italic upper case") << 1 << "<I>Hello</I>" << "Hello";
    QTest::newRow("all simple tags") << 1 << "<b><i><u><s>x</s></u></i></b>" << "x";
    QTest::newRow("font") << 1 << "<font color=#ff0000>Red</font>" << "Red";
    // A bare "<font" opener is removed even with no closing '>', so its attribute text stays
    // behind.
    QTest::newRow("font without end") << 1 << "<font color=red" << " color=red";
    // Only the lower-case font opener is recognised, while the upper-case closing tag still goes
    // as a simple tag.
    QTest::newRow("font tag upper case") << 1 << "<FONT color=red>Hi</FONT>" << "<FONT color=red>Hi";
    QTest::newRow("two fonts") << 1 << "<font a>x</font><font b>y" << "xy";
    // Removals cascade: deleting "<font x>" joins "<fo" and "nt y>" into a new font tag, which is
    // removed in turn.
    QTest::newRow("font made by a removal") << 1 << "<fo<font x>nt y>z" << "z";
    // Removing <b> joins the outer '<' and "i>" into <i>, which is then removed as well.
    QTest::newRow("tag joined by a removal") << 1 << "<<b>i>x" << "x";
    // Unlike the row above, a <b> formed by removing <i> is not removed again.
    QTest::newRow("tag joined by a later tag") << 1 << "<<i>b>x" << "<b>x";
    QTest::newRow("angle brackets as text") << 1 << "a < b > c" << "a < b > c";
    QTest::newRow("SubRip keeps braces") << 1 << "{y:i}x|y" << "{y:i}x|y";
    QTest::newRow("no markup") << 1 << "Plain text" << "Plain text";
    QTest::newRow("empty") << 1 << "" << "";
    // Under Unicode case folding the long s U+017F folds to 's', so this row checks that "<ſ>" is
    // not taken for the <s> tag.
    QTest::newRow("no Unicode case folding") << 1 << QString::fromUtf8("<\u017F>x") << QString::fromUtf8("<\u017F>x");
    // MicroDVD codes
    QTest::newRow("italic and bar") << 2 << "{y:i}Hello|World" << "Hello\r\nWorld";
    QTest::newRow("upper-case style") << 2 << "{Y:B}Hello" << "Hello";
    QTest::newRow("colour") << 2 << "{c:$0000FF}Blue" << "Blue";
    QTest::newRow("colour upper case") << 2 << "{C:$0000FF}Blue" << "Blue";
    QTest::newRow("font and size") << 2 << "{f:Arial}{s:30}Big" << "Big";
    // An unclosed style code loses only its "{y:" prefix, and the rest stays as text.
    QTest::newRow("open style code") << 2 << "{y:i Hello" << "i Hello";
    // A position code is not one of the stripped codes, so it stays as text.
    QTest::newRow("position code stays") << 2 << "{P:0}Text" << "{P:0}Text";
    QTest::newRow("style list") << 2 << "{y:b,i}x" << "x";
    // A code runs to the next closing brace even across a bar, so "|y" goes with it.
    QTest::newRow("later group closes") << 2 << "{c:x|y}z" << "z";
    QTest::newRow("MicroDVD keeps tags") << 2 << "<i>x</i>" << "<i>x</i>";
    QTest::newRow("MicroDVD empty") << 2 << "" << "";
    // other dialects
    QTest::newRow("filler dialect") << 0 << "<i>{y:i}a|b</i>" << "<i>{y:i}a|b</i>";
}

void TestStripMarkup::strip()
{
    QFETCH(int, dialect);
    QFETCH(QString, text);
    QFETCH(QString, preview);
    // StripMarkup takes the raw line and the dialect number and returns the preview string.
    QCOMPARE(StripMarkup(text, dialect), preview);
}

void TestStripMarkup::longLinesStayLinear()
{
    // Every removal restarts at the first occurrence; a line of many unclosed openers must not
    // rescan the whole line for each of them.
    const QString fonts = QString(QStringLiteral("<font")).repeated(200000);
    // Each "<font" opener is removed on its own, so the whole line reduces to an empty string.
    QCOMPARE(StripMarkup(fonts, 1), QString());
    const QString opens = QString(QStringLiteral("{y:")).repeated(200000);
    // Likewise each "{y:" prefix of an unclosed code is dropped, leaving nothing.
    QCOMPARE(StripMarkup(opens, 2), QString());
}

QTEST_APPLESS_MAIN(TestStripMarkup)
#include "tst_stripmarkup.moc"
