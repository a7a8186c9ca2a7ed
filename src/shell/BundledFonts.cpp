/*
 * Registers Tahoma font files with the application's font database when the system lacks that
 * family, and reports which face really draws a given family. UseBundledFonts searches its folders
 * in order and stops at the first that yields any family; a static flag limits registration to one
 * attempt per process.
 */
#include "BundledFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

QStringList UseBundledFonts(const QStringList &folders)
{
    // done is set only after the Tahoma check fails, so while the system has Tahoma every call
    // checks again and returns an empty list.
    static bool done = false;
    if (done || QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return {};
    done = true;
    // An empty list means the defaults: the program's "fonts" folder first, then the Wine fonts
    // folder.
    const QStringList search = !folders.isEmpty()
                                   ? folders
                                   : QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"),
                                                 QStringLiteral("/usr/share/wine/fonts")};
    QStringList added;
    for (const QString &folder : search) {
        for (const char *name : {"tahoma.ttf", "tahomabd.ttf"}) {
            const QString path = QDir(folder).filePath(QLatin1String(name));
            if (!QFileInfo(path).isFile())
                continue;
            const int id = QFontDatabase::addApplicationFont(path);
            if (id >= 0)
                added += QFontDatabase::applicationFontFamilies(id);
        }
        // Stopping at the first folder that gave families keeps the program's own copy ahead of
        // Wine's.
        if (!added.isEmpty())
            break;
    }
    // Example: if both files report "Tahoma", the list ["Tahoma","Tahoma"] becomes ["Tahoma"].
    added.removeDuplicates();
    return added;
}

QString DrawnFamily(const QString &family)
{
    // QFontInfo reports the font matching actually chose, so a missing family yields its
    // substitute's name.
    return QFontInfo(QFont(family)).family();
}
