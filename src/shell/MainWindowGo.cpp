// TFormQCMain, the main window: Go and the return from a show.
// Go, the return from a show, and what the show windows reach of the main window.

#include "MainWindow.h"

#include "MainShowHost.h"
#include "ShowSession.h"
#include "StartField.h"
#include "MainSettings.h"
#include "SubtitleWindow.h"
#include "SubtitleLabel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>

void TFormQCMain::ButtonGoClick()
{
    if (!m_show || Doc.Cnt1 == 0)
        return;
    const CommandScope command(*this);
    setEnabled(false);
    const std::optional<int> number = ParseStartNumber(EditStart1->text());
    if (!number) {
        // The field keeps a number; should it ever hold none, there is no show and the window
        // stays usable.
        setEnabled(true);
        return;
    }
    QCoreApplication::processEvents();

    ShowStart start;
    start.StartNumber = *number;
    start.StartBarPosition = ScrollStart1->value();
    start.Font = LabelExmp1->font();
    start.FontColor = LabelExmp1->FontColorValue();
    start.OutlineColor = LabelExmp1->TextOutlineColorValue();
    start.ShadowColor = LabelExmp1->TextShadowColorValue();
    start.Outline = CheckOutline1->isChecked();
    start.Shadow = CheckShadow1->isChecked();
    start.Blend = CheckBlend1->isChecked();
    start.Bottom = RadioPos1->ItemIndex() == 1;
    // Sizes and places the subtitle window on this window's monitor, sets the clock, hides this
    // window, shows the show windows, hides the panels when asked and takes the hot keys.
    m_show->Go(start);
}

void TFormQCMain::FormShow()
{
    // Shown again while the subtitle window is still up: a show has just ended.
    if (m_show && m_show->SubtitleWindowVisible())
        m_show->ReleaseShow();
    else if (Settings)
        Settings->LoadSettings();
    setEnabled(true);
}

bool TFormQCMain::FormCloseQuery()
{
    if (!isVisible() && m_show && m_show->SubtitleWindowVisible()) {
        // A close request during a show ends the show; the program goes on.
        m_show->Form1()->close();
        return false;
    }
    // A settings file that cannot be written stays as it was; the window closes all the same.
    if (isVisible() && Settings)
        Settings->SaveSettings();
    return true;
}

void TFormQCMain::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

IShowHost &TFormQCMain::Host()
{
    if (!m_host)
        m_host = std::make_unique<MainShowHost>(*this);
    return *m_host;
}
