#include "CodePages.h"

#include <unicode/ucnv.h>

#include <array>
#include <memory>

namespace {

// Windows-1252 0x80-0x9F; the undefined bytes keep their C1 control.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

inline char16_t cp1252ToUnicode(uchar b)
{
    return (b >= 0x80 && b < 0xA0) ? Cp1252High[b - 0x80] : char16_t(b);
}

int cp1252FromUnicode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] == c)
            return 0x80 + i;
    return -1;
}

struct CodePageName {
    int codePage;
    const char *icuName;
};

constexpr std::array<CodePageName, 14> IcuCodePages = {{
    {874, "windows-874"},   {932, "windows-932"},   {936, "windows-936"},   {949, "windows-949"},
    {950, "windows-950"},   {1250, "windows-1250"}, {1251, "windows-1251"}, {1253, "windows-1253"},
    {1254, "windows-1254"}, {1255, "windows-1255"}, {1256, "windows-1256"}, {1257, "windows-1257"},
    {1258, "windows-1258"}, {1252, "windows-1252"},
}};

int icuIndex(int codePage)
{
    for (size_t i = 0; i < IcuCodePages.size(); ++i)
        if (IcuCodePages[i].codePage == codePage)
            return int(i);
    return -1;
}

using ByteTable = std::array<char16_t, 256>;

// Opening a converter costs far more than converting one subtitle line, so each code page's
// converter is opened once per thread and kept. A single-byte code page is read once, byte by
// byte, into a table: its lines then convert without a call into ICU.
class ConverterCache {
public:
    ~ConverterCache()
    {
        for (UConverter *c : converters)
            if (c)
                ucnv_close(c);
    }
    UConverter *get(int index)
    {
        if (!converters[index] && !failed[index]) {
            UErrorCode err = U_ZERO_ERROR;
            converters[index] = ucnv_open(IcuCodePages[index].icuName, &err);
            if (U_FAILURE(err)) {
                converters[index] = nullptr;
                failed[index] = true;
            } else if (ucnv_getMaxCharSize(converters[index]) == 1) {
                fillTable(converters[index], tables[index]);
                singleByte[index] = true;
            }
        }
        return converters[index];
    }
    // The byte table of a single-byte code page; null for the others.
    const ByteTable *table(int index)
    {
        get(index);
        return singleByte[index] ? &tables[index] : nullptr;
    }

private:
    static void fillTable(UConverter *conv, ByteTable &table)
    {
        for (int b = 0; b < 256; ++b) {
            const char in = char(b);
            UChar out[4] = {QChar::ReplacementCharacter};
            UErrorCode err = U_ZERO_ERROR;
            const int32_t n = ucnv_toUChars(conv, out, 4, &in, 1, &err);
            table[b] = (U_SUCCESS(err) && n == 1) ? char16_t(out[0]) : char16_t(QChar::ReplacementCharacter);
        }
    }

    std::array<UConverter *, IcuCodePages.size()> converters{};
    std::array<bool, IcuCodePages.size()> failed{};
    std::array<bool, IcuCodePages.size()> singleByte{};
    std::array<ByteTable, IcuCodePages.size()> tables{};
};

thread_local ConverterCache converterCache;

void appendIcu(QString &out, UConverter *conv, const char *data, qsizetype size, bool subIsCtrlZ)
{
    if (size <= 0)
        return;
    const qsizetype start = out.size();
    qsizetype capacity = 2 * size + 4;
    out.resize(start + capacity);
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar *>(out.data() + start), int32_t(capacity),
                              data, int32_t(size), &err);
    if (err == U_BUFFER_OVERFLOW_ERROR) {
        capacity = n + 1;
        out.resize(start + capacity);
        err = U_ZERO_ERROR;
        n = ucnv_toUChars(conv, reinterpret_cast<UChar *>(out.data() + start), int32_t(capacity), data,
                          int32_t(size), &err);
    }
    if (U_FAILURE(err))
        n = 0;
    out.resize(start + n);
    if (subIsCtrlZ) {
        // The caller sends no plain ASCII bytes, so a Ctrl-Z can only be the converter's own
        // substitute for an invalid sequence.
        for (qsizetype i = start; i < out.size(); ++i)
            if (out[i] == QChar(0x1A))
                out[i] = QChar(QChar::ReplacementCharacter);
    }
}

