// TFormQCMain, the main window.
#pragma once
// TFormQCMain: the program's control panel between shows. The user opens a subtitle file,
// chooses the look of the subtitles and the subtitle to start from, and presses Go. The window
// owns the subtitle document; during a show it is hidden and the show windows take over.
//
// The handlers keep the designed names; each is a few lines that read the controls and call the
// document, the dialogs or the show windows. The window is split over several source files:
// controls, menu, view options, start point, open command, Go.

#include "CommandLine.h"
#include "FormControls.h"
#include "MonitorBounds.h"
#include "ShellDialogs.h"
#include "ShowHost.h"
#include "SubtitleDocument.h"
#include "SubtitleFont.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class MainSettings;
class MainShowHost;
class MainWindowHints;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolButton;
class QUrl;
class RSubtitleLabel2;
class ShowSession;
class TFormOSD;
class TFormOSDWnd;

class TFormQCMain : public QMainWindow {
    Q_OBJECT
public:
    // Texts of the open command.
    static inline const QString LoadErrorText = QStringLiteral("File load error or unsupported file format");
    static inline const QString OpenDialogTitle = QStringLiteral("Open subtitle file");
    static inline const QString OpenDialogFilter = QStringLiteral(
        "All supported files (.srt; .txt; .sub; .idx)|*.srt; *.sub;*.txt|SubRip files (.srt)|*.srt|"
        "MicroDVD files (.sub; .txt)|*.sub;*.txt");
    static inline const QString ClashWarningText = QStringLiteral(
        "In subtitle settings you have chosen identical colors for background and outline. Please "
        "fix it, otherwise you will not see the outline.");

    // dialogs: where dialogs and message boxes run; null for the real ones.
    explicit TFormQCMain(IShellDialogs *dialogs = nullptr, QWidget *parent = nullptr);
    ~TFormQCMain() override;

    // The subtitle document (Subt1, Prew1, Cnt1, StrListFile1).
    TSubtitleDocument Doc;
    // The folder of the program's data (the sample, the help), with a trailing separator: the
    // program's own folder, or the installed data folder (ProgramFolders).
    QString AppDir;
    // What the command line or the last hand-over named (CLFlag, CLFile1, CLStartFrom1, CLStartFlag).
    CommandLineState CL;
    // Read when the window is shown outside a show, written when it closes; none in tests that
    // leave the settings file alone. Not owned.
    MainSettings *Settings = nullptr;

    // Controls, top to bottom.
    QWidget *PnlMain = nullptr;
    QGroupBox *GroupFile1 = nullptr;
    QLineEdit *EditFile1 = nullptr;
    QToolButton *ButtonFile1 = nullptr;
    QGroupBox *GroupView1 = nullptr;
    QPushButton *ButtonFont1 = nullptr;
    QPushButton *ButtonBgr1 = nullptr;
    QPushButton *ButtonOutline1 = nullptr;
    QPushButton *ButtonShadow1 = nullptr;
    QFrame *PanelExmp1 = nullptr;
    RSubtitleLabel2 *LabelExmp1 = nullptr;
    QLabel *LabelFont1 = nullptr;
    TRadioGroup *RadioPos1 = nullptr;
    TWrappedCheckBox *CheckBlend1 = nullptr;
    QCheckBox *CheckShadow1 = nullptr;
    QCheckBox *CheckOutline1 = nullptr;
    QGroupBox *GroupSynch1 = nullptr;
    QLabel *LabelStart1 = nullptr;
    QLineEdit *EditStart1 = nullptr;
    QLabel *LabelTime1 = nullptr;
    QLabel *LabelPrew1 = nullptr;
    QScrollBar *ScrollStart1 = nullptr;
    QGroupBox *GroupSet = nullptr;
    QPushButton *ButtonOSD = nullptr;
    QCheckBox *CheckTask = nullptr;
    QLabel *LabelSL11 = nullptr;
    QLabel *LabelSL1 = nullptr;
    QPushButton *ButtonGo = nullptr;

