#pragma once
// What the show clock and the transport commands need of the windows. The subtitle window, the
// remote control and the main window implement it together; the logic never sees a widget, so it
// runs and is tested without a display.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class IShowView {
public:
    // Which of our windows is at the top of the Z order, as far as raising is concerned.
    enum class TopWindow { Other, Remote, Osd };

    virtual ~IShowView() = default;

    // Subtitle label of the subtitle window.
    virtual bool SubtitleOnScreen() const = 0;                            // its caption holds a line
    virtual void ShowSubtitleText(quint8 fType, const QStringList &lines) = 0; // FType, then TextCaption
    virtual void ShowPlainText(const QString &text) = 0;                   // TextCaption2
    virtual void HideSubtitle() = 0;

    // Subtitle window.
    virtual QRect SubtitleWindowRect() const = 0;  // screen coordinates
    virtual bool SubtitleWindowVisible() const = 0;
    virtual void SetSubtitleWindowWidth(int width) = 0;
    virtual void SetSubtitleCaption(const QString &caption) = 0;
    virtual void RaiseSubtitleWindow() = 0;        // top of the topmost band, no move, no activation
    virtual bool IsMenuOpen() const = 0;           // either show window's popup menu is open

    // Remote control: visibility, information box, pause controls, navigation bar (MirrorPos view).
    virtual bool RemoteVisible() const = 0;
    virtual void ShowRemote(bool show) = 0;
    virtual void RaiseRemote() = 0;
    virtual void RepaintInfo() = 0;
    // paused: the three pause captions read "&Play" with the play glyph; else "&Pause".
    virtual void SetPauseControls(bool paused) = 0;
    virtual int NavigationPosition() const = 0;              // the bar's raw Position
    virtual int NavigationMirrorOf(int position) const = 0;  // subtitle number at a raw position
    virtual int NavigationMirrorPos() const = 0;
    virtual void SetNavigationMirrorPos(int value) = 0;      // the bar clamps into its range

    // Main window.
    virtual QRect MonitorRect() const = 0;                   // GetMonitorRect: monitor of the main window
    virtual void SetStartNumber(int number) = 0;             // text of EditStart1, in decimal
    virtual void SetTimerEnabled(bool enabled) = 0;          // Timer1, the 100 ms tick
    virtual void ShowGo(const QString &text, int id) = 0;    // on-screen display report

    // Desktop.
    virtual QPoint CursorPos() const = 0;
    virtual TopWindow TopOfZOrder() const = 0;
};
