// TFormQCMain, the main window: a subtitle file dropped on it from a file manager.

#include "MainWindow.h"

#include "FileDrop.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>

void TFormQCMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DroppedSubtitleFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFormQCMain::dragMoveEvent(QDragMoveEvent *event)
{
    if (!DroppedSubtitleFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFormQCMain::dropEvent(QDropEvent *event)
{
    const QString fileName = DroppedSubtitleFile(event->mimeData());
    if (fileName.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened as the open command opens the file its dialog returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OpenSubtitleFile(fileName);
    QApplication::restoreOverrideCursor();
}
