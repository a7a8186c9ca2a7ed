// Decoding a file into lines, recognising Unicode text, code pages and reconversion.

#include "CodePages.h"
#include "ReaderSlots.h"
#include "TextDecoding.h"

#include <QtTest>
#include <unicode/ucnv.h>

// Registering TextEncoding lets it be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(TextEncoding)

namespace {

QByteArray bytesOf(const char *s, int n) { return QByteArray(s, n); }
// Taking the size from sizeof keeps embedded NULs. For example, BYTES("ab\0cd\nef") is 8 bytes,
// where a plain const char* constructor would stop after "ab".
#define BYTES(s) bytesOf(s, int(sizeof(s) - 1))

// This list is checked by both asciiIsItselfInEveryCodePage and systemCodePageIsByteExact. The
// last test also uses it to re-read text under each code page.
const int CodePages[] = {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

} // namespace

class TestEncoding : public QObject {
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void strayNulDoesNotMakeUtf16();
    void charsetToCodePage_data();
    void charsetToCodePage();
    void decodeCodePage_data();
    void decodeCodePage();
    void asciiIsItselfInEveryCodePage();
    void systemCodePageIsByteExact();
    void singleByteCodePagesMatchIcu();
    void encodeUnmappable();
    void reconvert();
};

void TestEncoding::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<TextEncoding>("encoding");
    // SystemCodePage is the 8-bit result. Every row expecting it decodes its bytes as 1252, as
    // "1252 bytes" shows.
    const auto sys = TextEncoding::SystemCodePage;
    // CR LF, lone CR and lone LF each end one line. A break at the very end adds no empty line, so
    // "a\r\nb\r\n" gives two lines, not three.
    QTest::newRow("CR LF") << BYTES("a\r\nb\r\n") << QStringList{"a", "b"} << sys;
    QTest::newRow("lone CR") << BYTES("a\rb\r") << QStringList{"a", "b"} << sys;
    QTest::newRow("lone LF") << BYTES("a\nb") << QStringList{"a", "b"} << sys;
    QTest::newRow("blank line kept") << BYTES("a\r\n\r\nb") << QStringList{"a", "", "b"} << sys;
    // LF followed by CR is two separate breaks, not one pair, so it yields "a" and then an empty
    // line.
    QTest::newRow("LF then CR") << BYTES("a\n\r") << QStringList{"a", ""} << sys;
    QTest::newRow("only a break") << BYTES("\n") << QStringList{""} << sys;
    QTest::newRow("empty") << QByteArray() << QStringList{} << sys;
    // The first NUL ends the text. Everything after it, including later lines, is dropped, and
    // "\0ab" gives no lines at all.
    QTest::newRow("ends at NUL") << BYTES("ab\0cd\nef") << QStringList{"ab"} << sys;
    QTest::newRow("NUL first") << BYTES("\0ab") << QStringList{} << sys;
    // Bytes with no 1252 character, such as 0x81, come through as the control character of the
    // same number.
    QTest::newRow("1252 bytes") << BYTES("\x80\x81\xE9\xFF")
                                << QStringList{QString::fromUtf8("\u20AC\u0081\u00E9\u00FF")} << sys;
    QTest::newRow("UTF-8 mark") << BYTES("\xEF\xBB\xBFh\xC3\xA9\nx") << QStringList{u"hé"_qs, "x"}
                                << TextEncoding::Utf8;
    // After a UTF-8 mark an invalid byte becomes U+FFFD and the encoding stays Utf8, rather than
    // falling back to 8-bit.
    QTest::newRow("UTF-8 mark, invalid byte") << BYTES("\xEF\xBB\xBF\xFFz")
                                              << QStringList{QString::fromUtf8("\uFFFDz")} << TextEncoding::Utf8;
    QTest::newRow("UTF-8 mark only") << BYTES("\xEF\xBB\xBF") << QStringList{} << TextEncoding::Utf8;
    QTest::newRow("UTF-8 without mark") << BYTES("h\xC3\xA9\r\n\xE2\x82\xAC") << QStringList{u"hé"_qs, u"€"_qs}
                                        << TextEncoding::Utf8;
    QTest::newRow("four-byte UTF-8") << BYTES("\xF0\x9F\x98\x80") << QStringList{QString::fromUtf8("\U0001F600")}
                                     << TextEncoding::Utf8;
    // Without a mark, a cut sequence, an overlong form, an encoded surrogate or a value past
    // U+10FFFF each makes the whole text 8-bit.
    QTest::newRow("cut UTF-8 is 8-bit") << BYTES("h\xC3") << QStringList{u"hÃ"_qs} << sys;
    QTest::newRow("overlong is 8-bit") << BYTES("\xC0\xAF") << QStringList{u"À¯"_qs} << sys;
    QTest::newRow("UTF-8 surrogate is 8-bit") << BYTES("\xED\xA0\x80")
                                              << QStringList{QString::fromUtf8("\u00ED\u00A0\u20AC")} << sys;
    QTest::newRow("beyond U+10FFFF is 8-bit") << BYTES("\xF4\x90\x80\x80")
                                              << QStringList{QString::fromUtf8("\u00F4\u0090\u20AC\u20AC")} << sys;
    // A rare stray byte in UTF-8 text (at most one in a hundred non-ASCII sequences) becomes U+FFFD;
    // more of them, or no valid sequence at all, leave the text 8-bit.
    const QByteArray e = "\xC3\xA9";
    const QString eacute = QString(u'\u00e9');
    // 99 valid sequences plus one stray byte is exactly one in a hundred, so the text is still
    // UTF-8 and the stray byte becomes U+FFFD.
    QTest::newRow("UTF-8, 1 stray byte in 100") << e.repeated(99) + "\xFF\nx"
                                                << QStringList{eacute.repeated(99) + QChar::ReplacementCharacter, "x"}
                                                << TextEncoding::Utf8;
    // 98 valid sequences with two stray bytes (0xFF and 0x80) exceeds the limit, so the whole
    // text, valid pairs included, is read as 1252.
    QTest::newRow("UTF-8, 2 stray bytes in 100") << e.repeated(98) + "\xFF" + "a\x80"
                                                 << QStringList{u"\u00c3\u00a9"_qs.repeated(98) + u"\u00ffa\u20ac"_qs}
                                                 << sys;
    QTest::newRow("UTF-8, cut at the end") << e.repeated(200) + "\xE2\x82" // one U+FFFD per byte
                                           << QStringList{eacute.repeated(200) + QString(2, QChar::ReplacementCharacter)}
                                           << TextEncoding::Utf8;
    // A single valid pair next to one invalid byte is one stray in two sequences, far above one in
    // a hundred, so the text stays 8-bit.
    QTest::newRow("8-bit with one UTF-8-like pair") << BYTES("caf\xC3\xA9 na\xEFve")
                                                    << QStringList{u"caf\u00c3\u00a9 na\u00efve"_qs} << sys;
    QTest::newRow("ASCII is 8-bit") << BYTES("plain\n") << QStringList{"plain"} << sys;
    QTest::newRow("UTF-16 LE mark") << BYTES("\xFF\xFE" "a\0\n\0b\0") << QStringList{"a", "b"}
                                    << TextEncoding::Utf16LE;
    QTest::newRow("UTF-16 BE mark") << BYTES("\xFE\xFF\0a\0\r\0\n\0b") << QStringList{"a", "b"}
                                    << TextEncoding::Utf16BE;
    // A final odd byte cannot form a UTF-16 unit and is dropped.
    QTest::newRow("UTF-16 odd last byte") << BYTES("\xFF\xFE" "a\0b") << QStringList{"a"} << TextEncoding::Utf16LE;
    QTest::newRow("UTF-16 unpaired surrogate") << BYTES("\xFF\xFE\x00\xD8" "a\0")
                                               << QStringList{QString::fromUtf8("\uFFFDa")} << TextEncoding::Utf16LE;
    QTest::newRow("UTF-16 surrogate pair") << BYTES("\xFF\xFE\x3D\xD8\x00\xDE")
                                           << QStringList{QString::fromUtf8("\U0001F600")} << TextEncoding::Utf16LE;
    // In UTF-16 a zero code unit, not a zero byte, ends the text.
    QTest::newRow("UTF-16 ends at NUL") << BYTES("\xFF\xFE" "a\0\0\0b\0") << QStringList{"a"} << TextEncoding::Utf16LE;
    // FF FE 00 00 is taken as a UTF-16 LE mark followed by U+0000. That unit ends the text, so no
    // lines come out.
    QTest::newRow("UTF-32 LE mark reads as UTF-16") << BYTES("\xFF\xFE\0\0" "a\0\0\0") << QStringList{}
                                                    << TextEncoding::Utf16LE;
    // Without a mark, ASCII with zero high bytes is recognised as UTF-16 in either byte order. A
    // lone "1\0" is already enough.
    QTest::newRow("UTF-16 LE ASCII without mark") << BYTES("1\0\r\0\n\0" "2\0") << QStringList{"1", "2"}
                                                  << TextEncoding::Utf16LE;
    QTest::newRow("UTF-16 LE one character") << BYTES("1\0") << QStringList{"1"} << TextEncoding::Utf16LE;
    QTest::newRow("UTF-16 BE ASCII without mark") << BYTES("\0" "1\0\r\0\n\0" "2") << QStringList{"1", "2"}
                                                  << TextEncoding::Utf16BE;
    QTest::newRow("UTF-16 LE Cyrillic without mark") << BYTES("\x1F\x04\x40\x04\r\0\n\0")
                                                     << QStringList{u"Пр"_qs} << TextEncoding::Utf16LE;
    QTest::newRow("UTF-16 BE Cyrillic without mark") << BYTES("\x04\x1F\x04\x40\0\r\0\n")
                                                     << QStringList{u"Пр"_qs} << TextEncoding::Utf16BE;
    // The same Cyrillic units as the row above, but with no UTF-16 line break, stay 8-bit. The
    // trailing NUL then ends the text after "a".
    QTest::newRow("zero bytes without a line break") << BYTES("\x1F\x04\x40\x04" "a\0")
                                                     << QStringList{QString::fromUtf8("\u001F\u0004@\u0004a")} << sys;
}

