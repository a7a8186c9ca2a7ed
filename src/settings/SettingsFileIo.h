#pragma once
// Reading and replacing the settings file on disk. The file names a program that autostart
// runs, so only a file of this user's own is read or written: a regular file (links followed)
// owned by the running user and of sane size. Anything else (another user's file, a named pipe,
// a device, a file too big to be settings) reads as unreadable and is never replaced.

#include <QByteArray>
#include <QString>

namespace SettingsFileIo {

// Larger files are not settings this program wrote; they read as unreadable.
inline constexpr qint64 MaxFileBytes = 1024 * 1024;

enum class ReadStatus { Missing, Read, Refused };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QByteArray bytes;
};

// Never blocks: a named pipe or device at the path is refused before anything is read.
ReadResult read(const QString &path);

// Replaces the file atomically (a new file beside the real one, renamed over it; a link is
// written through and stays a link). An existing file keeps its mode and group, and a new one
// is readable and writable by its owner only. Refused: a file that is not this user's regular
// file, one its owner made read-only, and a link that leads nowhere.
bool replace(const QString &path, const QByteArray &bytes);

} // namespace SettingsFileIo
