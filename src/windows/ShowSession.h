#pragma once
// One program-wide show: the subtitle window, the remote control, the clock and its precise
// 100 ms tick. It answers the clock's questions about the windows (IShowView), sets the windows
// up when Go starts a show and lets go of the hot keys and panels when the show has ended.

#include "DayClock.h"
#include "ShowClock.h"
#include "ShowHost.h"
#include "ShowView.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

class Platform;
class RSubtitleLabel2;
class TForm1;
class TFormRC1;

class ShowSession : public QObject, public IShowView {
    Q_OBJECT
public:
    ShowSession(const TSubtitleDocument &doc, IShowHost &host, const IDayClock &dayClock,
                Platform &services, ShowTexts texts, QObject *parent = nullptr);
    ~ShowSession() override;

    TForm1 *Form1() const { return m_form1.get(); }
    TFormRC1 *FormRC1() const { return m_formRC1.get(); }
    RSubtitleLabel2 *LabelSubt() const;
    ShowClock &Clock() { return m_clock; }
    const ShowClock &Clock() const { return m_clock; }
    // The show tick, 100 ms, disabled until Go.
    QTimer &Timer1() { return m_timer1; }
    IShowHost &Host() const { return m_host; }
    Platform &Services() const { return m_services; }
    const TSubtitleDocument &Document() const { return m_doc; }

    // The show windows' part of Go, with what the main window read from its controls. The main
    // window disables itself before, and the subtitle window is shown, the clock ticks and the
    // hot keys are held afterwards.
    void Go(const ShowStart &start);
    // The main window's FormShow at the end of a show: releases every hot key of the show and
    // shows the panels that Go hid.
    void ReleaseShow();
    // Hot keys of the show that the platform holds now, in registration order.
    QList<int> HotKeyIds() const;

signals:
    // Go has shown the windows and taken the hot keys; the end of a show has released them.
    void ShowStarted();
    void ShowEnded();

public:

    // IShowView.
    bool SubtitleOnScreen() const override;
    void ShowSubtitleText(quint8 fType, const QStringList &lines) override;
    void ShowPlainText(const QString &text) override;
    void HideSubtitle() override;
    QRect SubtitleWindowRect() const override;
    bool SubtitleWindowVisible() const override;
    void SetSubtitleWindowWidth(int width) override;
    void SetSubtitleCaption(const QString &caption) override;
    void RaiseSubtitleWindow() override;
    bool IsMenuOpen() const override;
    bool RemoteVisible() const override;
    void ShowRemote(bool show) override;
    void RaiseRemote() override;
    void RepaintInfo() override;
    void SetPauseControls(bool paused) override;
    int NavigationPosition() const override;
    int NavigationMirrorOf(int position) const override;
    int NavigationMirrorPos() const override;
    void SetNavigationMirrorPos(int value) override;
    QRect MonitorRect() const override;
    void SetStartNumber(int number) override;
    void SetTimerEnabled(bool enabled) override;
    void ShowGo(const QString &text, int id) override;
    QPoint CursorPos() const override;
    TopWindow TopOfZOrder() const override;

private:
    void OnTimer1();
    void KeepSubtitleWindowOnTop();
    TopWindow TopOfZOrder(WId top) const;
    void RegisterHotKeys();
    void UnregisterHotKeys();
    void HotKeyPressed(int id, int qtKey, Qt::KeyboardModifiers modifiers);

    const TSubtitleDocument &m_doc;
    IShowHost &m_host;
    Platform &m_services;
    ShowClock m_clock;
    QTimer m_timer1;
    std::optional<WId> m_tickTopWindow; // the top window, read once per tick
    std::unique_ptr<TFormRC1> m_formRC1;
    std::unique_ptr<TForm1> m_form1;
};
