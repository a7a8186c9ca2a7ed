#pragma once
// Recognising Unicode text that carries no byte-order mark.

#include <QByteArrayView>

enum class Utf16Guess { None, LittleEndian, BigEndian };

// UTF-16 without a mark. Text in an 8-bit code page or UTF-8 has no zero bytes, while UTF-16
// subtitle text is full of them: every digit, space, colon and line break of its timings has a
// zero high byte. The bytes are taken as UTF-16 in one byte order when they form well-formed
// UTF-16 without NUL characters and either are all zero-extended 8-bit characters, or hold a
// line break and put at least a quarter of their units' zero bytes in the high byte, more than
// twice as often as in the low byte. The two byte orders cannot both pass.
Utf16Guess GuessUtf16WithoutMark(QByteArrayView bytes);

// Valid UTF-8 (no overlong forms, surrogates or values above U+10FFFF) with at least one
// multi-byte sequence.
bool IsMultiByteUtf8(QByteArrayView bytes);
