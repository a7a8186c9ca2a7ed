// ProgramFolders, where the program finds its data and keeps its settings.
#pragma once
// A portable copy keeps everything in its own folder: its data (the help file, test.srt) lies
// beside the program, and so does the settings file when that folder is the user's own. An
// installed program finds its data in the installed data folder (share/quillcast-lite/ beside
// bin/) and always keeps its settings in the user's configuration folder.

#include <QString>

struct ProgramFolders {
    QString ProgramDir; // the running program's folder
    QString DataDir;    // where its data lies, with a trailing separator (AppDir)
    bool Installed = false;
};

// programDir: the program's folder; relativeDataDir: the installed data folder relative to it.
// Data beside the program wins; then the installed data folder; with neither, the program's
// folder (a portable copy whose sample is gone).
ProgramFolders FindProgramFolders(const QString &programDir, const QString &relativeDataDir);
// The same for the running program.
ProgramFolders FindProgramFolders();

// The settings file of the running program (see settingsFilePath).
QString ProgramSettingsFilePath(const ProgramFolders &folders);
