// TFormQCMain, the main window: the on-screen display's messages and its settings dialog.
#include "MainWindow.h"

#include "MainSettings.h"
#include "OsdDialog.h"
#include "OsdPlacement.h"
#include "OsdWindow.h"
#include "ShowSession.h"
#include "SubtitleWindow.h"

#include <QCheckBox>
#include <QLabel>

// Keeps both OSD objects and hands the window on; ShowGo does nothing until both are set.
void TFormQCMain::SetOsd(TFormOSD *dialog, TFormOSDWnd *window)
{
    FormOSD = dialog;
    FormOSDWnd = window;
    SetOsdWindow(window);
}

void TFormQCMain::ShowGo(const QString &cpt, quint8 id)
{
    // The report goes out first, so listeners get every message even with the OSD off or unset.
    emit OsdReport(cpt, id);
    if (!FormOSD || !FormOSDWnd || !FormOSD->CheckShow->isChecked())
        return;
    TFormOSDWnd &osd = *FormOSDWnd;
    const OsdMessage message = JoinOsdMessage(osd.isVisible(), osd.Caption(), osd.id, cpt, id);
    osd.SetCaption(message.Caption);
    osd.id = message.Id;

    osd.resize(osd.LblOSD->width() + 2 * TFormOSDWnd::BorderWidth,
               osd.LblOSD->height() + 2 * TFormOSDWnd::BorderWidth);
    const QSize size = osd.size();
    const MonitorRect m = GetMonitorRect();
    // The position is replaced by a valid one and stored back into the dialog.
    FormOSD->PosID = ValidOsdPosition(FormOSD->PosID);
    osd.move(OsdWindowPosition(FormOSD->PosID, QRect(m.left, m.top, m.width(), m.height()), size));
    // Resetting the count gives each new message the full display time.
    OSDFlg = 0;

    const bool showing = m_show && m_show->Form1() && m_show->Form1()->isVisible();
    if (showing) {
        TimerOSD.start();
        osd.show();
    } else {
        TimerOSD.stop();
        osd.hide();
    }
}

void TFormQCMain::TimerOSDTimer()
{
    // Counting from 0, 40 ticks raise OSDFlg to 40 and the 41st hides the window and stops the
    // timer.
    if (OSDFlg == 40) {
        if (FormOSDWnd)
            FormOSDWnd->hide();
        TimerOSD.stop();
    } else {
        ++OSDFlg;
    }
}

void TFormQCMain::ButtonOSDClick()
{
    if (!FormOSD)
        return;
    FormOSD->exec();
    // The dialog's values are copied to the settings after the modal dialog closes.
    if (Settings)
        Settings->Osd = FormOSD->Values();
}
