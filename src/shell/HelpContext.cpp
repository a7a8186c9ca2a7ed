// The help by context number: the one way for any window to open the manual at its topic.
#include "HelpContext.h"

#include "HelpSystem.h"
#include "HelpWindow.h"
#include "Platform.h"

bool OpenHelpContext(int context)
{
    HelpSystem *help = HelpSystem::Current();
    return help && help->Open(context);
}

void ShowHelpContext(int context)
{
    if (OpenHelpContext(context))
        Platform::instance().raiseTopmost(HelpSystem::Current()->Window());
}
