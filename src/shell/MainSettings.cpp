// MainSettings, the main window's settings.
#include "MainSettings.h"

#include "FollowSettings.h"
#include "IniFile.h"
#include "ShellDialogs.h"
#include "ShowFormat.h"
#include "ShowSession.h"
#include "SubtitleLoader.h"
#include "MainWindow.h"
#include "SubtitleLabel.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace {

// Halves go to the even neighbour.
int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

MainSettings::MainSettings(TFormQCMain &window, const CommandLineState &commandLine, IShellDialogs &dialogs,
                           QString filePath, QString decimalSeparator)
    : m_window(window), m_commandLine(commandLine), m_dialogs(dialogs), m_filePath(std::move(filePath)),
      m_decimalSeparator(std::move(decimalSeparator))
{
}

QPoint MainSettings::DefaultPosition() const
{
    // The window's designed size, even before it was ever shown.
    if (QLayout *layout = m_window.layout())
        layout->activate();
    const MonitorRect monitor = m_window.GetMonitorRect();
    const QSize size = m_window.size();
    return {roundHalfEven((monitor.right - size.width()) / 2.0), roundHalfEven((monitor.bottom - size.height()) / 2.0)};
}

void MainSettings::LoadSettings()
{
    const IniFile ini(m_filePath, m_decimalSeparator);
    StoredSettings defaults;
    const QPoint place = DefaultPosition();
    defaults.Left = place.x();
    defaults.Top = place.y();
    defaults.FileName = m_window.AppDir + QStringLiteral("test.srt");
    const StoredSettings v = ReadStoredSettings(ini, defaults);

    ReadFont(v);
    // The client area's corner, mapped or not: a window's frame is known only once the window
    // manager has it, so a frame corner would drift by the frame at every start.
    // A place off every monitor comes back onto the nearest one.
    QList<QRect> monitors;
    for (const QScreen *screen : QGuiApplication::screens())
        monitors.append(screen->availableGeometry());
    m_window.setGeometry(QRect(PlaceOnMonitors(QPoint(v.Left, v.Top), m_window.size(), monitors), m_window.size()));
    Zoom1 = v.Zoom;

    const QString path = m_commandLine.CLFlag ? m_commandLine.CLFile1 : v.FileName;
    m_loadFailed = !path.isEmpty() && !OpenLastFile(path);
    if (!m_window.Doc.StrListFile1.isEmpty())
        ShowLoadedFile();
    m_window.ScrollStart1->setValue(m_window.Doc.Cnt1 > 0 ? 1 : 0);

    if (m_loadFailed) {
        QWidget *owner = ErrorOwner ? ErrorOwner() : nullptr;
        m_dialogs.ShowMessage(owner ? owner : &m_window, IShellDialogs::Icon::Error, QStringLiteral("Error"),
                              TFormQCMain::LoadErrorText);
    } else {
        // The view options belong to the file they were saved with.
        m_window.RadioPos1->SetItemIndex(v.Position);
        m_window.CheckBlend1->setChecked(v.Blend);
        m_window.CheckOutline1->setChecked(v.Outline);
        m_window.CheckShadow1->setChecked(v.Shadow);
    }

    m_window.SetPanelColor(v.BackgroundColor);
    m_window.LabelExmp1->SetTextShadowColorValue(v.ShadowColor);
    m_window.LabelExmp1->SetTextOutlineColorValue(v.OutlineColor);
    m_window.CheckTask->setChecked(v.TaskBar);

    Autostart = v.Autostart;
    if (ShouldLaunchAutostart(Autostart) && LaunchApplication)
        LaunchApplication(Autostart.ApplicationName);

    ReadOsd(v.Osd);
    if (Follow)
        ReadFollowSettings(ini, *Follow);

    // Compares the colours the dialogs held before this reading, then hands them the new ones.
    m_window.WarnColorClash(1);
    m_window.ColorDialog1.Color = m_window.PanelColor();
    m_window.ColorDialogSh1.Color = m_window.LabelExmp1->TextShadowColorValue();
    m_window.ColorDialogOl1.Color = m_window.LabelExmp1->TextOutlineColorValue();
}

