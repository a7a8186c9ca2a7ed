#include "SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kSettingsFileName = QStringLiteral("QuillcastLite.ini");

} // namespace

QString settingsFilePath(const QString &programDir, const QString &configDir)
{
    const QFileInfo program(programDir);
    if (!programDir.isEmpty() && program.isDir() && program.isWritable())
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
