#pragma once
// A subtitle file's bytes to the list of lines the readers work on, and whether its text was
// read as Unicode (the subtitles' UFlag: Unicode text is never converted for a code page).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "TextLines.h"

enum class TextEncoding {
    SystemCodePage, // 8-bit text, read with Windows-1252 byte for byte
    Utf8,           // a UTF-8 mark, or UTF-8 with multi-byte sequences and rare invalid bytes
    Utf16LE,
    Utf16BE,
};

struct DecodedText {
    TextLines lines;
    TextEncoding encoding = TextEncoding::SystemCodePage;
    bool hasMark = false;
    bool unicode() const { return encoding != TextEncoding::SystemCodePage; }
};

// The encoding the bytes are read with (marks first, then UTF-16 and UTF-8 without a mark).
TextEncoding DetectTextEncoding(QByteArrayView bytes, bool *hasMark = nullptr);

DecodedText DecodeSubtitleText(QByteArrayView bytes);
// The same, taking the bytes: 8-bit text keeps them without a copy, other text frees them once
// decoded.
DecodedText DecodeSubtitleText(QByteArray &&bytes);

// True when the file's text is read as Unicode; false when it cannot be read.
bool IsUnicodeFile(const QString &fileName);

// Files above this size are not read: no subtitle file comes near it, and reading one would only
// exhaust memory.
constexpr qint64 MaxSubtitleFileBytes = 32 * 1024 * 1024;

// Reads a regular file of at most MaxSubtitleFileBytes; false (with a reason) otherwise.
bool ReadSubtitleFileBytes(const QString &fileName, QByteArray &bytes, QString *error = nullptr);
