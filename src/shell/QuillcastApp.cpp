/*
 * Builds the program's objects in the constructor, each after what it refers to: the main window,
 * the show session on its document and host, the follow control on the session's clock, the About
 * box, the OSD window and dialog, the settings, the autostart dialog and the help. Signals and
 * callbacks connect them, so that the OSD window's pause reaches the subtitle form and the
 * settings reader hands OSD values to the dialog. The destructor clears the main window's pointers
 * into these objects before the members go. Start then parses the command line into the main
 * window and shows it. MainWindowReady and SplashRemoved let the splash code decide when it may
 * close and whether the show starts at once.
 */
#include "QuillcastApp.h"

#include "AppVersion.h"
#include "FollowControl.h"
#include "FollowSettings.h"
#include "Platform.h"
#include "ProgramFolders.h"
#include "ShowSession.h"
#include "AboutBox.h"
#include "HelpSystem.h"
#include "MainWindow.h"
#include "SplashWindow.h"
#include "AutostartDialog.h"
#include "MainSettings.h"
#include "OsdDialog.h"
#include "OsdWindow.h"
#include "SubtitleWindow.h"

#include <QPushButton>

#include <QLocale>

QuillcastApp::QuillcastApp()
{
    const ProgramFolders folders = FindProgramFolders();
    m_main = std::make_unique<TFormQCMain>(); // its AppDir is folders.DataDir
    ShowTexts texts;
    texts.AppVersion = AppVersion();
    // The locale's decimal separator, which the settings also get for reading and writing numbers.
    texts.DecimalSeparator = QLocale().decimalPoint();
    m_show = std::make_unique<ShowSession>(m_main->Doc, m_main->Host(), m_clock, Platform::instance(), texts);
    m_main->SetShowSession(m_show.get());
    m_follow = std::make_unique<FollowControl>(m_show->Clock(), m_clock, QDBusConnection::sessionBus());
    ConnectFollow(*m_follow, *m_show, *m_main);
    m_about = std::make_unique<TFormAbout>(m_main.get());
    QObject::connect(m_main.get(), &TFormQCMain::AboutRequested, m_about.get(), &QDialog::exec);
    m_osdWindow = std::make_unique<TFormOSDWnd>(Platform::instance());
    m_osdDialog = std::make_unique<TFormOSD>(*m_osdWindow, m_settingsDialogs, m_main.get());
    m_main->SetOsd(m_osdDialog.get(), m_osdWindow.get());
    QObject::connect(m_osdWindow.get(), &TFormOSDWnd::PauseRequested, m_show->Form1(), &TForm1::FrameViewPauseClick);

    m_settings = std::make_unique<MainSettings>(*m_main, m_main->CL, m_settingsDialogs,
                                                ProgramSettingsFilePath(folders),
                                                QLocale().decimalPoint());
    // At start-up the load error belongs to the splash; later to the main window.
    m_settings->ErrorOwner = [] { return static_cast<QWidget *>(TFormSplash::Current()); };
    // The settings reader's OSD values go through the dialog, whose controls take them and then
    // pass them to the OSD window.
    m_settings->ApplyOsd = [dialog = m_osdDialog.get()](const OsdSettings &osd) { dialog->ApplySettings(osd); };
    m_main->Settings = m_settings.get();
    CreateAutostartDialog();
    m_settings->Follow = m_follow.get();
    m_help = std::make_unique<HelpSystem>(HelpSystem::HelpFileIn(m_main->AppDir), m_settingsDialogs);
}

QuillcastApp::~QuillcastApp()
{
    // Members are destroyed in reverse order, settings and OSD dialog before the main window, so
    // its pointers to them are cleared first. The follow control goes before everything else,
    // while the session and main window it was wired to still exist.
    m_main->Settings = nullptr;
    m_main->SetOsd(nullptr, nullptr);
    m_follow.reset();
    m_main->SetShowSession(nullptr);
}

void QuillcastApp::Start(const QStringList &arguments)
{
    m_main->CL = ParseCommandLine(arguments);
    m_main->show();
}

bool QuillcastApp::MainWindowReady() const
{
    // True only once the window is visible, enabled and no longer waiting in start-up.
    return m_main->isVisible() && m_main->isEnabled() && !m_main->StartUpPending();
}

void QuillcastApp::SplashRemoved()
{
    // The show starts only when the command line asks for it and the Go button is itself enabled,
    // which needs a loaded file.
    if (StartsShowAtOnce(m_main->CL, TFormQCMain::OwnEnabled(m_main->ButtonGo)))
        m_main->ButtonGoClick();
}
