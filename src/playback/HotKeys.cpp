/*
 * Holds the twelve grab rows and turns a reported key press into a command by checking the
 * modifiers, then visibility, then the table.
 */
#include "HotKeys.h"

const std::array<HotKeyRow, 12> HotKeyTable = {{
    {"QC_Ctrl+P", Qt::Key_P, HotKeyCommand::PausePlay},
    {"QC_Ctrl+J", Qt::Key_J, HotKeyCommand::Jump},
    {"QC_Ctrl+W", Qt::Key_W, HotKeyCommand::Slower},
    {"QC_Ctrl+Q", Qt::Key_Q, HotKeyCommand::Faster},
    {"QC_Ctrl+Up", Qt::Key_Up, HotKeyCommand::NextSubtitle},
    {"QC_Ctrl+Dn", Qt::Key_Down, HotKeyCommand::PreviousSubtitle},
    {"QC_Ctrl+B", Qt::Key_B, HotKeyCommand::Borders},
    {"QC_Ctrl+C", Qt::Key_C, HotKeyCommand::Close},
    {"QC_Ctrl+O", Qt::Key_O, HotKeyCommand::None},
    {"QC_Ctrl+I", Qt::Key_I, HotKeyCommand::Information},
    {"QC_Ctrl+Right", Qt::Key_Right, HotKeyCommand::ShowNextNow},
    {"QC_Ctrl+Left", Qt::Key_Left, HotKeyCommand::ShowPreviousNow},
}};

HotKeyCommand DispatchHotKey(int key, Qt::KeyboardModifiers modifiers, bool subtitleWindowVisible)
{
    // The keypad flag only says where the key sits: Ctrl with the keypad's arrow is still Ctrl+Up.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return HotKeyCommand::None;
    // Tested before visibility so it answers with the subtitle window hidden; the loop skips its
    // row for that reason.
    if (key == Qt::Key_I)
        return HotKeyCommand::Information;
    if (!subtitleWindowVisible)
        return HotKeyCommand::None;
    // The first matching row wins; Key_O matches its row and yields None, the same as no match.
    for (const HotKeyRow &row : HotKeyTable) {
        if (row.Key == key && row.Command != HotKeyCommand::Information)
            return row.Command;
    }
    return HotKeyCommand::None;
}

bool IsMediaPlayPauseKey(int key)
{
    return key == Qt::Key_MediaTogglePlayPause || key == Qt::Key_MediaPlay;
}
