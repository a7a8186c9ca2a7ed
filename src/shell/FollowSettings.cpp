/*
 * Keeps the follow-mode choice in the settings file and ties follow mode to the program's windows.
 * ReadFollowSettings and WriteFollowSettings pass the player and identity strings between IniFile
 * and FollowControl, and ConnectFollow hooks the control to three menus, the show's start and end
 * signals and the main window's messages.
 */
#include "FollowSettings.h"

#include "FollowControl.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "RemoteControlFrame.h"
#include "RemoteControlWindow.h"
#include "ShowSession.h"
#include "SubtitleViewFrame.h"
#include "SubtitleWindow.h"

namespace {
const QString Section = QStringLiteral("Follow");
const QString PlayerKey = QStringLiteral("Player");
const QString IdentityKey = QStringLiteral("Identity");
constexpr int FollowReportId = 3;
}

void ReadFollowSettings(const IniFile &ini, FollowControl &follow)
{
    // Both values are trimmed, so spaces around a hand-edited entry do not become part of a name;
    // a missing key reads as empty.
    follow.SetChoice(ini.readString(Section, PlayerKey, QString()).trimmed(),
                     ini.readString(Section, IdentityKey, QString()).trimmed());
}

void WriteFollowSettings(IniFile &ini, const FollowControl &follow)
{
    ini.writeString(Section, PlayerKey, follow.ChosenPlayer());
    ini.writeString(Section, IdentityKey, follow.ChosenIdentity());
}

void ConnectFollow(FollowControl &follow, ShowSession &show, TFormQCMain &main)
{
    follow.AttachMenu(main.MenuFollow);
    follow.AttachMenu(show.Form1()->FrameView->Menu.MenuFollow);
    follow.AttachMenu(show.FormRC1()->FrameRC->Menu.MenuFollow);
    QObject::connect(&show, &ShowSession::ShowStarted, &follow, &FollowControl::ShowStarted);
    QObject::connect(&show, &ShowSession::ShowEnded, &follow, &FollowControl::ShowEnded);
    // The lambda holds main by reference, so main must outlive follow while ShowMessage is set.
    follow.ShowMessage = [&main](const QString &text) { main.Host().ShowGo(text, FollowReportId); };
}
