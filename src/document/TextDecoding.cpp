/*
 * Turns a subtitle file's bytes into decoded lines. Detection tries a byte-order mark first, then
 * UTF-16 and UTF-8 without a mark, and falls back to 8-bit text. Decoding cuts off the mark and
 * builds the lines, keeping 8-bit text in its bytes. Files are read only when they are regular and
 * within the size limit. IsUnicodeFile combines that read with the detection.
 */
#include "TextDecoding.h"

#include "CodePages.h"
#include "TextHeuristics.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool startsWith(QByteArrayView bytes, std::initializer_list<uchar> mark)
{
    // Input shorter than the mark cannot start with it, which also keeps the loop inside the
    // bytes.
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype i = 0;
    for (uchar b : mark)
        if (uchar(bytes[i++]) != b)
            return false;
    return true;
}

QString decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    // Three bytes give one unit, and the third byte is dropped.
    const qsizetype units = bytes.size() / 2; // an odd last byte is no character
    const uchar *p = reinterpret_cast<const uchar *>(bytes.data());
    QString out(units, Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < units; ++i) {
        const uchar a = p[2 * i], b = p[2 * i + 1];
        dst[i] = bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
    }
    // Unpaired surrogates are invalid sequences: they become replacement characters.
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = dst[i];
        // A high surrogate followed by a low one is kept as a pair and both are skipped. For
        // example, D83D DE00 stays, while D83D 0041 becomes FFFD 0041, and a lone DE00 becomes
        // FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && dst[i + 1] >= 0xDC00 && dst[i + 1] <= 0xDFFF)
            ++i;
        else if (u >= 0xD800 && u <= 0xDFFF)
            dst[i] = QChar::ReplacementCharacter;
    }
    return out;
}

} // namespace

TextEncoding DetectTextEncoding(QByteArrayView bytes, bool *hasMark)
{
    // Set first and cleared only after all three marks failed, so it ends up true exactly when a
    // mark was found.
    if (hasMark)
        *hasMark = true;
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return TextEncoding::Utf8;
    if (startsWith(bytes, {0xFF, 0xFE}))
        return TextEncoding::Utf16LE;
    if (startsWith(bytes, {0xFE, 0xFF}))
        return TextEncoding::Utf16BE;
    if (hasMark)
        *hasMark = false;
    switch (GuessUtf16WithoutMark(bytes)) {
    case Utf16Guess::LittleEndian: return TextEncoding::Utf16LE;
    case Utf16Guess::BigEndian: return TextEncoding::Utf16BE;
    case Utf16Guess::None: break;
    }
    // Without a mark, the UTF-16 guess comes first. UTF-8 wins over the code page only when
    // LooksLikeUtf8 accepts the bytes.
    return LooksLikeUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::SystemCodePage;
}

namespace {

// 8-bit text keeps its bytes: those of owned when given, else a copy of the view's.
DecodedText decode(QByteArrayView bytes, QByteArray *owned)
{
    DecodedText result;
    result.encoding = DetectTextEncoding(bytes, &result.hasMark);
    switch (result.encoding) {
    case TextEncoding::SystemCodePage:
        // Only this branch keeps the bytes; with owned given they are moved in instead of copied.
        result.lines = TextLines::fromSystemCodePage(owned ? std::move(*owned) : bytes.toByteArray());
        break;
    case TextEncoding::Utf8:
        // The three mark bytes are skipped, and the UTF-16 branch skips two.
        result.lines = TextLines(QString::fromUtf8(bytes.sliced(result.hasMark ? 3 : 0)));
        break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        result.lines = TextLines(decodeUtf16(bytes.sliced(result.hasMark ? 2 : 0),
                                             result.encoding == TextEncoding::Utf16BE));
        break;
    }
    return result;
}

} // namespace

DecodedText DecodeSubtitleText(QByteArrayView bytes)
{
    return decode(bytes, nullptr);
}

DecodedText DecodeSubtitleText(QByteArray &&bytes)
{
    QByteArray owned = std::move(bytes);
    // owned outlives decode, so the view it is passed as stays valid. For Unicode text it is freed
    // when this function returns, since only the 8-bit branch moves it into the result.
    return decode(owned, &owned);
}

bool ReadSubtitleFileBytes(const QString &fileName, QByteArray &bytes, QString *error)
{
    // Cleared first so that a check failing before the read leaves no bytes from an earlier call.
    bytes.clear();
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(fileName);
    if (!info.exists())
        return fail(QStringLiteral("The file does not exist."));
    // Directories, pipes and devices are not subtitle files, and reading some of them never ends.
    if (!info.isFile())
        return fail(QStringLiteral("Not a regular file."));
    // Checked before reading so an oversized file is not loaded, and checked again after the read
    // in case the file grew in between.
    if (info.size() > MaxSubtitleFileBytes)
        return fail(QStringLiteral("The file is too large for a subtitle file."));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (bytes.size() > MaxSubtitleFileBytes) {
        bytes.clear();
        return fail(QStringLiteral("The file is too large for a subtitle file."));
    }
    return true;
}

bool IsUnicodeFile(const QString &fileName)
{
    QByteArray bytes;
    if (!ReadSubtitleFileBytes(fileName, bytes))
        return false;
    // A file that cannot be read counts as not Unicode.
    return DetectTextEncoding(bytes) != TextEncoding::SystemCodePage;
}
