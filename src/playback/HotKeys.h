#pragma once
// The system-wide Ctrl hot keys of a show: which combinations to grab, in which order, and which
// command a pressed combination runs. The platform layer grabs the keys and reports presses as a
// Qt key code plus the modifiers held; everything it must decide is here.

#include <QString>
#include <Qt>

#include <array>

enum class HotKeyCommand {
    None,            // nothing to run (also: Ctrl+O, which a show holds only to keep it idle)
    PausePlay,
    Jump,
    Slower,
    Faster,
    NextSubtitle,
    PreviousSubtitle,
    Borders,
    Close,
    Information,
    ShowNextNow,     // sync: the next subtitle starts now
    ShowPreviousNow, // sync: the last subtitle shown starts again now
};

struct HotKeyRow {
    const char *AtomName; // identifier of the grab, e.g. "QC_Ctrl+P"
    Qt::Key Key;          // always with Ctrl alone
    HotKeyCommand Command;
};

// In registration order: the ten keys of a show, then the two sync commands.
extern const std::array<HotKeyRow, 12> HotKeyTable;

// What a pressed hot key runs. Only Ctrl exactly counts (the keypad flag aside); Ctrl+I works
// whether or not the subtitle window is visible, the others only while it is.
HotKeyCommand DispatchHotKey(int key, Qt::KeyboardModifiers modifiers, bool subtitleWindowVisible);

// The media play/pause key, released in the on-screen display, toggles pause.
bool IsMediaPlayPauseKey(int key);
