/*
 * Forwards each call the show windows make to the matching control or method of the main window,
 * converting monitor bounds to a QRect, the panel's TColor to a QColor and the OSD id to quint8;
 * it holds no state besides the window reference.
 */
#include "MainShowHost.h"

#include "ColorValue.h"
#include "MainWindow.h"

#include <QCheckBox>
#include <QLineEdit>

QRect MainShowHost::MainMonitorRect() const
{
    const MonitorRect r = m_window.GetMonitorRect();
    // The QRect is built from the monitor's left-top corner plus its width and height.
    return QRect(r.left, r.top, r.width(), r.height());
}

void MainShowHost::SetStartNumber(int number)
{
    m_window.EditStart1->setText(QString::number(number));
}

void MainShowHost::SetCheckBlend1(bool checked)
{
    m_window.CheckBlend1->setChecked(checked);
}

void MainShowHost::SetCheckOutline1(bool checked)
{
    m_window.CheckOutline1->setChecked(checked);
}

void MainShowHost::SetCheckShadow1(bool checked)
{
    m_window.CheckShadow1->setChecked(checked);
}

bool MainShowHost::CheckTask() const
{
    return m_window.CheckTask->isChecked();
}

QColor MainShowHost::PanelExmp1Color() const
{
    return ColorToQColor(m_window.PanelColor());
}

void MainShowHost::ShowGo(const QString &text, int id)
{
    // The int id is narrowed to quint8; ids 0 and 1 keep their meanings in the window's ShowGo.
    m_window.ShowGo(text, quint8(id));
}

void MainShowHost::SetMainWindowVisible(bool visible)
{
    m_window.setVisible(visible);
}

bool MainShowHost::MainWindowVisible() const
{
    return m_window.isVisible();
}

void MainShowHost::SetForeground()
{
    m_window.SetForeground(&m_window);
}

const QWidget *MainShowHost::OsdWindow() const
{
    return m_window.OsdWindow();
}
