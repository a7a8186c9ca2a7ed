// MainSettings, the main window's settings.
#pragma once
// The main window's settings: LoadSettings puts every stored choice into the window (and
// re-opens the last subtitle file, or the one the command line named), SaveSettings writes the
// window's present state back. The values of the OSD and autostart dialogs are held here as
// plain values, for those dialogs to edit.

#include "AutostartSettings.h"
#include "CommandLine.h"
#include "OsdSettings.h"
#include "SettingsKeys.h"

#include <QPoint>
#include <QString>

#include <functional>

class FollowControl;
class IShellDialogs;
class QWidget;
class TFormQCMain;

class MainSettings {
public:
    // filePath: the settings file (ProgramSettingsFilePath() in the program). decimalSeparator: the
    // one the user's locale writes numbers with.
    MainSettings(TFormQCMain &window, const CommandLineState &commandLine, IShellDialogs &dialogs,
                 QString filePath, QString decimalSeparator);

    // Stored zoom factor: kept and written back, nothing else uses it.
    double Zoom1 = 1.0;
    AutostartSettings Autostart;
    OsdSettings Osd = OsdSettings::Designed();
    // The player to follow, read and written in the "Follow" section; none in tests that leave
    // it alone. Not owned.
    FollowControl *Follow = nullptr;

    // Opens the autostart application.
    std::function<void(const QString &path)> LaunchApplication = LaunchAutostartApplication;
    // The OSD dialog's confirm step: makes the OSD window take Osd (its opacity is Osd.Alpha()).
    std::function<void(const OsdSettings &osd)> ApplyOsd;
    // Owner of the load error message: the splash window while it exists. The main window when
    // this is not set or gives nothing.
    std::function<QWidget *()> ErrorOwner;

    const QString &FilePath() const { return m_filePath; }

    // Reads the file into the window. A last file that cannot be loaded is reported and leaves
    // the view options of the window as they are; everything else is read all the same.
    void LoadSettings();
    // Writes the window's state into the file, whole and atomically. False when the file could
    // not be written; the file on disk is then as it was.
    bool SaveSettings();

    // Where the window goes when the file names no place: centred by the right and bottom edges
    // of its monitor and its present size.
    QPoint DefaultPosition() const;
    // The window's state as it would be written.
    StoredSettings CurrentValues() const;
    // True when the last LoadSettings could not load the subtitle file it tried.
    bool LastLoadFailed() const { return m_loadFailed; }

private:
    void ReadFont(const StoredSettings &values);
    bool OpenLastFile(const QString &path);
    void ShowLoadedFile();
    void ReadOsd(const OsdSettings &stored);

    TFormQCMain &m_window;
    const CommandLineState &m_commandLine;
    IShellDialogs &m_dialogs;
    QString m_filePath;
    QString m_decimalSeparator;
    bool m_loadFailed = false;
};
