#pragma once

#include <QString>

// True for a folder that only this user can change: owned by them, writable by them, not
// writable by group or others, not on a read-only volume.
bool IsOwnPrivateFolder(const QString &dir);

// Where the settings file lives: "QuillcastLite.ini" in `programDir` when that folder is the
// user's own (a portable copy keeps its settings with it) and the program is not an installed
// one, else in `configDir`, which is created when it does not exist yet.
QString settingsFilePath(const QString &programDir, const QString &configDir, bool installed = false);
