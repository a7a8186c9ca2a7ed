// What the running copy does with a hand-over from a second copy.

#include "SingleInstance.h"

#include "CommandLine.h"
#include "ShowSession.h"
#include "SubtitleWindow.h"
#include "MainWindow.h"

#include <QLineEdit>
#include <QPushButton>

void ReceiveHandOver(TFormQCMain &window, const QString &text)
{
    const QStringList arguments = SplitHandOverText(text);
    CommandLineState &cl = window.CL;
    cl = CommandLineState{};
    if (arguments[0].isEmpty())
        return;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    cl.CLFlag = true;
    cl.CLFile1 = arguments[0];
    if (!ReadStartArguments(cl, arguments[1], arguments[2]))
        return;

    // A running show ends first; its end brings the main window back.
    ShowSession *show = window.Session();
    if (!window.isVisible() && show && show->SubtitleWindowVisible())
        show->Form1()->close();
    window.ButtonClear1Click();
    // The subtitle window is gone, so this reads the settings, which open CLFile1.
    window.FormShow();
    window.EditStart1->setText(QString::number(cl.CLStartFrom1));
    // Go needs a loaded file; without one it stays disabled and nothing starts.
    if (cl.CLStartFlag && TFormQCMain::OwnEnabled(window.ButtonGo))
        window.ButtonGoClick();
}
