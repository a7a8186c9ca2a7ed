#include "HelpContext.h"

#include <QtGlobal>

// Until the help viewer is built in, there is no help to open: asking for a topic does nothing.
void ShowHelpContext(int context)
{
    Q_UNUSED(context);
}
