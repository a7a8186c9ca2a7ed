/*
 * Chooses a reader by file extension and loads one subtitle stream into the document. A byte or
 * file load first rejects unreadable kinds, then decodes the bytes into lines with an encoding
 * guess. The lines go, with the font's code page, to the SubRip or MicroDVD reader, which appends
 * after the current count. Success means the count rose.
 */
#include "SubtitleLoader.h"

#include "CodePages.h"
#include "MicroDvdReader.h"
#include "ReaderSlots.h"
#include "SubRipReader.h"
#include "TextDecoding.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString asciiUpper(QString s)
{
    // Only a to z are shifted, so the result does not depend on the locale and other characters
    // stay as they are.
    for (QChar &c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return s;
}

bool startsWithPackHeader(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened or holds fewer than four bytes is not taken as a pack header.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArray("\x00\x00\x01\xBA", 4);
}

} // namespace

quint8 DetectSubtitleKind(const QString &fileName)
{
    // Only the name after the last slash counts, so a dot in a folder name is never an extension;
    // e.g. "clip.Srt" gives ".SRT", while "clip" gives unsupported.
    const QString name = fileName.mid(fileName.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString ext = dot >= 0 ? asciiUpper(name.mid(dot)) : QString();
    if (ext == u".SRT")
        return KindSubRip;
    if (ext == u".TXT")
        return KindMicroDvd;
    if (ext == u".SUB")
        return startsWithPackHeader(fileName) ? KindUnsupported : KindMicroDvd;
    return KindUnsupported;
}

bool ReadSubtitleLines(TSubtitleDocument &doc, quint8 kind, const QStringList &lines, bool unicode,
                       int codePage)
{
    return ReadSubtitleLines(doc, kind, TextLines::fromList(lines), unicode, codePage);
}

bool ReadSubtitleLines(TSubtitleDocument &doc, quint8 kind, TextLines lines, bool unicode, int codePage)
{
    if (lines.isEmpty() || (kind != KindSubRip && kind != KindMicroDvd))
        return false;
    // The budget comes from the text size here, before the lines may be moved into the reader.
    const StreamContext ctx(doc, unicode, codePage, TextBudgetFor(lines.textSize()));
    // The count before reading, so the result tells whether this call added subtitles.
    const int c0 = doc.Cnt1;
    if (kind == KindSubRip)
        ReadSubRip(doc, std::move(lines), ctx);
    else
        ReadMicroDvd(doc, lines, ctx);
    return doc.Cnt1 > c0;
}

namespace {

bool readDecoded(TSubtitleDocument &doc, quint8 kind, DecodedText text, int fontCharset, LoadReport *report)
{
    // Set from the decoding even when the reader then adds nothing.
    if (report)
        report->unicode = text.unicode();
    return ReadSubtitleLines(doc, kind, std::move(text.lines), text.unicode(), CharsetToCodePage(fontCharset));
}

} // namespace

bool LoadSubtitleBytes(TSubtitleDocument &doc, quint8 kind, QByteArrayView bytes, int fontCharset,
                      LoadReport *report)
{
    if (kind != KindSubRip && kind != KindMicroDvd)
        return false;
    return readDecoded(doc, kind, DecodeSubtitleText(bytes), fontCharset, report);
}

bool LoadSubtitleFile(TSubtitleDocument &doc, quint8 kind, const QString &fileName, int fontCharset,
                      LoadReport *report)
{
    if (kind != KindSubRip && kind != KindMicroDvd)
        return false;
    // A missing file fails here without an error text in the report.
    if (!QFileInfo::exists(fileName))
        return false;
    QByteArray bytes;
    QString error;
    if (!ReadSubtitleFileBytes(fileName, bytes, &error)) {
        if (report)
            report->error = error;
        return false;
    }
    // The readers need the bytes only as text: 8-bit text is walked in them, other text
    // replaces them.
    return readDecoded(doc, kind, DecodeSubtitleText(std::move(bytes)), fontCharset, report);
}
