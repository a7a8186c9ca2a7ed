// Any bytes through the file decoding, every code page and the preview stripping.

#include "CodePages.h"
#include "FuzzDocumentChecks.h"
#include "MarkupStrip.h"
#include "TextDecoding.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodedText text = DecodeSubtitleText(bytes);
    for (const QString &line : text.lines.toList()) {
        fuzzCheck(!line.contains(QChar(0)) && !line.contains(u'\r') && !line.contains(u'\n'));
        StripMarkup(line, 1);
        StripMarkup(line, 2);
    }
    // The system code page keeps every byte.
    const QString system = DecodeSystemCodePage(bytes);
    fuzzCheck(system.size() == bytes.size() && EncodeSystemCodePage(system) == bytes);
    for (int cp : {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        const QString decoded = DecodeCodePage(bytes, cp);
        fuzzCheck(decoded == ConvertForCodePage(system, cp));
        fuzzCheck(decoded.size() <= 2 * bytes.size());
    }
    return 0;
}
