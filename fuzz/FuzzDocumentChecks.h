/*
 * Aborts the fuzz run when a loaded document breaks a rule that must hold after any load, however
 * malformed the input.
 */
#pragma once
// Checks shared by the document fuzz targets: what must hold after any load, however malformed.

#include "SubtitleDocument.h"

#include <cstdlib>

inline void fuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

inline void checkDocument(const TSubtitleDocument &doc, bool subRip)
{
    fuzzCheck(doc.Subt1.size() == doc.Cnt1 && doc.Prew1.size() == doc.Cnt1);
    for (int i = 0; i < doc.Cnt1; ++i) {
        const TSub &sub = doc.Subt1[i];
        fuzzCheck(!sub.TextSub.isEmpty() && sub.TextSub.size() == sub.TextOrig.size());
        if (sub.UFlag)
            fuzzCheck(sub.TextSub == sub.TextOrig && doc.Prew1[i].txt == doc.Prew1[i].txtOrig);
        fuzzCheck(sub.Show >= 0 && sub.Hide >= 0);
        // Only SubRip subtitles that do not start a stream must begin at or after the previous
        // hide and last longer than zero.
        if (subRip && i > 0 && sub.StreamFrom != i)
            fuzzCheck(sub.Show >= doc.Subt1[i - 1].Hide && sub.Hide > sub.Show);
    }
}
