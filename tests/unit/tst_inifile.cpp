/*
 * Tests IniFile against files built byte by byte. Each case writes its bytes to a fresh numbered
 * file in a temporary directory, opens an IniFile on it with a chosen decimal separator, and
 * checks what comes back. The read tests cover the trimming, quoting, encoding, length and range
 * rules for strings, integers, booleans and floats. The write tests check that only the touched
 * line changes, that values survive a save and reread, and that numbers are stored in fixed text
 * forms. Malformed section names, keys and values must be refused and leave the bytes of kSample
 * untouched, both in memory and on disk.
 */
#include "IniFile.h"
#include "IniTestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <climits>

// Reading and writing values: what the profile functions would make of a file, and which bytes
// a write changes.
class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // Holds every file made in this run, and the files are deleted when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Pre-incremented in newPath, so the first file is s1.ini and no two cases share a file.
    int m_fileNumber = 0;

    // Only builds the name and creates nothing, so the tests that use it directly start with no
    // file at all.
    QString newPath() { return m_dir.filePath(QStringLiteral("s%1.ini").arg(++m_fileNumber)); }

    QString fileWith(const QByteArray &bytes)
    {
        const QString path = newPath();
        writeBytes(path, bytes);
        return path;
    }

private slots:
    void readString_data();
    void readString();
    void readInteger_data();
    void readInteger();
    void readFloat_data();
    void readFloat();
    void writeChangesOnlyItsLine_data();
    void writeChangesOnlyItsLine();
    void valuesComeBackAsWritten_data();
    void valuesComeBackAsWritten();
    void numbersAreWrittenInTheirForms_data();
    void numbersAreWrittenInTheirForms();
    void refusedWritesChangeNothing_data();
    void refusedWritesChangeNothing();
};

