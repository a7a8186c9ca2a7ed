#include "SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString kSettingsFileName = QStringLiteral("QuillcastLite.ini");

} // namespace

bool IsOwnPrivateFolder(const QString &dir)
{
    if (dir.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(dir);
    struct stat info{};
    if (::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // Judged from the folder's owner and mode, never by making a file there: a folder that
    // another user owns or may write could hold settings that name their program.
    if (info.st_uid != geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) || !(info.st_mode & S_IWUSR))
        return false;
    struct statvfs volume{};
    return ::statvfs(name.constData(), &volume) != 0 || !(volume.f_flag & ST_RDONLY);
}

QString settingsFilePath(const QString &programDir, const QString &configDir, bool installed)
{
    if (!installed && IsOwnPrivateFolder(programDir))
        return QDir(programDir).filePath(kSettingsFileName);
    // A folder that cannot be made shows up later as a failed save, which the caller expects.
    QDir().mkpath(configDir);
    return QDir(configDir).filePath(kSettingsFileName);
}
