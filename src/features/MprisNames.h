#pragma once
// Names of the media-player interface on the session bus (MPRIS 2) and the short player name we
// remember: the bus name without its prefix and without the instance number that a second copy
// of a player adds ("org.mpris.MediaPlayer2.vlc.instance4321" is "vlc").

#include <QString>

namespace Mpris {
inline const QString ServicePrefix = QStringLiteral("org.mpris.MediaPlayer2.");
inline const QString ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
inline const QString RootInterface = QStringLiteral("org.mpris.MediaPlayer2");
inline const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
inline const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

bool IsPlayerService(const QString &busName);
// "org.mpris.MediaPlayer2.mpv.instance123" -> "mpv"; empty for any other name.
QString PlayerKey(const QString &busName);
} // namespace Mpris
