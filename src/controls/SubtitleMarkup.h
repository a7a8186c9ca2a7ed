#pragma once
// Reading subtitle markup into styled characters. Two dialects, chosen by the label's text type:
// 1 = tags (<b>, <i>, <u>, <s>, <font ...>), 2 or 3 = brace codes ({y:i}, {c:$0000FF}, | as a line
// break); any other type shows nothing. Nothing here ever fails: what cannot be read is dropped.

#include "SubtitleText.h"

#include <QStringList>
#include <optional>

// The markup dialects of FType.
enum : quint8 { MarkupTags = 1, MarkupBraces = 2, MarkupBracesAlt = 3 };

// What one subtitle may show: no file can make the label lay out or paint more than this. The
// markup of a caption is read from its first MaxCaptionInput characters (lines counted without
// their breaks); of what it shows, the first MaxShownCharacters characters and MaxShownLines
// display lines are kept, the rest cut. Reading and styling take time linear in that length.
constexpr qsizetype MaxCaptionInput = 65536;
constexpr qsizetype MaxShownCharacters = 4096;
constexpr qsizetype MaxShownLines = 100;

// The caption cut to its first MaxCaptionInput characters.
QStringList BoundedCaption(const QStringList& caption);
// Cuts a parsed caption to the characters and lines that may be shown; the last kept character
// ends a line.
void LimitShown(TSubStrT& parsed);

TSubStrT ParseMarkup(const QStringList& caption, quint8 FType);
TSubStrS ResolveStyles(const TSubStrT& parsed, quint8 FType);

// Reads the attributes of a <font ...> tag. `face` carries over from the caller (a face named by an
// earlier tag of the same caption stays unless this one names another); `color` and `size` are always
// written (0 and -1 when not given). Returns true when a colour was read.
bool ParseFontAttributes(const QString& attributes, QString& face, TColor& color, qint32& size);

// "rrggbb" (left-padded with 0 to six digits; digits after the sixth ignored) as $00BBGGRR;
// nothing when one of the first six characters is not a hexadecimal digit.
std::optional<TColor> HexToColor(const QString& digits);

// Trims leading and trailing characters up to U+0020, as caption lines are trimmed.
QString TrimControlAndSpace(const QString& s);

// Parsers of the two dialects (used by ParseMarkup).
TSubStrT ParseTagMarkup(const QStringList& caption);
TSubStrT ParseBraceMarkup(const QStringList& caption);
