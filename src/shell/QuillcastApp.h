#pragma once
// The program's windows, created once in start-up order and reached through this one object:
// the main window first (it owns the subtitle document), then the show windows, which read the
// document and reach the main window through its show host.

#include "DayClock.h"
#include "ShellDialogs.h"

#include <QStringList>

#include <memory>

class FollowControl;
class HelpSystem;
class MainSettings;
class ShowSession;
class TFormAbout;
class TFormOSD;
class TFormOSDWnd;
class TFormAutostart;
class TFormQCMain;

class QuillcastApp {
public:
    QuillcastApp();
    ~QuillcastApp();

    TFormQCMain &MainWindow() const { return *m_main; }
    ShowSession &Show() const { return *m_show; }
    FollowControl &Follow() const { return *m_follow; }

    // Takes in the command line (file, start number, "/play") and shows the main window, which
    // reads the settings and opens the file named, or else the one remembered.
    void Start(const QStringList &arguments);
    // The main window is shown, enabled and past its start-up wait: the splash may go.
    bool MainWindowReady() const;
    // The splash is gone: a show asked for with "/play" starts, if its file was loaded.
    void SplashRemoved();

    // The autostart dialog as the main window's menu runs it.
    void RunAutostartDialog();
    TFormAutostart &AutostartDialog() const { return *m_autostart; }

private:
    void CreateAutostartDialog();

    SteadyDayClock m_clock;
    std::unique_ptr<TFormQCMain> m_main;
    std::unique_ptr<ShowSession> m_show; // destroyed before the window whose document it reads
    std::unique_ptr<FollowControl> m_follow; // destroyed before the clock it drives
    std::unique_ptr<TFormAbout> m_about;
    std::unique_ptr<TFormOSDWnd> m_osdWindow;
    std::unique_ptr<TFormOSD> m_osdDialog; // refers to the OSD window: destroyed first
    QtShellDialogs m_settingsDialogs;
    std::unique_ptr<MainSettings> m_settings;
    std::unique_ptr<TFormAutostart> m_autostart;
    std::unique_ptr<HelpSystem> m_help;
};