    // Main menu.
    QMenu *MenuFile = nullptr;
    QMenu *MenuFirst = nullptr;
    QAction *MenuOpen1 = nullptr;
    QMenu *MenuPosition1 = nullptr;
    QAction *MenuTop1 = nullptr;
    QAction *MenuBottom1 = nullptr;
    QAction *MenuTransp1 = nullptr;
    QAction *MenuOutline1 = nullptr;
    QAction *MenuShadow1 = nullptr;
    QAction *MenuFont1 = nullptr;
    QAction *MenuBG1 = nullptr;
    QAction *MenuOut1 = nullptr;
    QAction *MenuSh1 = nullptr;
    QAction *MenuGo = nullptr;
    QAction *MenuExit = nullptr;
    QMenu *MenuSet = nullptr;
    QAction *MenuTask = nullptr;
    QAction *MenuAutostart = nullptr;
    QAction *MenuOSD = nullptr;
    QMenu *MenuFollow = nullptr; // "Follow player": own clock or a video player's
    QMenu *MenuHelp = nullptr;
    QAction *MenuHlp = nullptr;
    QAction *MenuAbout = nullptr;
    QAction *MenuNewV = nullptr;
    QAction *MenuHomepage = nullptr;

    // What the dialogs hold between runs.
    SubtitleFont FontDialog1;
    ColorDialogState ColorDialog1;
    ColorDialogState ColorDialogOl1;
    ColorDialogState ColorDialogSh1;
    OpenDialogSettings OpenDialog;
    // Character set of the preview label's font (Qt fonts carry none); it decides the code page
    // with which 8-bit subtitle files are read.
    int LabelExmp1Charset = 1;

    // Fade-in of the window at start-up, 5 ms steps.
    QTimer Timer5;

    // Open command and document (open command file).
    void ButtonFile1Click();
    // The open command after the dialog: clear, load, report. True when the file was loaded.
    bool OpenSubtitleFile(const QString &fileName);
    void OpenDialogShow();
    // A visible top-level window of this program with this title.
    static QWidget *FindTopLevel(const QString &title);
    void ButtonClear1Click();

    // Start point (start point file).
    void EditStart1Change();
    void TrackStart1Change();
    void ListFile1Change();

    // View options (view file).
    void ButtonFont1Click();
    void ButtonBgr1Click();
    void ButtonOutline1Click();
    void ButtonShadow1Click();
    void WarnColorClash(quint8 Kind);
    void CheckBlend1Click();
    void CheckOutline1Click();
    void CheckShadow1Click();
    void CheckTaskClick();
    void MenuTransp1Click();
    void MenuOutline1Click();
    void MenuShadow1Click();
    void MenuTaskClick();
    void MenuTop1Click();
    void MenuBottom1Click();
    void MenuExitClick();
    // The check for a newer version: the menu command, the check with its outcome code (the
    // message, or the server's version text, in AStr) and the request (nullopt: an error broke
    // off the exchange).
    void MenuNewVClick();
    qint8 BackGrnd2(QString &AStr);
    std::optional<QString> HttpGetLine(const QUrl &url);
    // "Font: <name> / size: <points> / charset: <script>".
    static QString FontLabelText(const SubtitleFont &font);

    // Go and the return from a show (Go file).
    void ButtonGoClick();
    bool FormCloseQuery();

    // What the show windows reach of this window.
    IShowHost &Host();

    // Window life (main file).
    void FormShow();
    void FormActivate();
    void RaiseIfNotOnTop();
    void Timer5Timer();
    void KeepOnTop();
    void FontDialog1Show(QWidget *dialog);
    void ColorDialog1Show(QWidget *dialog);
    void ColorDialogOl1Show(QWidget *dialog);
    void ColorDialogSh1Show(QWidget *dialog);
    void SetForeground(QWidget *Hnd);
    MonitorRect GetMonitorRect() const;

    // Help and home page (help file).
    void MenuHlpClick();
    void MenuHomepageClick();
    // The help hook: a context-help request for a control with this context number.
    void ApplicationHelp(int context);

