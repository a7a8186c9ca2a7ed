// FindVisibleWindow: one of our own top-level windows, found by its caption.
#pragma once

#include <QString>

class QWidget;

// The visible top-level window of this program captioned title (the open dialog, the help
// viewer), or null.
QWidget *FindVisibleWindow(const QString &title);
