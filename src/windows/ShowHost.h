#pragma once
// What the show windows need of the main window. The main window implements it; tests put a
// double in its place, so that a whole show runs without it.

#include "SubtitleText.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

class IShowHost {
public:
    virtual ~IShowHost() = default;

    // Bounds of the monitor nearest to the main window, also while it is hidden.
    virtual QRect MainMonitorRect() const = 0;
    // The start field EditStart1 takes this number as its text (its change handler runs).
    virtual void SetStartNumber(int number) = 0;
    // The check boxes that the view toggles mirror; setting one runs its click handler, which
    // updates the main menu (Blend) or switches the look of both labels (Outline, Shadow).
    virtual void SetCheckBlend1(bool checked) = 0;
    virtual void SetCheckOutline1(bool checked) = 0;
    virtual void SetCheckShadow1(bool checked) = 0;
    // "Hide Task bar".
    virtual bool CheckTask() const = 0;
    // The chosen background colour: the colour of the preview panel PanelExmp1.
    virtual QColor PanelExmp1Color() const = 0;
    // A short report in the on-screen display.
    virtual void ShowGo(const QString &text, int id) = 0;
    // Showing the main window at the end of a show runs its FormShow, which finds the subtitle
    // window still visible and calls ShowSession::ReleaseShow().
    virtual void SetMainWindowVisible(bool visible) = 0;
    virtual bool MainWindowVisible() const = 0;
    // Brings the main window to the foreground, even while another program has it.
    virtual void SetForeground() = 0;
    // The on-screen display window, when there is one (the tick does not raise over it).
    virtual const QWidget *OsdWindow() const = 0;
};

// What Go reads from the main window's controls for the show windows.
struct ShowStart {
    int StartNumber = 0;       // EditStart1 as a number: 0 = before the first subtitle
    int StartBarPosition = 1;  // ScrollStart1: the subtitle number the navigation bar starts on
    QFont Font;                // the preview label's font
    TColor FontColor = 0xFFFFFF;
    TColor OutlineColor = 0x000000;
    TColor ShadowColor = 0x808080;
    bool Outline = true;       // CheckOutline1
    bool Shadow = true;        // CheckShadow1
    bool Blend = true;         // CheckBlend1: transparent background
    bool Bottom = true;        // RadioPos1 item 1: subtitles at the bottom of the monitor
};