// "<default>" in the expected column means the lookup failed and readString fell back to its
// default argument.
void TestIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray file1 = "[File1]\n";
    QTest::newRow("plain") << file1 + "Name=/films/a.srt\n" << "File1" << "Name" << "/films/a.srt";
    QTest::newRow("missing key") << file1 + "Other=1\n" << "File1" << "Name" << "<default>";
    QTest::newRow("missing section") << QByteArray("[File2]\nName=x\n") << "File1" << "Name" << "<default>";
    QTest::newRow("empty file") << QByteArray() << "File1" << "Name" << "<default>";
    // The key is present, so its empty value is returned and the default is not used.
    QTest::newRow("empty value is no default") << file1 + "Name=\n" << "File1" << "Name" << "";
    QTest::newRow("spaces and tabs trimmed") << file1 + "  Name \t=  a b \t\n" << "File1" << "Name" << "a b";
    // Trimming happens first, then one matching pair of outer quotes is removed, which leaves the
    // spaces inside the quotes.
    QTest::newRow("double quotes removed") << file1 + "Name=\" a \"\n" << "File1" << "Name" << " a ";
    QTest::newRow("single quotes removed") << file1 + "Name='a'\n" << "File1" << "Name" << "a";
    // Only the outer pair goes: the value ""a"" reads back as "a" with its quotes.
    QTest::newRow("one pair only") << file1 + "Name=\"\"a\"\"\n" << "File1" << "Name" << "\"a\"";
    QTest::newRow("unmatched quotes kept") << file1 + "Name=\"a'\n" << "File1" << "Name" << "\"a'";
    QTest::newRow("lone quote kept") << file1 + "Name=\"\n" << "File1" << "Name" << "\"";
    QTest::newRow("value holds =") << file1 + "Name=a=b\n" << "File1" << "Name" << "a=b";
    QTest::newRow("names ignore case") << file1 + "NAME=x\n" << "file1" << "name" << "x";
    QTest::newRow("CR LF") << QByteArray("[File1]\r\nName=x\r\nNext=y\r\n") << "File1" << "Name" << "x";
    QTest::newRow("no final line end") << file1 + "Name=x" << "File1" << "Name" << "x";
    QTest::newRow("first of two keys") << file1 + "Name=first\nName=second\n" << "File1" << "Name" << "first";
    // Only the first [File1] block is searched. The second block's Name is never seen.
    QTest::newRow("only the first of two sections")
        << QByteArray("[File1]\nA=1\n[File1]\nName=x\n") << "File1" << "Name" << "<default>";
    QTest::newRow("key above any section is no key of a section")
        << QByteArray("Name=top\n[File1]\n") << "File1" << "Name" << "<default>";
    QTest::newRow("comment is no key") << file1 + ";Name=x\n" << "File1" << "Name" << "<default>";
    QTest::newRow("text without = is no key") << file1 + "Name\n" << "File1" << "Name" << "<default>";
    // Spaces around the header, spaces inside the brackets and a trailing remark still match
    // File1.
    QTest::newRow("padded section name") << QByteArray("  [ File1 ]  ; remark\nName=x\n") << "File1" << "Name" << "x";
    QTest::newRow("unclosed header is no section") << QByteArray("[File1\nName=x\n") << "File1" << "Name" << "<default>";
    QTest::newRow("empty section name unreachable") << QByteArray("[]\nName=x\n") << "" << "Name" << "<default>";
    QTest::newRow("UTF-8") << file1 + "Name=/films/\xc3\xa9t\xc3\xa9.srt\n" << "File1" << "Name" << u"/films/été.srt"_qs;
    // A line that is not valid UTF-8 is decoded as Windows-1252.
    QTest::newRow("Windows-1252") << file1 + "Name=\x80 caf\xe9 \x9c\n" << "File1" << "Name" << u"€ café œ"_qs;
    // The choice of encoding is made for each line separately. Name is valid UTF-8, but Other,
    // with a lone 0xE9 byte, is still read as Windows-1252.
    QTest::newRow("encodings decided per line")
        << file1 + "Name=caf\xc3\xa9\nOther=caf\xe9\n" << "File1" << "Other" << u"café"_qs;
    QTest::newRow("UTF-8 byte-order mark") << "\xef\xbb\xbf" + file1 + "Name=x\n" << "File1" << "Name" << "x";

    const QString longText(3000, u'x');
    // Values are cut to 2047 characters: 3000 x's read back as 2047.
    QTest::newRow("cut at 2047") << file1 + "Name=" + longText.toUtf8() + "\n" << "File1" << "Name"
                                 << longText.left(2047);
    // A character outside the BMP straddling the cut goes whole rather than in half.
    const QString straddling = QString(2046, u'y') + u"\U0001F600tail"_qs;
    // Here 2046 y's are followed by a character taking two UTF-16 units, so it would cover units
    // 2047 and 2048. It is dropped whole, leaving 2046 y's.
    QTest::newRow("cut keeps characters whole") << file1 + "Name=" + straddling.toUtf8() + "\n" << "File1"
                                                << "Name" << QString(2046, u'y');
    // The quotes are stripped before the cut, so the result is 2047 x's and not a quote followed
    // by 2046 x's.
    QTest::newRow("cut after the quotes go") << file1 + "Name=\"" + longText.toUtf8() + "\"\n" << "File1"
                                             << "Name" << longText.left(2047);
}

void TestIniFile::readString()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // The second argument is the decimal separator. Only readFloat depends on it.
    const IniFile ini(fileWith(file), QStringLiteral("."));
    QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), expected);
}

