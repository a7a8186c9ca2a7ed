#pragma once
// Small text helpers shared by the two readers: trimming, whole numbers and building times.

#include "SubtitleDocument.h"

#include <QString>
#include <QStringView>
#include <optional>

// Removes every leading and trailing character of code 0 to 32.
QStringView TrimControls(QStringView s);

// A whole number: an optional sign and decimal digits, nothing else, within signed 32 bits.
std::optional<qint32> ParseWholeNumber(QStringView s);

// True when s is not empty and holds only the digits 0-9.
bool IsDigitsOnly(QStringView s);

// The time of day h:m:s.ms in days; nothing when a part is out of range.
std::optional<TTime> EncodeTime(qint64 h, qint64 m, qint64 s, qint64 ms);

// A time in days to whole milliseconds, halves to the even neighbour.
qint64 TimeToMilliseconds(TTime t);
