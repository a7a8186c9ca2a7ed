// What the running copy does with a hand-over from a second copy.

#include "SingleInstance.h"

#include "CommandLine.h"
#include "MainSettings.h"
#include "ShowSession.h"
#include "SubtitleWindow.h"
#include "MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

void ReceiveHandOver(TFormQCMain &window, const QString &text)
{
    const TFormQCMain::CommandScope command(window);
    const QStringList arguments = SplitHandOverText(text);
    CommandLineState next;
    if (arguments[0].isEmpty()) {
        window.CL = next;
        return;
    }
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    next.CLFlag = true;
    next.CLFile1 = arguments[0];
    if (!ReadStartArguments(next, arguments[1], arguments[2])) {
        window.CL = next;
        return;
    }

    // A running show ends first; its end brings the main window back.
    ShowSession *show = window.Session();
    if (!window.isVisible() && show && show->SubtitleWindowVisible())
        show->Form1()->close();
    // What the user chose since the start is written first, as closing would write it (under
    // the command line it ran with), so that reading the settings again loses nothing.
    if (window.Settings)
        window.Settings->SaveSettings();
    window.CL = next;
    window.ButtonClear1Click();
    // The subtitle window is gone, so this reads the settings, which open CLFile1.
    window.FormShow();
    window.EditStart1->setText(QString::number(window.CL.CLStartFrom1));
    // Go needs a loaded file; without one it stays disabled and nothing starts.
    if (window.CL.CLStartFlag && TFormQCMain::OwnEnabled(window.ButtonGo))
        window.ButtonGoClick();
}

bool MayReceiveHandOver(const TFormQCMain &window, int mainLoopLevel)
{
    return QThread::currentThread()->loopLevel() <= mainLoopLevel && !window.InCommand()
        && !window.StartUpPending() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}