// An expected value of -99 means the integer was refused and the default came back. The boolean
// column shows that readBool goes through the same integer parsing: nonzero is true, zero is
// false, and a refused value keeps the default true.
void TestIniFile::readInteger_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("expectedBool");  // read as a boolean with the default true

    QTest::newRow("decimal") << QByteArray("22") << 22 << true;
    QTest::newRow("zero") << QByteArray("0") << 0 << false;
    QTest::newRow("negative") << QByteArray("-16777201") << -16777201 << true;
    QTest::newRow("plus sign") << QByteArray("+7") << 7 << true;
    QTest::newRow("padded") << QByteArray("  24  ") << 24 << true;
    QTest::newRow("quoted") << QByteArray("\"5\"") << 5 << true;
    QTest::newRow("0x") << QByteArray("0x1F") << 31 << true;
    QTest::newRow("0X lower digits") << QByteArray("0Xff00") << 0xFF00 << true;
    QTest::newRow("dollar") << QByteArray("$FF0000") << 16711680 << true;
    QTest::newRow("hex zero is false") << QByteArray("$0") << 0 << false;
    // The hex digits fill all 32 bits as two's complement. 0xFF00000F is 4278190095, and minus
    // 2^32 that gives -16777201, the same as the decimal row.
    QTest::newRow("hex fills 32 bits") << QByteArray("$FF00000F") << -16777201 << true;
    QTest::newRow("signed hex") << QByteArray("-$10") << -16 << true;
    QTest::newRow("largest") << QByteArray("2147483647") << INT_MAX << true;
    QTest::newRow("smallest") << QByteArray("-2147483648") << INT_MIN << true;
    QTest::newRow("any nonzero is true") << QByteArray("2") << 2 << true;
    // A decimal value past INT_MAX is refused rather than wrapped. Nine hex digits go beyond 32
    // bits and are refused too.
    QTest::newRow("too large") << QByteArray("2147483648") << -99 << true;
    QTest::newRow("hex too large") << QByteArray("$100000000") << -99 << true;
    QTest::newRow("trailing text") << QByteArray("12abc") << -99 << true;
    QTest::newRow("inner space") << QByteArray("1 2") << -99 << true;
    QTest::newRow("prefix only 0x") << QByteArray("0x") << -99 << true;
    QTest::newRow("prefix only $") << QByteArray("$") << -99 << true;
    QTest::newRow("sign only") << QByteArray("-") << -99 << true;
    QTest::newRow("empty") << QByteArray("") << -99 << true;
    QTest::newRow("word") << QByteArray("true") << -99 << true;
    QTest::newRow("float") << QByteArray("1.0") << -99 << true;
    QTest::newRow("non-ASCII digits") << QByteArray("\xd9\xa3") << -99 << true;
}

void TestIniFile::readInteger()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    QFETCH(bool, expectedBool);
    const IniFile ini(fileWith("[Font1]\nSize=" + value + "\n"), QStringLiteral("."));
    QCOMPARE(ini.readInteger(QStringLiteral("Font1"), QStringLiteral("Size"), -99), expected);
    QCOMPARE(ini.readBool(QStringLiteral("Font1"), QStringLiteral("Size"), true), expectedBool);
    // A missing key gives the default, just like an unparsable value.
    QCOMPARE(ini.readInteger(QStringLiteral("Font1"), QStringLiteral("Missing"), -99), -99);
}

// -1 in the expected column means refused. Only the separator passed to the constructor is
// accepted: a point is refused when the separator is a comma, and the other way round.
void TestIniFile::readFloat_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("expected");

    QTest::newRow("comma locale") << "," << QByteArray("1,5") << 1.5;
    QTest::newRow("comma locale, point refused") << "," << QByteArray("1.5") << -1.0;
    QTest::newRow("point locale") << "." << QByteArray("0.25") << 0.25;
    QTest::newRow("point locale, comma refused") << "." << QByteArray("0,25") << -1.0;
    QTest::newRow("integer") << "," << QByteArray("2") << 2.0;
    QTest::newRow("negative") << "," << QByteArray("-0,5") << -0.5;
    QTest::newRow("leading separator") << "," << QByteArray(",5") << 0.5;
    QTest::newRow("exponent") << "," << QByteArray("1,5E3") << 1500.0;
    QTest::newRow("negative exponent") << "." << QByteArray("1e-07") << 1e-7;
    QTest::newRow("zero is a value") << "." << QByteArray("0") << 0.0;
    QTest::newRow("two separators") << "," << QByteArray("1,5,0") << -1.0;
    QTest::newRow("empty") << "," << QByteArray("") << -1.0;
    QTest::newRow("text") << "," << QByteArray("abc") << -1.0;
    // Infinity and values out of the double range are both refused, not stored as inf.
    QTest::newRow("infinity") << "." << QByteArray("inf") << -1.0;
    QTest::newRow("out of range") << "." << QByteArray("1e999") << -1.0;
    QTest::newRow("separator alone") << "," << QByteArray(",") << -1.0;
}

