#pragma once
// The main window offscreen with dialogs answered in advance, the real show windows and a clock
// moved by hand; plus subtitle files written for a test.

#include "DayClock.h"
#include "Platform.h"
#include "ShellDialogs.h"
#include "ShowSession.h"
#include "MainWindow.h"

#include <QDir>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// The offscreen platform warns about every raise and window mask it cannot do.
inline void QuietPlatformWarnings()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            previous(type, context, text);
    });
}

class AnsweredDialogs final : public IShellDialogs {
public:
    struct Message {
        Icon icon;
        QString caption;
        QString text;
        bool busyCursor; // a wait cursor was up while the message showed
    };

    // When set, each dialog shows a stand-in window with the dialog's title and reports it shown,
    // as the real ones do; raisedOnShow then says whether it went to the top.
    bool showStandIns = false;
    QList<bool> raisedOnShow;
    QString openAnswer;                  // empty: cancelled
    std::optional<TColor> colorAnswer;   // nothing: cancelled
    std::optional<SubtitleFont> fontAnswer;
    QList<OpenDialogSettings> openRuns;
    QList<TColor> colorRunsWith;         // the colour each colour dialog opened with
    QList<Message> messages;

    QString RunOpenDialog(QWidget *, const OpenDialogSettings &settings, const ShownHook &onShown) override
    {
        openRuns.append(settings);
        StandIn(settings.Title, onShown);
        return openAnswer;
    }
    bool RunColorDialog(QWidget *, ColorDialogState &state, const ShownHook &onShown) override
    {
        StandIn(QStringLiteral("Color"), onShown);
        colorRunsWith.append(state.Color);
        if (!colorAnswer)
            return false;
        state.Color = *colorAnswer;
        return true;
    }
    bool RunFontDialog(QWidget *, SubtitleFont &font, const ShownHook &onShown) override
    {
        StandIn(QStringLiteral("Font"), onShown);
        if (!fontAnswer)
            return false;
        font = *fontAnswer;
        return true;
    }
    void ShowMessage(QWidget *, Icon icon, const QString &caption, const QString &text) override
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        messages.append({icon, caption, text, cursor && cursor->shape() == Qt::WaitCursor});
    }

private:
    void StandIn(const QString &title, const ShownHook &onShown)
    {
        if (!showStandIns)
            return;
        QWidget dialog;
        dialog.setWindowTitle(title);
        dialog.show();
        // Something else goes on top first, so that only the hook can bring the dialog back.
        QWidget other;
        other.show();
        Platform::instance().raiseTopmost(&other);
        if (onShown)
            onShown(&dialog);
        raisedOnShow.append(Platform::instance().isTopWindow(&dialog));
    }
};

class HandClock final : public IDayClock {
public:
    TTime Now() const override { return now; }
    void AdvanceMs(double ms) { now += ms / MsPerDay; }
    TTime now = 0.25;
};

struct MainRig {
    MainRig()
    {
        window = std::make_unique<TFormQCMain>(&dialogs);
        window->StartUpWait = [this](int ms) { waits.append(ms); };
        session = std::make_unique<ShowSession>(window->Doc, window->Host(), clock, Platform::instance(),
                                                ShowTexts{QStringLiteral("1.0.0.0"), QStringLiteral(".")});
        window->SetShowSession(session.get());
    }
    ~MainRig()
    {
        window->SetShowSession(nullptr);
        session.reset();
        window.reset();
    }

    // Shows the window and lets the start-up run.
    bool Show()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        QCoreApplication::processEvents();
        return !window->StartUpPending();
    }

    // Opens a file through the open command, the dialog answering with it.
    bool Open(const QString &path)
    {
        dialogs.openAnswer = path;
        window->ButtonFile1Click();
        return window->Doc.Cnt1 > 0;
    }

    AnsweredDialogs dialogs;
    HandClock clock;
    QList<int> waits;
    std::unique_ptr<TFormQCMain> window;
    std::unique_ptr<ShowSession> session;
};

// The sample file shipped with the program.
inline QString SampleFile()
{
    return QStringLiteral(QC_FIXTURES_DIR "/../../resources/test.srt");
}

inline QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A SubRip file of count subtitles: subtitle k shows at (k - 1) * 5 s + 250 ms for 3 s; its text
// is "Line k", and every tenth has a second line "second k".
inline QString WriteSubRip(const QTemporaryDir &dir, const QString &name, int count)
{
    QString text;
    for (int k = 1; k <= count; ++k) {
        const int startMs = (k - 1) * 5000 + 250;
        const auto stamp = [](int ms) {
            return QStringLiteral("%1:%2:%3,%4")
                .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
                .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                .arg(ms % 1000, 3, 10, QLatin1Char('0'));
        };
        text += QStringLiteral("%1\r\n%2 --> %3\r\nLine %1\r\n").arg(k).arg(stamp(startMs), stamp(startMs + 3000));
        if (k % 10 == 0)
            text += QStringLiteral("second %1\r\n").arg(k);
        text += QStringLiteral("\r\n");
    }
    return WriteFile(dir, name, text.toUtf8());
}
