#pragma once
// The SubRip reader: a tolerant line scanner. Block number n goes to slot C0 + n - 1 whatever the
// order of the blocks; lines that fit nowhere are skipped.
//
// Bounds: the document holds at most 65535 subtitles. A number line n with C0 + n above that is
// treated like any line that is not a number; a digit-only text line V whose number would pass the
// limit (or does not fit 32 bits) ends the block without making fillers and is then ignored.
// Numbers never allocate on their own: skipped numbers are kept as runs until the end.

#include "ReaderSlots.h"
#include "SubtitleDocument.h"
#include "TextLines.h"

#include <QStringList>
#include <QStringView>

// Reads the lines into the document from slot Cnt1 on and raises Cnt1. The lines' text goes
// before the slots are made.
void ReadSubRip(TSubtitleDocument &doc, TextLines lines, const StreamContext &ctx);

// hh:mm:ss,mmm at fixed positions, any separators; 0 for anything unreadable.
TTime ParseSrtTime(QStringView text);