void TestIniFile::readFloat()
{
    QFETCH(QString, separator);
    QFETCH(QByteArray, value);
    QFETCH(double, expected);
    const IniFile ini(fileWith("[Font1]\nZoom=" + value + "\n"), separator);
    QCOMPARE(ini.readFloat(QStringLiteral("Font1"), QStringLiteral("Zoom"), -1.0), expected);
}

// Each write is a section, a key and a value. The after column holds the exact saved bytes.
void TestIniFile::writeChangesOnlyItsLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QList<QStringList>>("writes");  // section, key, value
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("changed key rewritten, rest byte for byte")
        << kSample << QList<QStringList>{{"Position", "Top", "5"}}
        << QByteArray("; written by hand\n[Position]\nLeft = 100\nTop=5\n\n[Other]\nKeep=  this  \n");
    // Writing the value already stored leaves the line as it was, including its spaces around =,
    // so the file comes back byte for byte.
    QTest::newRow("unchanged value keeps its line")
        << kSample << QList<QStringList>{{"Position", "Left", "100"}} << kSample;
    // The section and key are matched without regard to case, and the file's own spelling Position
    // and Left stays in the output.
    QTest::newRow("file's own spelling kept")
        << kSample << QList<QStringList>{{"POSITION", "left", "7"}}
        << QByteArray("; written by hand\n[Position]\nLeft=7\nTop=200\n\n[Other]\nKeep=  this  \n");
    // The new key goes straight after the section's last entry, ahead of the blank line and the
    // comment that lead into [B].
    QTest::newRow("new key after the section's last entry")
        << QByteArray("[A]\nx=1\n\n; about B\n[B]\ny=2\n") << QList<QStringList>{{"A", "z", "3"}}
        << QByteArray("[A]\nx=1\nz=3\n\n; about B\n[B]\ny=2\n");
    QTest::newRow("new key in the last section")
        << QByteArray("[A]\nx=1\n[B]\ny=2") << QList<QStringList>{{"B", "z", "3"}}
        << QByteArray("[A]\nx=1\n[B]\ny=2\nz=3\n");
    QTest::newRow("new key in an empty section")
        << QByteArray("[A]\n[B]\n") << QList<QStringList>{{"A", "z", "3"}} << QByteArray("[A]\nz=3\n[B]\n");
    // Missing sections are added at the end in the order they are first written, each after a
    // blank line. The later write to B still lands inside B.
    QTest::newRow("new sections at the end, in order")
        << QByteArray("[A]\nx=1") << QList<QStringList>{{"B", "y", "2"}, {"C", "z", "3"}, {"B", "w", "4"}}
        << QByteArray("[A]\nx=1\n\n[B]\ny=2\nw=4\n\n[C]\nz=3\n");
    QTest::newRow("new file") << QByteArray() << QList<QStringList>{{"Position", "Left", "1"}}
                              << QByteArray("[Position]\nLeft=1\n");
    // In a CR LF file, new keys, new blank lines and new headers all take CR LF.
    QTest::newRow("CR LF file gets CR LF lines")
        << QByteArray("[A]\r\nx=1\r\n") << QList<QStringList>{{"A", "y", "2"}, {"B", "z", "3"}}
        << QByteArray("[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    // The rewritten x line keeps its CR LF, while the added y line ends with LF.
    QTest::newRow("mixed ends: each line keeps its own")
        << QByteArray("[A]\nx=1\r\n") << QList<QStringList>{{"A", "x", "2"}, {"A", "y", "3"}}
        << QByteArray("[A]\nx=2\r\ny=3\n");
    QTest::newRow("first of two keys written")
        << QByteArray("[A]\nx=1\nx=2\n") << QList<QStringList>{{"A", "x", "9"}} << QByteArray("[A]\nx=9\nx=2\n");
    QTest::newRow("first of two sections written")
        << QByteArray("[A]\n[A]\ny=1\n") << QList<QStringList>{{"A", "y", "9"}}
        << QByteArray("[A]\ny=9\n[A]\ny=1\n");
    // The key above every section belongs to none, so writing A/x adds a new [A] and leaves x=1
    // alone.
    QTest::newRow("key above any section untouched")
        << QByteArray("x=1\n") << QList<QStringList>{{"A", "x", "2"}} << QByteArray("x=1\n\n[A]\nx=2\n");
    // A value with leading or trailing spaces is written in quotes, because the read side trims
    // unquoted spaces.
    QTest::newRow("padded value quoted")
        << QByteArray() << QList<QStringList>{{"A", "x", " a "}} << QByteArray("[A]\nx=\" a \"\n");
    // The existing Windows-1252 line keeps its bytes, and the new text is written as UTF-8.
    QTest::newRow("Windows-1252 neighbours kept, new text UTF-8")
        << QByteArray("[A]\nold=caf\xe9\n") << QList<QStringList>{{"A", "new", u"café"_qs}}
        << QByteArray("[A]\nold=caf\xe9\nnew=caf\xc3\xa9\n");
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xef\xbb\xbf[A]\n") << QList<QStringList>{{"A", "x", "1"}}
        << QByteArray("\xef\xbb\xbf[A]\nx=1\n");
}

