#pragma once
// The program's windows, created once in start-up order and reached through this one object:
// the main window first (it owns the subtitle document), then the show windows, which read the
// document and reach the main window through its show host.

#include "DayClock.h"

#include <QStringList>

#include <memory>

class ShowSession;
class TFormQCMain;

class QuillcastApp {
public:
    QuillcastApp();
    ~QuillcastApp();

    TFormQCMain &MainWindow() const { return *m_main; }
    ShowSession &Show() const { return *m_show; }

    // Shows the main window; a subtitle file named first on the command line is opened at once.
    void Start(const QStringList &arguments);

private:
    SteadyDayClock m_clock;
    std::unique_ptr<TFormQCMain> m_main;
    std::unique_ptr<ShowSession> m_show; // destroyed before the window whose document it reads
};
