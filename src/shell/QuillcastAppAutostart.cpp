// QuillcastApp: the autostart dialog, opened from the main window's menu.

#include "QuillcastApp.h"

#include "AutostartDialog.h"
#include "HelpContext.h"
#include "MainSettings.h"
#include "MainWindow.h"

#include <QCheckBox>
#include <QLineEdit>

void QuillcastApp::CreateAutostartDialog()
{
    m_autostart = std::make_unique<TFormAutostart>(m_main.get());
    m_autostart->ShowHelp = ShowHelpContext;
    QObject::connect(m_main.get(), &TFormQCMain::AutostartDialogRequested, m_main.get(), [this] { RunAutostartDialog(); });
}

void QuillcastApp::RunAutostartDialog()
{
    // The dialog's controls show the stored setting; what OK leaves in them is the new one.
    m_autostart->EditApp->setText(m_settings->Autostart.ApplicationName);
    m_autostart->CheckAutostart->setChecked(m_settings->Autostart.Enable);
    if (m_autostart->exec() == QDialog::Accepted) {
        m_settings->Autostart.ApplicationName = m_autostart->EditApp->text();
        m_settings->Autostart.Enable = m_autostart->CheckAutostart->isChecked();
    }
}