    // The one-second wait of the first activation; it keeps the event loop running. Tests make
    // it return at once.
    std::function<void(int ms)> StartUpWait;
    // The first activation (fade-in and wait) is still to come.
    bool StartUpPending() const { return m_startUpPending; }
    // Alpha of the fade-in, 0 to 255.
    int FadeAlpha() const { return m_fadeAlpha; }

    const MainWindowHints *Hints() const { return m_hints; }

    // The show windows, created after this window; not owned.
    void SetShowSession(ShowSession *show) { m_show = show; }
    ShowSession *Session() const { return m_show; }
    // The on-screen display window, once there is one; not owned.
    void SetOsdWindow(QWidget *osd) { m_osdWindow = osd; }
    const QWidget *OsdWindow() const { return m_osdWindow; }

    // On-screen display (OSD file): the OSD dialog and window, created after this window; not
    // owned. Without them ShowGo and the OSD command do nothing.
    TFormOSD *FormOSD = nullptr;
    TFormOSDWnd *FormOSDWnd = nullptr;
    void SetOsd(TFormOSD *dialog, TFormOSDWnd *window);
    // Hides the OSD window 41 ticks after the last message.
    QTimer TimerOSD;
    // Ticks since the message on display was shown.
    quint8 OSDFlg = 0;
    // Shows cpt in the OSD at the chosen place while the subtitle window is visible. id 1: a
    // transport report, joined below a report of another id that is still on screen; id 0:
    // never joined.
    void ShowGo(const QString &cpt, quint8 id);
    void TimerOSDTimer();
    // Runs the OSD dialog; what it leaves goes to the settings.
    void ButtonOSDClick();

    // The preview label's font with its colour and character set.
    SubtitleFont ExampleFont() const;
    void SetExampleFont(const SubtitleFont &font);
    // The background colour, shown by the preview panel.
    TColor PanelColor() const { return m_panelColor; }
    void SetPanelColor(TColor color);
    // Preview text of subtitle number (1 = first) as the preview label shows it; empty for 0.
    QString PreviewText(int number) const;
    // A control's own enabled flag, whatever its parents' state.
    static bool OwnEnabled(const QWidget *widget);

    // Marks a command in progress for its lifetime: commands that let events in meanwhile (Go,
    // the open command, the start-up wait) are not to be interrupted by a hand-over.
    class CommandScope {
    public:
        explicit CommandScope(TFormQCMain &window) : m_window(window) { ++m_window.m_commandDepth; }
        ~CommandScope() { --m_window.m_commandDepth; }
        CommandScope(const CommandScope &) = delete;
        CommandScope &operator=(const CommandScope &) = delete;

    private:
        TFormQCMain &m_window;
    };
    bool InCommand() const { return m_commandDepth > 0; }

signals:
    // Commands of dialogs and windows that live outside the main window.
    void OsdDialogRequested();
    void AutostartDialogRequested();
    void AboutRequested();
    // A short report for the on-screen display.
    void OsdReport(const QString &text, int id);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void CreateControls();
    void CreateMenu();
    void ConnectHandlers();
    // The controls that need a loaded file, switched together.
    void SetFileControls(bool on);
    void SetGoEnabled(bool on);
    bool FilterStartFieldKey(QEvent *event);
    void StartUp();
    void RaiseDialog(QWidget *dialog);
    void InstallHelpHook();
    // Ends the open command's wait cursor, if it is up.
    void RestoreWaitCursor();

    IShellDialogs *m_dialogs = nullptr;
    ShowSession *m_show = nullptr;
    QPointer<QWidget> m_osdWindow;
    std::unique_ptr<MainShowHost> m_host;
    TColor m_panelColor = 0xFF0000u; // blue
    std::unique_ptr<IShellDialogs> m_ownDialogs;
    MainWindowHints *m_hints = nullptr;
    QString m_startText = QStringLiteral("1"); // the last text the start field accepted
    bool m_startUpPending = true;
    bool m_startUpDone = false; // the first activation's wait is over
    bool m_firstShowDone = false;
    bool m_waitCursor = false; // the open command's wait cursor is up
    int m_fadeAlpha = 0;
    int m_commandDepth = 0;
};