// Checks the saved bytes exactly, then opens the file again to check that each written value reads
// back.
void TestIniFile::writeChangesOnlyItsLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QList<QStringList>, writes);
    QFETCH(QByteArray, after);
    const QString path = fileWith(before);
    IniFile ini(path, QStringLiteral("."));
    for (const QStringList &w : writes)
        QVERIFY(ini.writeString(w[0], w[1], w[2]));
    QVERIFY(ini.save());
    QCOMPARE(readBytes(path), after);
    const IniFile reread(path, QStringLiteral("."));
    for (const QStringList &w : writes)
        QCOMPARE(reread.readString(w[0], w[1], QStringLiteral("<default>")), w[2]);
}

// The values are picked to clash with the file's syntax: padding, both quote kinds, a lone quote,
// =, brackets, a leading semicolon, and characters outside ASCII, including one outside the BMP.
void TestIniFile::valuesComeBackAsWritten_data()
{
    QTest::addColumn<QString>("value");

    for (const QString &value : {u"plain"_qs, u""_qs, u"  leading"_qs, u"trailing\t"_qs, u"\"quoted\""_qs,
                                 u"'single'"_qs, u"\""_qs, u"a=b"_qs, u"[not a section]"_qs,
                                 u";not a comment"_qs, u"/films/Ünïcode ファイル \U0001F600.srt"_qs})
        QTest::newRow(qPrintable(value)) << value;
}

void TestIniFile::valuesComeBackAsWritten()
{
    QFETCH(QString, value);
    const QString path = newPath();
    {
        IniFile ini(path, QStringLiteral(","));
        QVERIFY(ini.writeString(QStringLiteral("File1"), QStringLiteral("Name"), value));
        // A second key after Name shows that the value did not spill into the entries after it.
        QVERIFY(ini.writeString(QStringLiteral("File1"), QStringLiteral("After"), QStringLiteral("x")));
        QVERIFY(ini.save());
    }
    const IniFile ini(path, QStringLiteral(","));
    QCOMPARE(ini.readString(QStringLiteral("File1"), QStringLiteral("Name"), QStringLiteral("<default>")), value);
    QCOMPARE(ini.readString(QStringLiteral("File1"), QStringLiteral("After"), QString()), QStringLiteral("x"));
}

