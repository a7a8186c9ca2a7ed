// TFormQCMain, the main window: the start point.
// The start point: the start number, the scroll bar over the file, the time and preview of the
// start subtitle, and the controls that need a loaded file, switched together.

#include "MainWindow.h"

#include "ShowFormat.h"
#include "StartField.h"
#include "RScrollBar.h"
#include "ShowSession.h"
#include "RemoteControlWindow.h"
#include "RemoteControlFrame.h"
#include "SubtitleLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

bool TFormQCMain::OwnEnabled(const QWidget *widget)
{
    return !widget->testAttribute(Qt::WA_ForceDisabled);
}

QString TFormQCMain::PreviewText(int number) const
{
    if (number < 1 || number > Doc.Cnt1)
        return {};
    QString text = Doc.Prew1[number - 1].txt;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

void TFormQCMain::EditStart1Change()
{
    const QString text = EditStart1->text();
    if (text.isEmpty()) {
        EditStart1->setText(QStringLiteral("1")); // runs this handler again
        return;
    }
    const std::optional<int> number = ParseStartNumber(text);
    if (!number) {
        // Only pasting can bring a non-number here: it changes nothing.
        const QSignalBlocker blocker(EditStart1);
        EditStart1->setText(m_startText);
        return;
    }
    m_startText = text;
    int v = *number;
    if (v > Doc.Cnt1) {
        EditStart1->setText(QString::number(Doc.Cnt1)); // runs this handler again with the count
        return;
    }
    if (Doc.Cnt1 == 0) {
        LabelTime1->clear();
        ScrollStart1->setValue(0);
        if (m_show)
            m_show->SetNavigationMirrorPos(0);
        return;
    }
    ScrollStart1->setValue(v);
    if (v == 0) {
        LabelTime1->setText(QStringLiteral("0:00:00"));
        LabelPrew1->clear();
    } else {
        LabelTime1->setText(FormatStreamTime(Doc.Subt1[v - 1].Show));
        LabelPrew1->setText(PreviewText(v));
    }
}

void TFormQCMain::TrackStart1Change()
{
    // Runs EditStart1Change only when the text changes.
    EditStart1->setText(QString::number(ScrollStart1->value()));
}

void TFormQCMain::ListFile1Change()
{
    EditStart1Change();
    EditFile1->setText(Doc.StrListFile1);
    EditFile1->setToolTip(Doc.StrListFile1);
    const bool loaded = Doc.Cnt1 > 0;
    if (loaded) {
        ScrollStart1->setMaximum(Doc.Cnt1);
        if (m_show)
            m_show->FormRC1()->FrameRC->ScrollPos->setMaximum(Doc.Cnt1);
    }
    ScrollStart1->setVisible(loaded);
    SetFileControls(loaded);
    GroupFile1->repaint();
}

void TFormQCMain::SetFileControls(bool on)
{
    LabelPrew1->setVisible(on);
    const QList<QWidget *> widgets = {LabelStart1,   LabelTime1,   EditStart1,     RadioPos1,     CheckBlend1,
                                      CheckShadow1,  CheckOutline1, ButtonFont1,   ButtonBgr1,    ButtonOutline1,
                                      ButtonShadow1, LabelFont1,   LabelExmp1,     LabelSL11,     LabelSL1};
    for (QWidget *widget : widgets)
        widget->setEnabled(on);
    const QList<QAction *> actions = {MenuTransp1, MenuShadow1, MenuOutline1, MenuBG1, MenuSh1, MenuOut1, MenuFont1};
    for (QAction *action : actions)
        action->setEnabled(on);
    // A submenu's item follows the submenu's own enabled state, which also survives the window
    // being disabled and enabled again.
    MenuPosition1->setEnabled(on);
}

void TFormQCMain::SetGoEnabled(bool on)
{
    ButtonGo->setEnabled(on);
    MenuGo->setEnabled(on);
}

bool TFormQCMain::FilterStartFieldKey(QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (IsStartFieldCharAccepted(key->text()))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // The field would take a letter as text and so hide the window's Shift shortcuts
        // (Shift+G is Go); it never takes one, so let the shortcut have it.
        event->ignore();
        return true;
    }
    return true; // a discarded character
}

bool TFormQCMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditStart1)
        return FilterStartFieldKey(event);
    return QMainWindow::eventFilter(watched, event);
}
