// Fuzz target: subtitle markup in all dialects, read into styled characters.
// Input: the first byte picks the dialect (1 tags, 2 or 3 braces, anything else as given), the rest
// is UTF-8 caption text with lines separated by LF.

#include "SubtitleMarkup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // A caption is a few lines; the parser's rescans are quadratic in the length of one caption,
    // so very long inputs only measure that, not find faults.
    if (size > 16384)
        return 0;
    const quint8 selector = data[0];
    const quint8 type = selector % 4 == 0 ? selector : quint8(selector % 4);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QStringList caption = text.split(u'\n');

    const TSubStrT parsed = ParseMarkup(caption, type);
    const TSubStrS styled = ResolveStyles(parsed, type);
    if (parsed.Cnt != qint32(parsed.Str.size()) || styled.Cnt != parsed.Cnt)
        std::abort();
    for (size_t i = 0; i < parsed.Str.size(); ++i)
        if (parsed.Str[i].Ch != styled.Str[i].Ch || parsed.Str[i].Le != styled.Str[i].Le)
            std::abort();
    // Every non-empty result ends a display line.
    if (!styled.Str.empty() && !styled.Str.back().Le)
        std::abort();

    QString face;
    TColor color = 0;
    qint32 pointSize = 0;
    ParseFontAttributes(text, face, color, pointSize);
    (void)HexToColor(text.left(8));
    return 0;
}
