// TFormQCMain, the main window: the check for a newer version.

#include "MainWindow.h"

#include "AppVersion.h"
#include "UpdateCheck.h"

#include <QApplication>
#include <QDesktopServices>

std::optional<QString> TFormQCMain::HttpGetLine(const QUrl &url)
{
    // The request waits in a local event loop rather than freezing every window: the main
    // window keeps painting, takes no input and shows the wait cursor until the answer or the
    // time-out.
    const bool wasEnabled = isEnabled();
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<QString> line = UpdateCheck::GetFirstLine(url, UpdateCheck::TimeoutMs());
    QApplication::restoreOverrideCursor();
    setEnabled(wasEnabled);
    return line;
}

qint8 TFormQCMain::BackGrnd2(QString &AStr)
{
    const std::optional<QString> answer = HttpGetLine(UpdateCheck::VersionUrl());
    if (!answer) {
        AStr = UpdateCheck::DatabaseErrorText;
        return UpdateCheck::Failed;
    }
    const UpdateCheck::Outcome outcome = UpdateCheck::Classify(*answer, AppVersion());
    AStr = outcome.text;
    return outcome.code;
}

void TFormQCMain::MenuNewVClick()
{
    QString text;
    const qint8 code = BackGrnd2(text);
    const QString caption = QStringLiteral("New version");
    switch (code) {
    case UpdateCheck::Failed:
        m_dialogs->ShowMessage(this, IShellDialogs::Icon::Error, QStringLiteral("Error"), text);
        break;
    case UpdateCheck::ServerNotFound:
        m_dialogs->ShowMessage(this, IShellDialogs::Icon::Warning, caption, text);
        break;
    case UpdateCheck::NewVersion:
        if (m_dialogs->AskYesNo(this, caption, UpdateCheck::NewVersionQuestion.arg(text)))
            QDesktopServices::openUrl(UpdateCheck::DownloadUrl());
        break;
    default:
        m_dialogs->ShowMessage(this, IShellDialogs::Icon::Information, caption, text);
        break;
    }
}