void TestEncoding::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(TextEncoding, encoding);
    const DecodedText text = DecodeSubtitleText(bytes);
    QCOMPARE(text.lines.toList(), lines);
    QCOMPARE(text.lines.size(), lines.size());
    QCOMPARE(text.encoding, encoding);
    // Handing the bytes over (as a load from a file does) reads the same lines.
    QCOMPARE(DecodeSubtitleText(QByteArray(bytes)).lines.toList(), lines);
    // unicode() is true for every encoding other than SystemCodePage.
    QCOMPARE(text.unicode(), encoding != TextEncoding::SystemCodePage);
}

void TestEncoding::strayNulDoesNotMakeUtf16()
{
    // An 8-bit file with a NUL in it (padding, a damaged byte) is still 8-bit text.
    QByteArray bytes = "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xE9\r\n";
    bytes += '\0';
    // Padding to an even length gives the bytes a size UTF-16 could have, so only the contents
    // decide. The NUL ends the text after its third line.
    if (bytes.size() % 2)
        bytes += 'x';
    const DecodedText text = DecodeSubtitleText(bytes);
    QCOMPARE(text.encoding, TextEncoding::SystemCodePage);
    QCOMPARE(text.lines.size(), 3);
    QCOMPARE(text.lines.toList().at(2), u"Café"_qs);
}

