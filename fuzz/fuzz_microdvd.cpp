// MicroDVD files of any shape, through the same decoding and reader as a load.

#include "FuzzDocumentChecks.h"
#include "ReaderSlots.h"
#include "SubtitleLoader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (int charset : {0, 134}) {
        TSubtitleDocument doc;
        const bool ok = LoadSubtitleBytes(doc, KindMicroDvd, bytes, charset);
        fuzzCheck(ok == (doc.Cnt1 > 0));
        checkDocument(doc, false);
        ReconvertSubtitles(doc, doc.Cnt1, 932);
        checkDocument(doc, false);
    }
    return 0;
}
