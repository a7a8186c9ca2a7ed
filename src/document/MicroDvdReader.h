#pragma once
// The MicroDVD reader: one subtitle per line, "{start}{end}text", timed in frames; "{0}{0}" or
// "{1}{1}" lines set the frame rate for the lines after them.
//
// Limits of the format handled on purpose: the frame rate (thousandths of a frame
// per second) is kept whole, so rates of 65.536 fps and more are used as written, and a rate of 0
// or below falls back to 25 fps at the next subtitle line; frame numbers are signed 32-bit (a
// larger number is unreadable), their times are exact, and a negative frame gives time 0. Lines
// past the document's limit of 65535 subtitles are skipped. A subtitle without text holds " ".

#include "ReaderSlots.h"
#include "SubtitleDocument.h"
#include "TextLines.h"

#include <QStringList>

void ReadMicroDvd(TSubtitleDocument &doc, const TextLines &lines, const StreamContext &ctx);

// Frame number to time at a rate in thousandths of a frame per second: rounded to the nearest
// millisecond (halves to even), 0 from 24 hours on and for negative frames.
TTime FramesToTime(qint64 rate, qint64 frame);
