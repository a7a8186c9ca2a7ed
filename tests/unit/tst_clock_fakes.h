#pragma once
// Test doubles shared by the show-clock and transport tests: a clock moved by hand, a window side
// that keeps just enough state to answer the logic's questions and records what it was told, and
// a compact way to write a document.

#include "DayClock.h"
#include "ShowClock.h"
#include "ShowView.h"
#include "SubtitleDocument.h"

#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <memory>

class ManualDayClock final : public IDayClock {
public:
    TTime Now() const override { return now; }
    void AdvanceMs(double ms) { now += ms / MsPerDay; }
    TTime now = 0.5; // midday: any origin must do
};

class FakeShowView final : public IShowView {
public:
    // Label.
    QStringList lines;
    quint8 fType = 1;
    QString plainText;
    // Windows and desktop.
    QRect window{0, 578, 1920, 222};
    QRect monitor{0, 0, 1920, 800};
    bool windowVisible = true;
    bool remoteVisible = true;
    bool menuOpen = false;
    TopWindow top = TopWindow::Other;
    QPoint cursor{-1, -1}; // off the window
    // Navigation bar: mirrored, range 1..max.
    int navMin = 1, navMax = 1000, navPosition = 1000;
    // Main window.
    int startNumber = -1;
    bool timerEnabled = false;
    bool pausedControls = false;
    QString caption;
    int repaints = 0;
    QStringList reports; // "id|text"
    QStringList raises;  // "subtitle" / "remote"
    QStringList steps;   // every change the logic made, in order

    bool SubtitleOnScreen() const override { return !lines.isEmpty(); }
    void ShowSubtitleText(quint8 t, const QStringList &l) override
    {
        fType = t;
        lines = l;
        steps << QStringLiteral("show:") + l.join(u'/');
    }
    void ShowPlainText(const QString &text) override
    {
        plainText = text;
        lines = text.split(QLatin1Char('\n'));
    }
    void HideSubtitle() override
    {
        lines.clear();
        steps << QStringLiteral("hide");
    }
    QRect SubtitleWindowRect() const override { return window; }
    bool SubtitleWindowVisible() const override { return windowVisible; }
    void SetSubtitleWindowWidth(int w) override
    {
        window.setWidth(w);
        steps << QStringLiteral("width:%1").arg(w);
    }
    void SetSubtitleCaption(const QString &c) override
    {
        caption = c;
        steps << QStringLiteral("caption");
    }
    void RaiseSubtitleWindow() override
    {
        raises << QStringLiteral("subtitle");
        steps << QStringLiteral("raise:subtitle");
    }
    bool IsMenuOpen() const override { return menuOpen; }
    bool RemoteVisible() const override { return remoteVisible; }
    void ShowRemote(bool show) override
    {
        remoteVisible = show;
        steps << (show ? QStringLiteral("remote:on") : QStringLiteral("remote:off"));
    }
    void RaiseRemote() override
    {
        raises << QStringLiteral("remote");
        steps << QStringLiteral("raise:remote");
    }
    void RepaintInfo() override
    {
        ++repaints;
        steps << QStringLiteral("info");
    }
    void SetPauseControls(bool paused) override { pausedControls = paused; }
    int NavigationPosition() const override { return navPosition; }
    int NavigationMirrorOf(int position) const override { return navMax + navMin - position; }
    int NavigationMirrorPos() const override { return navMax + navMin - navPosition; }
    void SetNavigationMirrorPos(int v) override
    {
        navPosition = std::clamp(navMax + navMin - v, navMin, navMax);
        steps << QStringLiteral("bar:%1").arg(v);
    }
    QRect MonitorRect() const override { return monitor; }
    void SetStartNumber(int n) override
    {
        startNumber = n;
        steps << QStringLiteral("start:%1").arg(n);
    }
    void SetTimerEnabled(bool on) override { timerEnabled = on; }
    void ShowGo(const QString &text, int id) override
    {
        reports << QString::number(id) + QLatin1Char('|') + text;
    }
    QPoint CursorPos() const override { return cursor; }
    TopWindow TopOfZOrder() const override { return top; }

    QString LastReport() const { return reports.isEmpty() ? QString() : reports.last(); }
};

// "show-hide:text|..." in milliseconds; text lines separated by '/', an empty text gives a
// subtitle without lines.
inline TSubtitleDocument MakeDoc(const QString &layout)
{
    TSubtitleDocument doc;
    for (const QString &item : layout.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString times = item.section(QLatin1Char(':'), 0, 0);
        const QString text = item.section(QLatin1Char(':'), 1);
        TSub sub;
        sub.Show = times.section(QLatin1Char('-'), 0, 0).toDouble() / MsPerDay;
        sub.Hide = times.section(QLatin1Char('-'), 1, 1).toDouble() / MsPerDay;
        sub.Mode = ModeSubRip;
        sub.StreamNo = 1;
        if (!text.isEmpty())
            sub.TextSub = sub.TextOrig = text.split(QLatin1Char('/'));
        doc.Subt1.push_back(sub);
        doc.Prew1.push_back(TPrew{});
    }
    doc.Cnt1 = static_cast<quint16>(doc.Subt1.size());
    doc.StrListFile1 = QStringLiteral("/films/a.srt");
    return doc;
}

// One show: a document, the doubles and the clock under test, the bar ranged over the document.
struct ShowRig {
    explicit ShowRig(const QString &layout, const QString &separator = QStringLiteral("."))
        : doc(MakeDoc(layout))
        , clock(doc, view, now, ShowTexts{QStringLiteral("2.3.0.15"), separator})
    {
        view.navMax = std::max(1, int(doc.Cnt1));
        clock.ResetSpeed();
    }
    // Go with a start number; the bar starts on it as the main window's start bar would put it.
    void Go(int startNumber)
    {
        view.SetNavigationMirrorPos(startNumber);
        clock.StartShow(startNumber);
    }
    // Advance 100 ms and tick; returns what the label shows afterwards: "-" nothing, "#" the end
    // text, else the lines joined by '/'.
    QString Tick()
    {
        now.AdvanceMs(100);
        clock.Timer1Timer();
        if (view.lines.isEmpty())
            return QStringLiteral("-");
        if (view.lines.join(QLatin1Char('\n')) == clock.EndText())
            return QStringLiteral("#");
        return view.lines.join(QLatin1Char('/'));
    }
    double StreamMs() const { return clock.StreamTime() * MsPerDay; }

    TSubtitleDocument doc;
    FakeShowView view;
    ManualDayClock now;
    ShowClock clock;
};