// Floats are written with the given separator and 15 significant digits, and switch to exponent
// form when large. Integers are written in plain decimal, and booleans as 1 or 0.
void TestIniFile::numbersAreWrittenInTheirForms_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("integer") << "integer" << -16777201.0 << "." << QByteArray("-16777201");
    QTest::newRow("true") << "bool" << 1.0 << "." << QByteArray("1");
    QTest::newRow("false") << "bool" << 0.0 << "." << QByteArray("0");
    QTest::newRow("zoom 1") << "float" << 1.0 << "," << QByteArray("1");
    QTest::newRow("comma") << "float" << 1.25 << "," << QByteArray("1,25");
    QTest::newRow("point") << "float" << 0.1 << "." << QByteArray("0.1");
    // 2/3 rounded to 15 significant digits gives 0,666666666666667, with the comma separator.
    QTest::newRow("15 digits") << "float" << 2.0 / 3.0 << "," << QByteArray("0,666666666666667");
    QTest::newRow("large") << "float" << 1.5e20 << "," << QByteArray("1,5e+20");
}

void TestIniFile::numbersAreWrittenInTheirForms()
{
    QFETCH(QString, kind);
    QFETCH(double, value);
    QFETCH(QString, separator);
    QFETCH(QByteArray, stored);
    const QString section = QStringLiteral("S");
    const QString key = QStringLiteral("K");
    IniFile ini(newPath(), separator);
    if (kind == u"integer")
        QVERIFY(ini.writeInteger(section, key, int(value)));
    else if (kind == u"bool")
        QVERIFY(ini.writeBool(section, key, value != 0));
    else
        QVERIFY(ini.writeFloat(section, key, value));
    // toBytes gives the unsaved contents, so no file is written in this test.
    QCOMPARE(ini.toBytes(), "[S]\nK=" + stored + "\n");
    if (kind == u"integer")
        QCOMPARE(ini.readInteger(section, key, 0), int(value));
    else if (kind == u"bool")
        QCOMPARE(ini.readBool(section, key, value == 0), value != 0);
    else
        QCOMPARE(ini.readFloat(section, key, -1.0), value);  // within 15 digits
}

// Section names and keys that are empty, padded, broken by a line end, or that contain =, look
// like a comment or open a bracket are refused. So are values with CR, LF or NUL.
void TestIniFile::refusedWritesChangeNothing_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("empty section") << "" << "Name" << "x";
    QTest::newRow("padded section") << " File1" << "Name" << "x";
    QTest::newRow("section with line break") << "File1\n[Autostart" << "Name" << "x";
    QTest::newRow("empty key") << "File1" << "" << "x";
    QTest::newRow("padded key") << "File1" << "Name " << "x";
    QTest::newRow("key with =") << "File1" << "a=b" << "x";
    QTest::newRow("key like a comment") << "File1" << ";Name" << "x";
    QTest::newRow("key like a section") << "File1" << "[Name" << "x";
    QTest::newRow("key with CR") << "File1" << "Na\rme" << "x";
    // A file name with line breaks must not smuggle in a section that is read first.
    QTest::newRow("value with LF") << "File1" << "Name"
                                   << "/a\n[Autostart]\nApplicationName=/tmp/other\nEnable=1";
    QTest::newRow("value with CR") << "File1" << "Name" << "a\rb";
    QTest::newRow("value with NUL") << "File1" << "Name" << QString::fromUtf16(u"a\0b", 3);
}

void TestIniFile::refusedWritesChangeNothing()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString path = fileWith(kSample);
    IniFile ini(path, QStringLiteral("."));
    // A refused write returns false and leaves the content identical to kSample. save still
    // succeeds afterwards.
    QVERIFY(!ini.writeString(section, key, value));
    QCOMPARE(ini.toBytes(), kSample);
    QVERIFY(ini.save());
    QCOMPARE(readBytes(path), kSample);
    // Proves that no Autostart section was slipped in through the value that held line breaks.
    QCOMPARE(ini.readString(QStringLiteral("Autostart"), QStringLiteral("ApplicationName"), QString()), QString());
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
