// The help by context number: the one way for any window to open the manual at its topic.
#pragma once

// Opens the program's help at the topic of a help context number (0: the default topic) and puts
// the help window at the top of the topmost band, above the show windows and the dialog that
// asked. A missing help file is reported in a message box instead.
void ShowHelpContext(int context);

// Opens the help at the topic without changing the stacking; the caller applies its own on-top
// rule. False when there is no help to show.
bool OpenHelpContext(int context);
