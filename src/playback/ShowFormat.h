#pragma once
// The two texts a show displays over and over: stream time and speed.

#include "SubtitleDocument.h"

#include <QString>

// Stream time as "h:mm:ss": rounded to whole milliseconds first, then the seconds are truncated.
// Hours carry no leading zero and are not wrapped at 24.
QString FormatStreamTime(TTime t);
// The whole seconds that FormatStreamTime shows, as one number that differs whenever the text does.
qint64 DisplayedSeconds(TTime t);

// Speed in percent with one decimal, e.g. "99.9", using the given decimal separator.
QString FormatSpeed(float spd, const QString &decimalSeparator);
