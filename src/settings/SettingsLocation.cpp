#include "SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QString kSettingsFileName = QStringLiteral("QuillcastLite.ini");

// Tried rather than judged from permission bits: a read-only mount, an access list or missing
// privileges all show up here the way they would when the settings are saved.
bool canCreateFilesIn(const QString &dir)
{
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".QuillcastLite-XXXXXX")));
    return probe.open();
}

} // namespace

QString settingsFilePath(const QString &programDir, const QString &configDir)
{
    if (canCreateFilesIn(programDir))
        return QDir(programDir).filePath(kSettingsFileName);
    // A folder that cannot be made shows up later as a failed save, which the caller expects.
    QDir().mkpath(configDir);
    return QDir(configDir).filePath(kSettingsFileName);
}

QString settingsFilePath()
{
    return settingsFilePath(QCoreApplication::applicationDirPath(),
                            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}
