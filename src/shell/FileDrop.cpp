// DroppedSubtitleFile: what a drop on the main window would open.
#include "FileDrop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

QString DroppedSubtitleFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    // Two or more URLs, or a URL that is not a local file, refuse the whole drop; none is picked.
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    const QFileInfo info(path);
    // isDir follows links, so a link to a folder is refused too.
    if (info.isDir())
        return {};
    const QString suffix = info.suffix().toLower();
    // The suffix is the text after the last dot, lower-cased: "Film.SRT" passes, "a.srt.bak" does
    // not.
    if (suffix != QLatin1String("srt") && suffix != QLatin1String("sub") && suffix != QLatin1String("txt"))
        return {};
    return path;
}