void MainSettings::ReadFont(const StoredSettings &v)
{
    SubtitleFont font = m_window.ExampleFont();
    font.Name = v.FontName;
    font.Color = v.FontColor;
    font.Size = v.FontSize;
    font.Charset = v.FontCharset;
    // A style is added, never taken away: reading again keeps what the font already has.
    font.Bold = font.Bold || v.FontBold;
    font.Italic = font.Italic || v.FontItalic;
    font.Underline = font.Underline || v.FontUnderline;
    font.StrikeOut = font.StrikeOut || v.FontStrikeOut;
    m_window.SetExampleFont(font);
    m_window.FontDialog1 = m_window.ExampleFont();
    m_window.LabelFont1->setText(TFormQCMain::FontLabelText(m_window.FontDialog1));
}

bool MainSettings::OpenLastFile(const QString &path)
{
    TSubtitleDocument &doc = m_window.Doc;
    doc.StrListFile1 = path;
    m_window.ListFile1Change();
    const quint8 kind = DetectSubtitleKind(path);
    if (LoadSubtitleFile(doc, kind, path, m_window.LabelExmp1Charset))
        return true;
    doc.StrListFile1.clear();
    m_window.ListFile1Change();
    return false;
}

void MainSettings::ShowLoadedFile()
{
    m_window.ListFile1Change();
    m_window.EditStart1Change();
    m_window.LabelSL1->setText(FormatStreamTime(m_window.Doc.TotalLength()));
    m_window.ButtonGo->setEnabled(true);
    m_window.MenuGo->setEnabled(true);
    if (ShowSession *show = m_window.Session())
        show->Clock().ResetSpeed();
    m_window.EditStart1Change();
}

void MainSettings::ReadOsd(const OsdSettings &stored)
{
    Osd.FontName = stored.FontName;
    Osd.FontColor = stored.FontColor;
    Osd.Size = stored.Size;
    Osd.Bold = Osd.Bold || stored.Bold;
    Osd.Italic = Osd.Italic || stored.Italic;
    Osd.Underline = Osd.Underline || stored.Underline;
    Osd.StrikeOut = Osd.StrikeOut || stored.StrikeOut;
    Osd.BgColor = stored.BgColor;
    Osd.Show = stored.Show;
    Osd.TrnspBg = stored.TrnspBg;
    Osd.Blend = stored.Blend;
    Osd.Position = stored.Position;
    if (ApplyOsd)
        ApplyOsd(Osd);
}

StoredSettings MainSettings::CurrentValues() const
{
    StoredSettings v;
    v.Left = m_window.geometry().x();
    v.Top = m_window.geometry().y();
    v.FileName = m_window.Doc.StrListFile1;
    v.Position = m_window.RadioPos1->ItemIndex();
    v.Blend = m_window.CheckBlend1->isChecked();
    v.Outline = m_window.CheckOutline1->isChecked();
    v.Shadow = m_window.CheckShadow1->isChecked();
    const SubtitleFont font = m_window.ExampleFont();
    v.FontName = font.Name;
    v.FontColor = font.Color;
    v.FontSize = font.Size;
    v.FontCharset = font.Charset;
    v.FontBold = font.Bold;
    v.FontItalic = font.Italic;
    v.FontUnderline = font.Underline;
    v.FontStrikeOut = font.StrikeOut;
    v.Zoom = Zoom1;
    v.BackgroundColor = m_window.PanelColor();
    v.ShadowColor = m_window.LabelExmp1->TextShadowColorValue();
    v.OutlineColor = m_window.LabelExmp1->TextOutlineColorValue();
    v.TaskBar = m_window.CheckTask->isChecked();
    v.Autostart = Autostart;
    v.Osd = Osd;
    return v;
}

bool MainSettings::SaveSettings()
{
    // Read afresh, so that sections and keys this program does not know stay as they are.
    IniFile ini(m_filePath, m_decimalSeparator);
    // A value that cannot be stored leaves its key as it was; the others are written.
    WriteStoredSettings(ini, CurrentValues(), !m_commandLine.CLFlag);
    if (Follow)
        WriteFollowSettings(ini, *Follow);
    return ini.save();
}
