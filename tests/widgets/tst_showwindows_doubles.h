#pragma once
// Stand-ins for what a show needs around the show windows: a main window that records what it is
// told and does what its own handlers would do, and a clock moved by hand.

#include "DayClock.h"
#include "Platform.h"
#include "ShowHost.h"
#include "ShowSession.h"
#include "SubtitleWindow.h"
#include "SubtitleDocument.h"
#include "SubtitleLoader.h"
#include "SubtitleLabel.h"

#include <QStringList>
#include <QWidget>

#include <memory>

// The offscreen platform warns about every raise and window mask it cannot do.
inline void QuietOffscreenWarnings()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            previous(type, context, text);
    });
}

class HandDayClock final : public IDayClock {
public:
    TTime Now() const override { return now; }
    void AdvanceMs(double ms) { now += ms / MsPerDay; }
    TTime now = 0.25;
};

class MainWindowDouble final : public IShowHost {
public:
    QRect monitor{0, 0, 1280, 800};
    int startNumber = -1;
    bool blend = true;
    bool outline = true;
    bool shadow = true;
    bool task = false;
    QColor panelColor{20, 40, 160};
    QStringList reports; // "id|text"
    bool mainVisible = true;
    int foregrounds = 0;
    int releasesSeen = 0;
    QWidget *osd = nullptr;
    ShowSession *session = nullptr;

    QRect MainMonitorRect() const override { return monitor; }
    void SetStartNumber(int n) override { startNumber = n; }
    void SetCheckBlend1(bool c) override { blend = c; }
    // The main window's check-box handlers switch the look of both labels; the preview one is
    // not here.
    void SetCheckOutline1(bool c) override
    {
        outline = c;
        if (session)
            session->LabelSubt()->SetTextOutline(c);
    }
    void SetCheckShadow1(bool c) override
    {
        shadow = c;
        if (session)
            session->LabelSubt()->SetTextShadow(c);
    }
    bool CheckTask() const override { return task; }
    QColor PanelExmp1Color() const override { return panelColor; }
    void ShowGo(const QString &text, int id) override { reports << QString::number(id) + u'|' + text; }
    // FormShow: with the subtitle window still visible, the show is over.
    void SetMainWindowVisible(bool visible) override
    {
        mainVisible = visible;
        if (visible && session && session->Form1()->isVisible()) {
            ++releasesSeen;
            session->ReleaseShow();
        }
    }
    bool MainWindowVisible() const override { return mainVisible; }
    void SetForeground() override { ++foregrounds; }
    const QWidget *OsdWindow() const override { return osd; }

    QString LastReport() const { return reports.isEmpty() ? QString() : reports.last(); }
};

// A whole show: a document, the main-window double, a hand-moved clock and the session.
struct ShowRig {
    explicit ShowRig(Platform &services, const QString &fixture = QStringLiteral("show_three.srt"))
    {
        // A fixture's name, or the full path of a file that a test wrote.
        const QString path = fixture.startsWith(u'/') ? fixture : QStringLiteral(QC_FIXTURES_DIR "/") + fixture;
        LoadSubtitleFile(doc, DetectSubtitleKind(path), path, 0);
        session = std::make_unique<ShowSession>(doc, host, clock, services,
                                                ShowTexts{QStringLiteral("1.0.0.0"), QStringLiteral(".")});
        host.session = session.get();
        session->Clock().ResetSpeed();
    }
    ~ShowRig() { host.session = nullptr; }

    ShowStart Start(int startNumber = 0) const
    {
        ShowStart s;
        s.StartNumber = startNumber;
        s.StartBarPosition = startNumber < 1 ? 1 : startNumber;
        s.Font = QFont(QStringLiteral("DejaVu Sans"));
        s.Font.setPointSize(24);
        s.Font.setBold(true);
        s.Blend = host.blend;
        s.Outline = host.outline;
        s.Shadow = host.shadow;
        return s;
    }
    void Go(int startNumber = 0) { session->Go(Start(startNumber)); }
    // One tick after moving the clock; the label's text afterwards ("" when nothing is shown).
    QString TickAfter(double ms)
    {
        clock.AdvanceMs(ms);
        session->Clock().Timer1Timer();
        return session->LabelSubt()->TextCaption().join(u'/');
    }

    TSubtitleDocument doc;
    MainWindowDouble host;
    HandDayClock clock;
    std::unique_ptr<ShowSession> session;
};
