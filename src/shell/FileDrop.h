// DroppedSubtitleFile: what a drop on the main window would open.
#pragma once

#include <QString>

class QMimeData;

// The subtitle file a drag carries: exactly one local file (not a folder) whose name matches the
// open dialog's patterns (.srt, .sub, .txt, in any letter case). Anything else gives an empty
// string, and the drop is refused.
QString DroppedSubtitleFile(const QMimeData *mime);
