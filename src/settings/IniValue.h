#pragma once

#include <QString>

#include <optional>

// The value forms of the settings file, read and written as the Windows profile functions
// and the INI-file class over them do.
namespace IniValue {

// Longest string a read returns, in UTF-16 units (the class reads into a 2048-unit buffer).
inline constexpr qsizetype kMaxStringLength = 2047;

// What a string read returns for a stored value (already trimmed): one pair of enclosing
// single or double quotes removed, then cut to kMaxStringLength.
QString stringFromStored(const QString &stored);

// How `value` is stored so that stringFromStored gives it back: unchanged, unless its edges
// would be trimmed or its own enclosing quotes removed; then it is put in double quotes.
QString storedFromString(const QString &value);

// Decimal, or hexadecimal after "0x", "0X" or "$" (up to 32 bits, wrapping to negative as
// the original's hex colour constants do), with an optional sign. Anything else: nothing.
std::optional<int> parseInteger(const QString &text);

// A decimal number written with `decimalSeparator`, with optional sign and exponent. Text with
// any other separator, or that is not a finite number, gives nothing.
std::optional<double> parseFloat(const QString &text, const QString &decimalSeparator);

// Up to 15 significant digits, with `decimalSeparator`.
QString formatFloat(double value, const QString &decimalSeparator);

} // namespace IniValue
