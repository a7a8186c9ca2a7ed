/*
 * Empties the document and releases its storage, and measures the span from the first Show to the
 * last Hide.
 */
#include "SubtitleDocument.h"

void TSubtitleDocument::Clear()
{
    Subt1.clear();
    Prew1.clear();
    Subt1.shrink_to_fit();
    Prew1.shrink_to_fit();
    Cnt1 = 0;
    StrListFile1.clear();
}

TTime TSubtitleDocument::TotalLength() const
{
    if (Cnt1 == 0)
        return 0;
    return Subt1[Cnt1 - 1].Hide - Subt1[0].Show;
}
