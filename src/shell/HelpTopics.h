// The help topics: which page of the manual answers each help context number.
#pragma once
// Every window and control that offers help carries a context number (the "HelpContext"
// property); this one table maps each number to a page of the manual, so that the numbers stay
// stable while pages are rewritten or split.

#include <QList>
#include <QString>
#include <QUrl>

// The topic of context 0 and of any number the table does not name: the manual's first page.
inline constexpr int DefaultHelpContext = 0;

// The page (with its anchor, if any) inside the manual of a context number, for example
// "view-options.html#font"; the default topic's page for a number without a topic.
QString HelpTopicPage(int context);
// The same as an address inside the compiled help file.
QUrl HelpTopicUrl(int context);
// Every context number that has a topic of its own, the default topic's 0 included.
QList<int> HelpContextNumbers();
// The address inside the compiled help file of a page of the manual.
QUrl HelpPageUrl(const QString &page);
