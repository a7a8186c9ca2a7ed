#pragma once
// The main window as the show windows see it: the start field, the view check boxes, the
// background colour, "Hide Task bar", the window's visibility and monitor, the on-screen display.

#include "ShowHost.h"

class TFormQCMain;

class MainShowHost final : public IShowHost {
public:
    explicit MainShowHost(TFormQCMain &window) : m_window(window) {}

    QRect MainMonitorRect() const override;
    void SetStartNumber(int number) override;
    void SetCheckBlend1(bool checked) override;
    void SetCheckOutline1(bool checked) override;
    void SetCheckShadow1(bool checked) override;
    bool CheckTask() const override;
    QColor PanelExmp1Color() const override;
    void ShowGo(const QString &text, int id) override;
    void SetMainWindowVisible(bool visible) override;
    bool MainWindowVisible() const override;
    void SetForeground() override;
    const QWidget *OsdWindow() const override;

private:
    TFormQCMain &m_window;
};
