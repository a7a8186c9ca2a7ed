// FindVisibleWindow: one of our own top-level windows, found by its caption.
#include "WindowLookup.h"

#include <QApplication>
#include <QWidget>

QWidget *FindVisibleWindow(const QString &title)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == title)
            return window;
    return nullptr;
}
