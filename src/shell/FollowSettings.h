#pragma once
// The follow-mode choice in the settings file, in a section of its own:
//   [Follow]
//   Player=mpv            the player's short bus name; empty: our own clock
//   Identity=mpv          the name it gives itself, for the menu while it is not running
// and the wiring of follow mode to the show windows and the main window.

class FollowControl;
class IniFile;
class ShowSession;
class TFormQCMain;

void ReadFollowSettings(const IniFile &ini, FollowControl &follow);
void WriteFollowSettings(IniFile &ini, const FollowControl &follow);

// The three "Follow player" submenus, the show's start and end, and the OSD.
void ConnectFollow(FollowControl &follow, ShowSession &show, TFormQCMain &main);
