// StoredSettings, every key of the settings file with its default.
#pragma once
// Every key of the settings file, with its default, read from and written to an IniFile as a
// plain value. What the values do to the windows is MainSettings' business.

#include "AutostartSettings.h"
#include "OsdSettings.h"
#include "SubtitleText.h"

#include <QString>

class IniFile;

// The file's contents, one field per key; initial values are the defaults of a missing key
// (Left, Top and FileName depend on the window and the program's folder: the caller sets them).
struct StoredSettings {
    // "Position"
    int Left = 0;
    int Top = 0;
    // "File1"
    QString FileName;
    int Position = 1; // 0 top, 1 bottom, -1 none chosen
    bool Blend = true;
    bool Outline = true;
    bool Shadow = true;
    // "Font1"
    QString FontName = QStringLiteral("Tahoma");
    TColor FontColor = 0xFFFFFFu; // white
    int FontSize = 22;            // points
    int FontCharset = 1;          // 0 to 255
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikeOut = false;
    double Zoom = 1.0;            // never 0
    // "Background", "Shadow", "Outline"
    TColor BackgroundColor = 0xFF0000u; // blue
    TColor ShadowColor = 0x808080u;     // grey
    TColor OutlineColor = 0x040404u;
    // "Settings"
    bool TaskBar = true;
    // "Autostart", "OSD"
    AutostartSettings Autostart;
    OsdSettings Osd;

    bool operator==(const StoredSettings &) const = default;
};

// Every key, each missing or unreadable one taken from defaults. Values are brought into their
// range as the controls that hold them do: character set and OSD position keep their low byte,
// the OSD slider stays within 0 to 255, the position group within -1 to 1, font sizes within the
// font dialog's range, colours within RGB (system colour constants kept), and a zoom of 0 is 1.
// Left and Top are taken as stored; the window puts itself back on a monitor.
StoredSettings ReadStoredSettings(const IniFile &ini, const StoredSettings &defaults);

// Writes every key in the file's own order ("File1" "Name" only when rememberFile). A key whose
// value cannot be stored (a text with a line break) is left as it was; false when that happened.
bool WriteStoredSettings(IniFile &ini, const StoredSettings &values, bool rememberFile);
