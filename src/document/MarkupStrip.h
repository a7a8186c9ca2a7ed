#pragma once
// The preview of a subtitle line: its markup removed. Dialect 1 is SubRip tags, 2 MicroDVD brace
// codes; any other dialect returns the text unchanged.

#include <QString>

QString StripMarkup(const QString &text, int dialect);
