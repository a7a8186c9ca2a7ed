// DesktopEntryCommand: what starting a freedesktop desktop entry (.desktop file) runs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct DesktopEntryCommand {
    bool valid = false;
    QString program;          // empty for a link entry
    QStringList arguments;
    QString workingDirectory; // the entry's Path, or empty
    QString url;              // a link entry's address
};

// Reads a desktop entry the way a desktop starts it with no files: the [Desktop Entry] group's
// Exec line unquoted and split into a program and its arguments, field codes for files and URLs
// dropped, %i, %c and %k expanded, and a terminal put in front when Terminal is true. A hidden
// entry, one of another type, or one whose TryExec program is missing gives an invalid command.
DesktopEntryCommand ReadDesktopEntry(const QByteArray &content, const QString &entryPath);

// The Exec value (string escapes already resolved) split into arguments by the quoting rules of
// desktop entries; an unbalanced quote gives an empty list.
QStringList SplitDesktopExec(const QString &exec);

// Starts the entry at path detached, as the desktop would; false when nothing could be started.
bool LaunchDesktopEntry(const QString &path);
