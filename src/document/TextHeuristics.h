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

// UTF-8 text without a mark: at least one valid multi-byte sequence (no overlong forms,
// surrogates or values above U+10FFFF), and invalid bytes rare: at most one in a hundred of the
// text's non-ASCII sequences, each invalid byte counting as one. A damaged byte in a UTF-8 file
// is then read as U+FFFD instead of turning every line into 8-bit mojibake, while 8-bit text,
// whose letters are invalid UTF-8 almost everywhere, stays 8-bit.
bool LooksLikeUtf8(QByteArrayView bytes);
