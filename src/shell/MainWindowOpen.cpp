// TFormQCMain, the main window: opening and clearing a file.
// The open command and the clearing of the document.

#include "MainWindow.h"

#include "Platform.h"
#include "ShowFormat.h"
#include "ShowSession.h"
#include "SubtitleLoader.h"
#include "WindowLookup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

void TFormQCMain::ButtonFile1Click()
{
    OpenDialog.Title = OpenDialogTitle;
    const QString fileName = m_dialogs->RunOpenDialog(this, OpenDialog, [this](QWidget *) { OpenDialogShow(); });
    if (fileName.isEmpty())
        return; // cancelled: the document stays as it was
    // The wait cursor covers the load only: over our own file dialog it would look busy too, and
    // it goes before the error message, which waits for the user.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
    OpenSubtitleFile(fileName);
    RestoreWaitCursor();
}

void TFormQCMain::RestoreWaitCursor()
{
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
    m_waitCursor = false;
}

bool TFormQCMain::OpenSubtitleFile(const QString &fileName)
{
    const CommandScope command(*this);
    ButtonClear1Click();
    // The cleared window repaints before a long load keeps the loop busy.
    QCoreApplication::processEvents();
    const quint8 kind = DetectSubtitleKind(fileName);
    LoadReport report;
    const bool ok = LoadSubtitleFile(Doc, kind, fileName, LabelExmp1Charset, &report);
    if (!ok) {
        // A file the system cannot read gets the system's reason; anything else the one message.
        const QString text = report.error.isEmpty()
                                 ? LoadErrorText
                                 : QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, report.error);
        RestoreWaitCursor();
        m_dialogs->ShowMessage(this, IShellDialogs::Icon::Error, QStringLiteral("Error"), text);
        SetGoEnabled(false);
    } else {
        Doc.StrListFile1 = fileName;
        EditFile1->setText(fileName);
        ListFile1Change();
        EditFile1->setToolTip(EditFile1->text());
        LabelSL1->setText(FormatStreamTime(Doc.TotalLength()));
        SetGoEnabled(true);
        if (m_show)
            m_show->Clock().ResetSpeed();
    }
    ScrollStart1->setValue(Doc.Cnt1 > 0 ? 1 : 0);
    return ok;
}

void TFormQCMain::OpenDialogShow()
{
    if (QWidget *dialog = FindTopLevel(OpenDialog.Title))
        Platform::instance().raiseTopmost(dialog);
}

QWidget *TFormQCMain::FindTopLevel(const QString &title)
{
    return FindVisibleWindow(title);
}

void TFormQCMain::ButtonClear1Click()
{
    EditFile1->clear();
    Doc.Clear();
    SetGoEnabled(false);
    ListFile1Change();
    TrackStart1Change();
}
