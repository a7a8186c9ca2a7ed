#pragma once

#include <QString>

// Where the settings file lives: "QuillcastLite.ini" in `programDir` when that folder is
// writable (a portable copy keeps its settings with it), else in `configDir`, which is created
// when it does not exist yet.
QString settingsFilePath(const QString &programDir, const QString &configDir);

// The same for the running program: its own folder, else QStandardPaths::AppConfigLocation.
QString settingsFilePath();