bool isSjisLead(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isSjisTrail(uchar b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// ICU's table for 932 is IBM's, which swaps the controls 0x1A, 0x1C and 0x7F and leaves a few
// single bytes unmapped; Windows reads every ASCII byte as itself and maps those single bytes to
// fixed characters. Plain bytes are therefore handled here and only the rest goes to ICU.
QString decodeCp932(UConverter *conv, QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        appendIcu(out, conv, data + runStart, end - runStart, true);
    };
    qsizetype i = 0;
    while (i < size) {
        const uchar b = uchar(data[i]);
        char16_t single = 0;
        if (b < 0x80)
            single = b;
        else if (b == 0x80)
            single = 0x0080;
        else if (b == 0xA0)
            single = 0xF8F0;
        else if (b >= 0xFD)
            single = char16_t(0xF8F1 + (b - 0xFD));
        if (single || b == 0) {
            flush(i);
            out.append(QChar(single));
            runStart = ++i;
        } else if (isSjisLead(b) && i + 1 < size && isSjisTrail(uchar(data[i + 1]))) {
            i += 2;
        } else {
            ++i;
        }
    }
    flush(size);
    return out;
}

} // namespace

int CharsetToCodePage(int charset)
{
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 130: return 949; // Johab fonts read text as Hangeul (949), not as 1361
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 1252;
    }
}

bool IsCodePageSupported(int codePage)
{
    return icuIndex(codePage) >= 0;
}

QString DecodeSystemCodePage(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    DecodeSystemCodePage(bytes, reinterpret_cast<char16_t *>(out.data()));
    return out;
}

void DecodeSystemCodePage(QByteArrayView bytes, char16_t *out)
{
    const uchar *src = reinterpret_cast<const uchar *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = cp1252ToUnicode(src[i]);
}

QByteArray EncodeSystemCodePage(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = cp1252FromUnicode(text[i].unicode());
        dst[i] = char(b < 0 ? '?' : b);
    }
    return out;
}

QString DecodeCodePage(QByteArrayView bytes, int codePage)
{
    if (bytes.isEmpty())
        return QString();
    const int index = icuIndex(codePage);
    if (index < 0 || codePage == SystemCodePage)
        return DecodeSystemCodePage(bytes);
    UConverter *conv = converterCache.get(index);
    if (!conv)
        return DecodeSystemCodePage(bytes);
    if (const ByteTable *table = converterCache.table(index)) {
        QString out(bytes.size(), Qt::Uninitialized);
        char16_t *dst = reinterpret_cast<char16_t *>(out.data());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            dst[i] = (*table)[uchar(bytes[i])];
        return out;
    }
    if (codePage == 932)
        return decodeCp932(conv, bytes);
    QString out;
    appendIcu(out, conv, bytes.data(), bytes.size(), false);
    return out;
}

QString ConvertForCodePage(const QString &text, int codePage)
{
    // Every supported code page reads ASCII as itself: most lines need no work at all.
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && p[i] < 0x80)
        ++i;
    if (i == n)
        return text;
    const int index = icuIndex(codePage);
    const ByteTable *table = index >= 0 ? converterCache.table(index) : nullptr;
    // Text that converts to itself (Western text for a Western font) is returned as it is, so
    // that the two forms of a line share one string.
    if (!table) {
        const QString out = DecodeCodePage(EncodeSystemCodePage(text), codePage);
        return out == text ? text : out;
    }
    // Single-byte code page: encode and decode in one pass.
    QString out(n, Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    bool changed = false;
    for (qsizetype k = 0; k < n; ++k) {
        const int b = cp1252FromUnicode(p[k]);
        dst[k] = (*table)[b < 0 ? '?' : b];
        changed |= dst[k] != p[k];
    }
    return changed ? out : text;
}
