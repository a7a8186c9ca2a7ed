// TFormQCMain, the main window.
// The main window's life: creation, showing, the fade-in and wait of the first activation, and
// the rule that keeps the window and its dialogs above the show windows, which are topmost too.

#include "MainWindow.h"

#include "FileHint.h"
#include "MainShowHost.h"
#include "Platform.h"
#include "ProgramFolders.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLayout>
#include <QLineEdit>
#include <QShowEvent>

namespace {

// Waits while the event loop keeps running, so that the fade-in and the controls stay alive.
void runLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TFormQCMain::TFormQCMain(IShellDialogs *dialogs, QWidget *parent) : QMainWindow(parent), m_dialogs(dialogs)
{
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<QtShellDialogs>();
        m_dialogs = m_ownDialogs.get();
    }
    setObjectName(QStringLiteral("FormQCMain"));
    setWindowTitle(QStringLiteral("Quillcast Lite"));
    // A fixed frame with the system menu and context help, no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    // Beside the program, or the installed data folder (share/quillcast-lite/).
    AppDir = FindProgramFolders().DataDir;
    // A subtitle file dropped from a file manager opens as the open command opens it.
    setAcceptDrops(true);

    // What the dialogs hold before the user or the settings change it.
    FontDialog1 = SubtitleFont{}; // white Tahoma 22
    ColorDialog1.Color = 0xFF0000u; // blue
    ColorDialogOl1.Color = 0x040404u;
    ColorDialogOl1.CustomColors = {QStringLiteral("ColorA=555555")};
    ColorDialogSh1.Color = 0x808080u;
    ColorDialogSh1.CustomColors = {QStringLiteral("ColorA=555555")};
    OpenDialog.Title = QStringLiteral("KelVane-QuillCast");
    OpenDialog.Filter = OpenDialogFilter;
    OpenDialog.DefaultExt = QStringLiteral("srt");

    CreateControls();
    // Drops over the text boxes reach the window, as they do over any other control.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->setAcceptDrops(false);
    CreateMenu();
    ConnectHandlers();
    SetFileControls(false);
    SetGoEnabled(false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_hints = new MainWindowHints(this, EditFile1);
    InstallHelpHook();
    Timer5.setInterval(5);
    TimerOSD.setInterval(100);
    StartUpWait = runLoopFor;
    // Invisible and inert until the first activation fades it in.
    setWindowOpacity(0.0);
    setEnabled(false);
}

TFormQCMain::~TFormQCMain() = default;

void TFormQCMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        // Some window managers do not activate a new window; the start-up must not wait for it.
        QMetaObject::invokeMethod(this, &TFormQCMain::StartUp, Qt::QueuedConnection);
    }
}

void TFormQCMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        FormActivate();
    KeepOnTop();
}

void TFormQCMain::FormActivate()
{
    MainWindowHints::InstallHintDelay();
    if (m_startUpPending)
        StartUp();
    // During the start-up wait the splash stays above the main window; the wait's end raises it.
    if (m_startUpDone)
        RaiseIfNotOnTop();
}

void TFormQCMain::RaiseIfNotOnTop()
{
    if (!Platform::instance().isTopWindow(this))
        Platform::instance().raiseTopmost(this);
}

void TFormQCMain::StartUp()
{
    if (!m_startUpPending)
        return;
    m_startUpPending = false;
    const CommandScope command(*this);
    if (Doc.Cnt1 > 0)
        EditStart1->setText(QStringLiteral("1"));
    setEnabled(false);
    Timer5.start();
    StartUpWait(1000);
    // The start number named on the command line, limited to the file's count.
    if (CL.CLFlag)
        EditStart1->setText(QString::number(CL.CLStartFrom1));
    setEnabled(true);
    m_startUpDone = true;
    // An activation that came during the wait raises the window now.
    if (isActiveWindow())
        RaiseIfNotOnTop();
}

void TFormQCMain::Timer5Timer()
{
    if (m_fadeAlpha < 255) {
        m_fadeAlpha = qMin(255, m_fadeAlpha + 15);
        setWindowOpacity(m_fadeAlpha / 255.0);
    }
    if (m_fadeAlpha >= 255) {
        Timer5.stop();
        setWindowOpacity(1.0);
    }
}

void TFormQCMain::KeepOnTop()
{
    if (!m_startUpDone)
        return;
    QWidget *target = FindTopLevel(OpenDialog.Title);
    if (!target)
        target = FindTopLevel(QStringLiteral("Quillcast Lite Help"));
    if (!target)
        target = this;
    Platform::instance().raiseTopmost(target);
}

void TFormQCMain::RaiseDialog(QWidget *dialog)
{
    if (dialog)
        Platform::instance().raiseTopmost(dialog);
}

void TFormQCMain::FontDialog1Show(QWidget *dialog)
{
    RaiseDialog(dialog);
}

void TFormQCMain::ColorDialog1Show(QWidget *dialog)
{
    RaiseDialog(dialog);
}

void TFormQCMain::ColorDialogOl1Show(QWidget *dialog)
{
    RaiseDialog(dialog);
}

void TFormQCMain::ColorDialogSh1Show(QWidget *dialog)
{
    RaiseDialog(dialog);
}

void TFormQCMain::SetForeground(QWidget *Hnd)
{
    Platform::instance().setForeground(Hnd);
}

MonitorRect TFormQCMain::GetMonitorRect() const
{
    return ::GetMonitorRect(this);
}
