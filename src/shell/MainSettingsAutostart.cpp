// MainSettings, the main window's settings: starting the autostart application.
// Starting the autostart application when the settings are read.

#include "AutostartSettings.h"
#include "DesktopEntry.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool ShouldLaunchAutostart(const AutostartSettings &autostart)
{
    // QFileInfo follows links; a folder is not a file to start.
    return autostart.Enable && !autostart.ApplicationName.isEmpty()
        && QFileInfo(autostart.ApplicationName).isFile();
}

void LaunchAutostartApplication(const QString &path)
{
    const QFileInfo file(path);
    // A desktop entry runs the command it describes, as the desktop would start it.
    if (file.suffix() == QLatin1String("desktop")) {
        LaunchDesktopEntry(file.absoluteFilePath());
        return;
    }
    // Started directly, never through a shell: the path is a program, not a command line.
    if (file.isExecutable())
        QProcess::startDetached(file.absoluteFilePath(), {});
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}
