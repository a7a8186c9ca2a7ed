#pragma once
// The program's version text, compiled in from the CMake project version.
#include <QString>

// "a.b.c.d": the four 16-bit parts of a file version in decimal, joined by dots.
QString formatFileVersion(quint16 major, quint16 minor, quint16 patch, quint16 build);

// The first three characters of a full version text ("2.3.0.15" -> "2.3", "10.1.0.0" -> "10.");
// empty for an empty text.
QString shortVersionText(const QString &fullVersion);

// The running program's version, built from the compiled-in project version.
QString GetFileVersionString();

// Built once on first use and never changed afterwards.
const QString &AppVersion();
const QString &AppVersionShort();
