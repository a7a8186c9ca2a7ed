#pragma once
// Rules of the start number field: which typed characters it takes and which texts count as a
// number. Plain functions, so the rules are tested without a window.

#include <QString>

#include <optional>

// A typed character the field keeps: the digits and Backspace. Keys that type nothing (arrows,
// Home) and Delete are editing keys, not characters, and always pass; control characters such
// as Ctrl+V's are discarded like letters.
bool IsStartFieldCharAccepted(const QString &typed);

// The value of a field text made of decimal digits only; nothing for any other text, the empty
// one included. Values too large for an int read as INT_MAX, which the count clamps anyway.
std::optional<int> ParseStartNumber(const QString &text);
