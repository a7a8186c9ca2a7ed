#pragma once
// The on-screen display's look and place as the settings file keeps them and the OSD dialog
// edits them. A plain value, so nothing read from the file is lost while no dialog exists and
// everything goes back to the file at the next close.

#include "SubtitleText.h"

#include <QString>

struct OsdSettings {
    QString FontName = QStringLiteral("Tahoma");
    TColor FontColor = 0x00FFFFu; // yellow
    int Size = 24;                // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor BgColor = 0;           // black
    bool Show = true;             // messages are shown at all
    bool TrnspBg = false;         // only the lettering is seen
    int Blend = 0;                // transparency slider, 0 (opaque) to 255
    quint8 Position = 6;          // 1 to 15, row by row; anything else is treated as 6

    // Opacity of the OSD window that the slider gives, 0 to 255.
    int Alpha() const { return 255 - Blend; }

    // The dialog as it is designed, before any settings are read: yellow bold Arial of 35 pixels
    // (26 points) on yellow, slider at 100, no position chosen yet.
    static OsdSettings Designed()
    {
        OsdSettings osd;
        osd.FontName = QStringLiteral("Arial");
        osd.Size = 26;
        osd.Bold = true;
        osd.BgColor = 0x00FFFFu;
        osd.Blend = 100;
        osd.Position = 0;
        return osd;
    }

    bool operator==(const OsdSettings &) const = default;
};
