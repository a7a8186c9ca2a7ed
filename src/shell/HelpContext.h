#pragma once
// Opens the program's help at the topic of a help context number (0: the default topic).

void ShowHelpContext(int context);
