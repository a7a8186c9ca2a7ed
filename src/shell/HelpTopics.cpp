// The help topics: which page of the manual answers each help context number.
#include "HelpTopics.h"

namespace {

struct HelpTopic {
    int Context;
    const char *Page;
};

// Windows, groups and controls with their pages; the pages live in resources/help.
constexpr HelpTopic Topics[] = {
    {DefaultHelpContext, "index.html"},
    // Main window: "Subtitle file" group, file name, open button.
    {22000, "opening-files.html"},
    {40100, "opening-files.html#file-name"},
    {40300, "opening-files.html#open-button"},
    // "View" group and its controls.
    {23100, "view-options.html"},
    {40900, "view-options.html#position"},
    {41100, "view-options.html#transparent"},
    {41300, "view-options.html#shadow"},
    {41500, "view-options.html#outline"},
    {41700, "view-options.html#font"},
    {41900, "view-options.html#background"},
    {42100, "view-options.html#outline-color"},
    {42300, "view-options.html#shadow-color"},
    // "Synchronization" group, start number, Go.
    {23300, "start-point.html"},
    {40700, "start-point.html#start-number"},
    {44200, "start-point.html#go"},
    // "Settings" group: the OSD button and "Hide Task bar".
    {43800, "osd.html#dialog"},
    {43900, "view-options.html#hide-task-bar"},
    // Show windows.
    {400, "subtitle-window.html"},
    {500, "osd.html"},
    {25000, "remote-control.html"},
    // About box.
    {32000, "about.html"},
    // Autostart dialog: window, application, browse button, "Enable autostart".
    {23500, "autostart.html"},
    {44300, "autostart.html#application"},
    {44500, "autostart.html#browse"},
    {44600, "autostart.html#enable"},
    // OSD dialog: window, "Show OSD", "Transparent background", background, font, transparency.
    {23400, "osd.html#dialog"},
    {44700, "osd.html#show-osd"},
    {44800, "osd.html#transparent"},
    {44900, "osd.html#background"},
    {45000, "osd.html#font"},
    {45100, "osd.html#transparency"},
};

} // namespace

QString HelpTopicPage(int context)
{
    for (const HelpTopic &topic : Topics)
        if (topic.Context == context)
            return QString::fromLatin1(topic.Page);
    return QString::fromLatin1(Topics[0].Page);
}

QUrl HelpPageUrl(const QString &page)
{
    return QUrl(QStringLiteral("qthelp://org.quillcast.lite/help/") + page);
}

QUrl HelpTopicUrl(int context)
{
    return HelpPageUrl(HelpTopicPage(context));
}

QList<int> HelpContextNumbers()
{
    QList<int> numbers;
    for (const HelpTopic &topic : Topics)
        numbers.append(topic.Context);
    return numbers;
}
