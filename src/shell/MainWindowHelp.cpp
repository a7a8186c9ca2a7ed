// TFormQCMain, the main window: the help commands and the home page.
#include "MainWindow.h"

#include "ContextHelp.h"
#include "HelpContext.h"
#include "ShowClock.h"
#include "SplashWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

void TFormQCMain::InstallHelpHook()
{
    // Help requests go to ApplicationHelp only while no splash window exists; the filter is a
    // child of this window, so it is deleted with it.
    auto *hook = new ContextHelpFilter([] { return TFormSplash::Current() == nullptr; },
                                       [this](int context) { ApplicationHelp(context); }, this);
    qApp->installEventFilter(hook);
}

void TFormQCMain::MenuHlpClick()
{
    OpenHelpContext(0);
    if (!TFormSplash::Current())
        KeepOnTop();
}

void TFormQCMain::ApplicationHelp(int context)
{
    if (TFormSplash::Current())
        return;
    // Unlike the menu command, this keeps the window on top only when the help actually opened.
    if (OpenHelpContext(context))
        KeepOnTop();
}

void TFormQCMain::MenuHomepageClick()
{
    QDesktopServices::openUrl(QUrl(MakerHomePage));
}
