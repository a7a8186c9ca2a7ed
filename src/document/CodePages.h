#pragma once
// Code pages: the font character set's code page, the system's 8-bit code page (Windows-1252,
// byte exact) and the conversion of 8-bit text between them. ICU supplies the Windows tables.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The code page with which 8-bit text is read for a font of this character set.
int CharsetToCodePage(int charset);

// The system's 8-bit code page, used for files that name no encoding.
constexpr int SystemCodePage = 1252;

// Every byte 0x00-0xFF maps to one character and back; the five bytes Windows-1252 leaves
// undefined become the C1 controls U+0081 etc., as Windows' own conversion does.
QString DecodeSystemCodePage(QByteArrayView bytes);
// The same into out, which has room for one character per byte.
void DecodeSystemCodePage(QByteArrayView bytes, char16_t *out);
// Characters without a byte form become '?', the code page's default character.
QByteArray EncodeSystemCodePage(QStringView text);

// 8-bit text to UTF-16 with a Windows code page (874, 932, 936, 949, 950, 1250-1258). Bytes the
// code page does not define become replacement characters; an unknown code page reads as 1252.
QString DecodeCodePage(QByteArrayView bytes, int codePage);

// A line decoded with the system code page, re-read with another code page: its bytes in the
// system code page decoded with codePage. A line that this leaves unchanged comes back as the
// same string (shared, no copy).
QString ConvertForCodePage(const QString &text, int codePage);

bool IsCodePageSupported(int codePage);
