#include "TextHeuristics.h"

namespace {

struct Utf16Evidence {
    bool wellFormed = true; // no NUL unit, no unpaired surrogate, no U+FFFE / U+FFFF
    bool allNarrow = true;  // every unit is a zero-extended 8-bit character
    bool lineBreak = false; // holds a CR or LF unit
    qsizetype zeroHigh = 0; // units whose high byte is zero
    qsizetype zeroLow = 0;  // units whose low byte is zero
};

Utf16Evidence examine(QByteArrayView bytes, bool bigEndian)
{
    Utf16Evidence e;
    const uchar *p = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype units = bytes.size() / 2;
    bool expectLowSurrogate = false;
    for (qsizetype i = 0; i < units; ++i) {
        const uchar hi = bigEndian ? p[2 * i] : p[2 * i + 1];
        const uchar lo = bigEndian ? p[2 * i + 1] : p[2 * i];
        const char16_t u = char16_t(hi << 8 | lo);
        const bool isLow = u >= 0xDC00 && u <= 0xDFFF;
        if (u == 0 || u == 0xFFFE || u == 0xFFFF || isLow != expectLowSurrogate) {
            e.wellFormed = false;
            return e;
        }
        expectLowSurrogate = u >= 0xD800 && u <= 0xDBFF;
        if (hi == 0) {
            ++e.zeroHigh;
            if (lo == 0x0A || lo == 0x0D)
                e.lineBreak = true;
        } else {
            e.allNarrow = false;
        }
        if (lo == 0)
            ++e.zeroLow;
    }
    if (expectLowSurrogate)
        e.wellFormed = false;
    return e;
}

bool looksLikeUtf16(const Utf16Evidence &e, qsizetype units)
{
    if (!e.wellFormed)
        return false;
    if (e.allNarrow)
        return true;
    return e.lineBreak && e.zeroHigh * 4 >= units && e.zeroHigh > 2 * e.zeroLow;
}

} // namespace

Utf16Guess GuessUtf16WithoutMark(QByteArrayView bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return Utf16Guess::None;
    const qsizetype units = bytes.size() / 2;
    if (looksLikeUtf16(examine(bytes, false), units))
        return Utf16Guess::LittleEndian;
    if (looksLikeUtf16(examine(bytes, true), units))
        return Utf16Guess::BigEndian;
    return Utf16Guess::None;
}

namespace {

// The length of the valid UTF-8 sequence at p[0] (a byte of 0x80 or more), 0 when invalid.
int validSequenceAt(const uchar *p, qsizetype left)
{
    const uchar b = p[0];
    int extra;
    uchar min2 = 0x80, max2 = 0xBF; // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        if (b == 0xE0)
            min2 = 0xA0; // overlong
        else if (b == 0xED)
            max2 = 0x9F; // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        if (b == 0xF0)
            min2 = 0x90; // overlong
        else if (b == 0xF4)
            max2 = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    if (extra >= left)
        return 0; // cut short by the end
    if (p[1] < min2 || p[1] > max2)
        return 0;
    for (int k = 2; k <= extra; ++k)
        if (p[k] < 0x80 || p[k] > 0xBF)
            return 0;
    return extra + 1;
}

} // namespace

bool LooksLikeUtf8(QByteArrayView bytes)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype valid = 0;
    qsizetype invalid = 0;
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        if (const int length = validSequenceAt(p + i, n - i)) {
            ++valid;
            i += length;
        } else {
            ++invalid;
            ++i;
        }
    }
    return valid > 0 && invalid * 100 <= valid + invalid;
}
