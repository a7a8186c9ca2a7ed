#pragma once
// The application started together with this program, as the settings file keeps it and the
// autostart dialog edits it.

#include <QString>

struct AutostartSettings {
    QString ApplicationName; // full path of the application (or document) to open
    bool Enable = false;

    bool operator==(const AutostartSettings &) const = default;
};

// Opens the application the way a desktop does: an executable file is started on its own, with
// no arguments, and the program does not wait for it; a desktop entry (.desktop) runs the command
// it describes; any other file goes to the application the desktop associates with it. Does nothing unless autostart is on and a file exists at the
// path (links followed).
bool ShouldLaunchAutostart(const AutostartSettings &autostart);
void LaunchAutostartApplication(const QString &path);