void TestEncoding::charsetToCodePage_data()
{
    QTest::addColumn<int>("charset");
    QTest::addColumn<int>("codePage");
    // Character sets not in the mapping, such as 1, 2, 77, 255 and -1, all give 1252. 129 and 130
    // both give 949.
    const int table[][2] = {{0, 1252},   {128, 932},  {129, 949},  {130, 949},  {134, 936},
                            {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
                            {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
                            {1, 1252},   {2, 1252},   {77, 1252},  {255, 1252}, {-1, 1252}};
    for (const auto &row : table)
        QTest::addRow("charset %d", row[0]) << row[0] << row[1];
}

void TestEncoding::charsetToCodePage()
{
    QFETCH(int, charset);
    QFETCH(int, codePage);
    QCOMPARE(CharsetToCodePage(charset), codePage);
}

void TestEncoding::decodeCodePage_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("1252 euro") << 1252 << BYTES("\x80") << u"€"_qs;
    // Bytes undefined in a code page decode to the control character of the same number rather
    // than to U+FFFD.
    QTest::newRow("1252 undefined bytes") << 1252 << BYTES("\x81\x8D\x8F\x90\x9D")
                                          << QString::fromUtf8("\u0081\u008D\u008F\u0090\u009D");
    QTest::newRow("1250") << 1250 << BYTES("\x8A\xB9") << u"Šą"_qs;
    QTest::newRow("1250 undefined byte") << 1250 << BYTES("\x81") << QString::fromUtf8("\u0081");
    QTest::newRow("1251") << 1251 << BYTES("\xCF\xF0\xE8\x80") << u"ПриЂ"_qs;
    QTest::newRow("1253") << 1253 << BYTES("\xE1\x80") << u"α€"_qs;
    QTest::newRow("1254") << 1254 << BYTES("\xFD\xDE") << u"ıŞ"_qs;
    QTest::newRow("1255") << 1255 << BYTES("\xF9\xE0") << u"שא"_qs;
    QTest::newRow("1256") << 1256 << BYTES("\xC7\x81") << u"اپ"_qs;
    QTest::newRow("1257") << 1257 << BYTES("\xE0\xD0") << u"ąŠ"_qs;
    QTest::newRow("1258") << 1258 << BYTES("\xF5\xD2") << u"ơ\u0309"_qs;
    QTest::newRow("874") << 874 << BYTES("\xA1\x80") << u"ก€"_qs;
    QTest::newRow("932 kana and kanji") << 932 << BYTES("\x82\xA0\x90\xA2\xB1") << u"あ世ｱ"_qs;
    QTest::newRow("932 backslash and tilde") << 932 << BYTES("\\~") << u"\\~"_qs;
    QTest::newRow("932 controls as Windows") << 932 << BYTES("\x1A\x1C\x7F")
                                             << QString::fromUtf8("\u001A\u001C\u007F");
    QTest::newRow("932 single bytes as Windows") << 932 << BYTES("\x80\xA0\xFD\xFE\xFF")
                                                 << QString::fromUtf8("\u0080\uF8F0\uF8F1\uF8F2\uF8F3");
    // In 932, 0x5C after a lead byte is the second half of one character, not a backslash.
    QTest::newRow("932 trail byte 0x5C") << 932 << BYTES("\x95\x5C") << u"表"_qs;
    // A lead byte at the end, or before a byte that cannot follow it such as 0x1A, becomes U+FFFD,
    // and the following byte is still read on its own.
    QTest::newRow("932 lone lead byte") << 932 << BYTES("a\x82") << QString::fromUtf8("a\uFFFD");
    QTest::newRow("932 lead before a control") << 932 << BYTES("\x82\x1A") << QString::fromUtf8("\uFFFD\u001A");
    QTest::newRow("936") << 936 << BYTES("\xC4\xE3\x80") << u"你€"_qs;
    QTest::newRow("949") << 949 << BYTES("\xB0\xA1") << u"가"_qs;
    QTest::newRow("950") << 950 << BYTES("\xA4\xA4") << u"中"_qs;
    // An unknown code page such as 437 reads as 1252, so 0x80 gives the euro sign.
    QTest::newRow("unknown code page reads as 1252") << 437 << BYTES("\x80") << u"€"_qs;
    QTest::newRow("empty") << 1251 << QByteArray() << QString();
}

void TestEncoding::decodeCodePage()
{
    QFETCH(int, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeCodePage(bytes, codePage), text);
}

void TestEncoding::asciiIsItselfInEveryCodePage()
{
    // The line conversion passes ASCII lines through untouched; this holds it to every table.
    QByteArray ascii;
    for (int b = 1; b < 0x80; ++b)
        ascii += char(b);
    const QString expected = QString::fromLatin1(ascii);
    for (int cp : CodePages) {
        // Each code page must report support before its decoding is compared.
        QVERIFY2(IsCodePageSupported(cp), qPrintable(QString::number(cp)));
        QCOMPARE(DecodeCodePage(ascii, cp), expected);
    }
}

void TestEncoding::systemCodePageIsByteExact()
{
    UErrorCode err = U_ZERO_ERROR;
    // ICU's windows-1252 converter is the reference for the system code page.
    UConverter *icu = ucnv_open("windows-1252", &err);
    QVERIFY(U_SUCCESS(err));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString decoded = DecodeSystemCodePage(all);
    // One character per byte means all 256 byte values decode. Encoding them back must give the
    // same bytes, including the undefined ones.
    QCOMPARE(decoded.size(), 256);
    QCOMPARE(EncodeSystemCodePage(decoded), all);
    QCOMPARE(DecodeCodePage(all, 1252), decoded);
    for (int b = 0; b < 256; ++b) {
        const char in = char(b);
        UChar out[4];
        err = U_ZERO_ERROR;
        // Each byte is converted alone, and ICU must give exactly one UTF-16 unit for it.
        const int n = ucnv_toUChars(icu, out, 4, &in, 1, &err);
        QCOMPARE(n, 1);
        QCOMPARE(decoded[b].unicode(), out[0]);
    }
    ucnv_close(icu);
    // Re-reading 8-bit text with another code page gives the file's bytes decoded with it.
    for (int cp : CodePages)
        QCOMPARE(ConvertForCodePage(decoded, cp), DecodeCodePage(all, cp));
}

void TestEncoding::singleByteCodePagesMatchIcu()
{
    // Single-byte code pages convert through a table; it must read every byte as ICU's converter
    // reads the whole text.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // Only the single-byte pages are checked here. 932, 936, 949 and 950 are covered by the rows
    // of decodeCodePage.
    for (int cp : {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        UErrorCode err = U_ZERO_ERROR;
        UConverter *icu = ucnv_open(QByteArray("windows-" + QByteArray::number(cp)).constData(), &err);
        QVERIFY(U_SUCCESS(err));
        // 600 units leaves room beyond the 256 expected. Comparing whole strings catches a byte
        // that maps to none, or more than one, unit.
        UChar out[600];
        const int n = ucnv_toUChars(icu, out, 600, all.constData(), int(all.size()), &err);
        ucnv_close(icu);
        QVERIFY(U_SUCCESS(err));
        QCOMPARE(DecodeCodePage(all, cp), QString(reinterpret_cast<const QChar *>(out), n));
    }
}

void TestEncoding::encodeUnmappable()
{
    // Characters with no 1252 byte become '?'. The euro sign, which 1252 has at 0x80, is kept.
    QCOMPARE(EncodeSystemCodePage(u"aĀ€Ж"_qs), QByteArray("a?\x80?"));
    // Ж exists in 1251 but not in 1252, so encoding it to the system code page first gives '?'.
    // Decoding that as 1251 then still gives "?".
    QCOMPARE(ConvertForCodePage(u"Ж"_qs, 1251), u"?"_qs);
}

void TestEncoding::reconvert()
{
    // These are the 1251 bytes of "При" as they read under 1252.
    const QString read1252 = QString::fromLatin1("\xCF\xF0\xE8"); // "При" in 1251
    TSubtitleDocument doc;
    // Three slots are built; only the middle one is flagged as Unicode.
    for (bool unicode : {false, true, false}) {
        TSub sub;
        sub.UFlag = unicode;
        sub.TextOrig = sub.TextSub = QStringList{read1252, "x"};
        doc.Subt1.push_back(sub);
        doc.Prew1.push_back(TPrew{read1252, read1252});
    }
    doc.Cnt1 = 3;
    // With a count of 2, only slot 0 changes. Slot 1 is Unicode, and slot 2 lies past the count
    // even though Cnt1 is 3.
    ReconvertSubtitles(doc, 2, 1251);
    QCOMPARE(doc.Subt1[0].TextSub, (QStringList{u"При"_qs, "x"}));
    QCOMPARE(doc.Prew1[0].txt, u"При"_qs);
    // Conversion rewrites TextSub and txt, but the original text and preview stay as first read.
    QCOMPARE(doc.Subt1[0].TextOrig, (QStringList{read1252, "x"}));
    QCOMPARE(doc.Prew1[0].txtOrig, read1252);
    QCOMPARE(doc.Subt1[1].TextSub, (QStringList{read1252, "x"})); // Unicode text stays
    QCOMPARE(doc.Prew1[1].txt, read1252);
    QCOMPARE(doc.Subt1[2].TextSub, (QStringList{read1252, "x"})); // beyond the count
    // Reconverting with 1252 brings back the first reading. Re-encoding the converted "При" would
    // give '?', so the conversion starts from the kept original.
    ReconvertSubtitles(doc, 3, 1252);
    QCOMPARE(doc.Subt1[0].TextSub, (QStringList{read1252, "x"}));
    QCOMPARE(doc.Prew1[0].txt, read1252);
    // The count is bounded by the slots present. Slot 2 is converted, and slot 1, being Unicode,
    // is still skipped.
    ReconvertSubtitles(doc, 1000, 1251); // a count past the end is bounded
    QCOMPARE(doc.Prew1[2].txt, u"При"_qs);
}

// The tests need no QCoreApplication, so the app-less main is used.
QTEST_APPLESS_MAIN(TestEncoding)
#include "tst_encoding.moc"
