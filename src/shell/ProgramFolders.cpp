// ProgramFolders, where the program finds its data and keeps its settings.
#include "ProgramFolders.h"

#include "InstallDirs.h"
#include "SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A folder counts as a data folder when it holds the sample test.srt as a file or a Help
// subfolder.
bool holdsData(const QDir &dir)
{
    return QFileInfo(dir.filePath(QStringLiteral("test.srt"))).isFile()
        || QFileInfo(dir.filePath(QStringLiteral("Help"))).isDir();
}

QString withSeparator(const QString &dir)
{
    // Only "/" is checked: "/opt/q/bin" becomes "/opt/q/bin/", and "/opt/q/" stays as it is.
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace

ProgramFolders FindProgramFolders(const QString &programDir, const QString &relativeDataDir)
{
    ProgramFolders folders;
    folders.ProgramDir = programDir;
    folders.DataDir = withSeparator(programDir);
    const QDir beside(programDir);
    // With data beside the program, or no relative folder given, DataDir stays the program folder
    // and Installed stays false.
    if (holdsData(beside) || relativeDataDir.isEmpty())
        return folders;
    // Resolved against the program folder and cleaned, so "/usr/bin" with
    // "../share/quillcast-lite" gives "/usr/share/quillcast-lite".
    const QDir installed(QDir::cleanPath(beside.filePath(relativeDataDir)));
    if (holdsData(installed)) {
        folders.DataDir = withSeparator(installed.path());
        // Installed is set only when that folder really holds data, and it moves the settings file
        // to the user's configuration folder.
        folders.Installed = true;
    }
    return folders;
}

ProgramFolders FindProgramFolders()
{
    return FindProgramFolders(QCoreApplication::applicationDirPath(), QStringLiteral(QC_INSTALLED_DATA_DIR));
}

QString ProgramSettingsFilePath(const ProgramFolders &folders)
{
    return settingsFilePath(folders.ProgramDir, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                            folders.Installed);
}
