#pragma once
// The windows are laid out for Tahoma. Where the system has no face of that name, the program
// registers Wine's metric-compatible Tahoma (Debian's fonts-wine) for itself, so that captions
// fit their controls and the subtitles are drawn in the face the settings name.

#include <QStringList>

// Registers the Tahoma files found in the folders (once per process); returns the families that
// were added. Without arguments: the program's own "fonts" folder, then Debian's Wine fonts.
QStringList UseBundledFonts(const QStringList &folders = {});

// The face that really draws text asked for in family (the family itself when installed).
QString DrawnFamily(const QString &family);
