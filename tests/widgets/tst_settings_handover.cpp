// The running copy's side of a hand-over, and the settings at the main window's show and close,
// offscreen with the real show windows: a named file replaces a running show and the document,
// "/play" starts it, a bad start number stops the hand-over, the handed file is not
// remembered, and a settings file that cannot be written does not keep the window open.
#include "DayClock.h"
#include "Platform.h"
#include "ShellDialogs.h"
#include "ShowSession.h"
#include "SingleInstance.h"
#include "SubtitleWindow.h"
#include "MainWindow.h"
#include "MainSettings.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// A shell-dialog double. Its open, colour and font dialogs return as if cancelled, with an empty
// string or false. Every message is recorded with its owner, so tests can count the messages and
// check which window owned each one without any dialog appearing.
class RecordedDialogs final : public IShellDialogs {
public:
    QList<QPair<QWidget *, QString>> messages; // owner and text
    QString RunOpenDialog(QWidget *, const OpenDialogSettings &, const ShownHook &) override { return {}; }
    bool RunColorDialog(QWidget *, ColorDialogState &, const ShownHook &) override { return false; }
    bool RunFontDialog(QWidget *, SubtitleFont &, const ShownHook &) override { return false; }
    void ShowMessage(QWidget *owner, Icon, const QString &, const QString &text) override
    {
        messages.append({owner, text});
    }
};

// A time of day that never moves: Now always returns 0.25.
class StillClock final : public IDayClock {
public:
    TTime Now() const override { return 0.25; }
};

QString writeSubRip(const QString &path, int count)
{
    QByteArray text;
    for (int k = 1; k <= count; ++k)
        text += QStringLiteral("%1\r\n00:00:%2,000 --> 00:00:%3,500\r\nLine %1\r\n\r\n")
                    .arg(k)
                    .arg(k * 2, 2, 10, QLatin1Char('0'))
                    .arg(k * 2, 2, 10, QLatin1Char('0'))
                    .toUtf8();
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// The program as main.cpp builds it, over a folder of its own.
struct Program {
    // Builds the pieces in the order they need each other: the window over the recorded dialogs,
    // then the show session on the window's document and host, then the settings. The settings
    // take the window and its command line by reference, with their file inside the given folder.
    explicit Program(const QString &folder)
    {
        window = std::make_unique<TFormQCMain>(&dialogs);
        window->AppDir = folder + u'/';
        // The start-up wait is made to do nothing, so start-up never pauses for real in these
        // tests.
        window->StartUpWait = [](int) {};
        show = std::make_unique<ShowSession>(window->Doc, window->Host(), clock, Platform::instance(),
                                             ShowTexts{QStringLiteral("1.0.0.0"), QStringLiteral(".")});
        // The window only learns of the session after the session is built; the destructor undoes
        // this before the session goes.
        window->SetShowSession(show.get());
        settings = std::make_unique<MainSettings>(*window, window->CL, dialogs, folder + QStringLiteral("/QuillcastLite.ini"),
                                                  QStringLiteral("."));
        // Launching another application becomes a no-op, so no test starts anything outside the
        // process.
        settings->LaunchApplication = [](const QString &) {};
        window->Settings = settings.get();
    }
    // Detaches the settings and the session from the window before the session is destroyed. The
    // window then never holds a pointer to a destroyed session while the remaining members are
    // torn down.
    ~Program()
    {
        window->Settings = nullptr;
        window->SetShowSession(nullptr);
        show.reset();
    }
    // Sets the window's command line before showing it, because start-up reads CL once the window
    // is shown. Returns false if the window is never exposed, or if start-up is still pending or
    // the window still disabled when qWaitFor's default timeout ends.
    bool Start(const QStringList &arguments)
    {
        window->CL = ParseCommandLine(arguments);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        return QTest::qWaitFor([this] { return !window->StartUpPending() && window->isEnabled(); });
    }
    // A show counts as running only while the subtitle window is visible and the main window is
    // hidden; the show takes the main window's place.
    bool ShowRuns() const { return show->SubtitleWindowVisible() && !window->isVisible(); }

    // Declared first, so they are destroyed last: the window, session and settings are built from
    // references to dialogs and clock, and members go in reverse order of declaration.
    RecordedDialogs dialogs;
    StillClock clock;
    std::unique_ptr<TFormQCMain> window;
    std::unique_ptr<ShowSession> show;
    std::unique_ptr<MainSettings> settings;
};

} // namespace

// Each test gets a fresh temporary folder holding two subtitle files and a settings file that
// names the first one. It also gets a Program built over that folder but not yet started.
class TestHandOver : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUpTakesTheCommandLine();
    void handOver_data();
    void handOver();
    void handOverEndsRunningShow_data();
    void handOverEndsRunningShow();
    void handedFileIsNotRemembered();
    void endOfShowDoesNotReadSettings();
    void unwritableSettingsDoNotKeepTheWindowOpen();
    void choicesMadeSinceTheStartSurviveAHandOver();
    void handOverWaitsForTheMainLoop_data();
    void handOverWaitsForTheMainLoop();

private:
    // Recreated in every init, so no test sees the settings file another test wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Program> m_program;
    QString m_first;  // remembered in the settings, 3 subtitles
    QString m_second; // handed over, 5 subtitles
};

// previous is static, so the captureless lambda, which must convert to a plain function pointer,
// can still reach the handler installed before it. Messages that start with the given text are
// dropped; every other message is forwarded unchanged.
void TestHandOver::initTestCase()
{
    static QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (!text.startsWith(QLatin1String("This plugin does not support")))
                previous(type, context, text);
        });
}

// The settings file is written before Program is built, so the settings read a remembered file of
// three subtitles. A handed-over file of five is then easy to tell apart by Cnt1.
void TestHandOver::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_first = writeSubRip(m_dir->filePath(QStringLiteral("first.srt")), 3);
    m_second = writeSubRip(m_dir->filePath(QStringLiteral("second.srt")), 5);
    QFile ini(m_dir->filePath(QStringLiteral("QuillcastLite.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The raw ini text holds only the [File1] group with its Name key, so any other key found
    // later must come from a save.
    ini.write("[File1]\nName=" + m_first.toUtf8() + "\n");
    ini.close();
    m_program = std::make_unique<Program>(m_dir->path());
}

// Destroys the program, and with it the window and session, before the next init replaces the
// temporary folder they point into.
void TestHandOver::cleanup()
{
    m_program.reset();
}

void TestHandOver::startUpTakesTheCommandLine()
{
    // The file name replaces the remembered file, and "/4" fills the start field. With no "/play"
    // the show is not started.
    QVERIFY(m_program->Start({m_second, QStringLiteral("/4")}));
    const TFormQCMain &w = *m_program->window;
    QCOMPARE(w.Doc.StrListFile1, m_second);
    QCOMPARE(w.Doc.Cnt1, 5);
    // After the start-up wait the start field holds the number named.
    QCOMPARE(w.EditStart1->text(), QStringLiteral("4"));
    QVERIFY(!m_program->ShowRuns());
}

void TestHandOver::handOver_data()
{
    QTest::addColumn<QString>("text"); // "%2": the second file
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("file");  // loaded afterwards: "first", "second" or ""
    QTest::addColumn<QString>("start"); // the start field afterwards
    QTest::addColumn<bool>("runs");

    // text is "file|option|option", with %2 replaced by the second file's path. "/9" beyond the
    // five subtitles leaves the start field at "5". "/0" leaves it at "0".
    QTest::newRow("file") << "%2||" << true << "second" << "1" << false;
    QTest::newRow("file and /play") << "%2|/play|" << true << "second" << "1" << true;
    QTest::newRow("from 4 with /play") << "%2|/4|/play" << true << "second" << "4" << true;
    QTest::newRow("beyond the last") << "%2|/9|" << true << "second" << "5" << false;
    QTest::newRow("/0") << "%2|/0|" << true << "second" << "0" << false;
    // A bad start number stops the hand-over after the file name: nothing is loaded or cleared.
    QTest::newRow("/PLAY") << "%2|/PLAY|" << true << "first" << "1" << false;
    QTest::newRow("no file") << "|/play|" << false << "first" << "1" << false;
    QTest::newRow("no bar") << "%2" << false << "first" << "1" << false;
    // A file that cannot be read clears the loaded name to empty, leaves the start field at "0",
    // and reports once.
    QTest::newRow("missing file") << "%2.gone|/play|" << true << "" << "0" << false;
}

void TestHandOver::handOver()
{
    QFETCH(QString, text);
    QFETCH(bool, named);
    QFETCH(QString, file);
    QFETCH(QString, start);
    QFETCH(bool, runs);
    QVERIFY(m_program->Start({}));
    TFormQCMain &w = *m_program->window;
    QCOMPARE(w.Doc.StrListFile1, m_first);

    // QString::replace changes text in place, so the section taken below compares against the
    // substituted path, not against "%2".
    ReceiveHandOver(w, text.replace(QLatin1String("%2"), m_second));
    // A text with no file before the first bar, or with no bar at all, is not counted as naming a
    // file.
    QCOMPARE(w.CL.CLFlag, named);
    if (named)
        QCOMPARE(w.CL.CLFile1, text.section(u'|', 0, 0));
    const QString expectedFile = file == u"first" ? m_first : file == u"second" ? m_second : QString();
    QCOMPARE(w.Doc.StrListFile1, expectedFile);
    QCOMPARE(m_program->ShowRuns(), runs);
    // Clock().cur counts from zero: "/4" gives 3, and "/play" with no number starts at 1, giving
    // 0.
    if (runs)
        QCOMPARE(int(m_program->show->Clock().cur), start.toInt() - 1); // Go started there
    else
        QCOMPARE(w.EditStart1->text(), start);
    // Only the missing file reports, and the main window owns the message.
    QCOMPARE(m_program->dialogs.messages.size(), file.isEmpty() ? 1 : 0);
    if (file.isEmpty())
        QCOMPARE(m_program->dialogs.messages.first().first, &w);
}

void TestHandOver::handOverEndsRunningShow_data()
{
    QTest::addColumn<bool>("play");
    QTest::newRow("with /play the new file's show") << true;
    QTest::newRow("without, the main window") << false;
}

void TestHandOver::handOverEndsRunningShow()
{
    QFETCH(bool, play);
    QVERIFY(m_program->Start({}));
    TFormQCMain &w = *m_program->window;
    // Starts a show of the remembered first file before the hand-over arrives.
    w.ButtonGoClick();
    QVERIFY(m_program->ShowRuns());
    // The hand-over arrives while the show runs. With "/play" it replaces that show with one of
    // the new file; with "||" it ends the show and brings back the main window.
    ReceiveHandOver(w, m_second + (play ? QStringLiteral("|/play|") : QStringLiteral("||")));
    QCOMPARE(w.Doc.StrListFile1, m_second);
    QCOMPARE(w.Doc.Cnt1, 5);
    QCOMPARE(m_program->ShowRuns(), play);
    QCOMPARE(w.isVisible(), !play);
    // In both cases the Go button is left enabled for the next show.
    QVERIFY(TFormQCMain::OwnEnabled(w.ButtonGo));
}

void TestHandOver::handedFileIsNotRemembered()
{
    QVERIFY(m_program->Start({}));
    TFormQCMain &w = *m_program->window;
    ReceiveHandOver(w, m_second + QStringLiteral("||"));
    QCOMPARE(w.Doc.StrListFile1, m_second);
    // Closing the window is what saves the settings, so the reset below sees them already written.
    w.close();
    QVERIFY(!w.isVisible());
    // The first program is destroyed before the second one is built over the same folder, so only
    // one window exists at a time.
    m_program.reset();

    Program next(m_dir->path());
    QVERIFY(next.Start({}));
    // The new program still loads the first file, so the handed-over file was never written as the
    // remembered one.
    QCOMPARE(next.window->Doc.StrListFile1, m_first);
}

void TestHandOver::endOfShowDoesNotReadSettings()
{
    QVERIFY(m_program->Start({}));
    TFormQCMain &w = *m_program->window;
    // The choice is made only in the window, after the settings were read at start-up.
    w.CheckTask->setChecked(false); // a choice made since the start
    w.ButtonGoClick();
    QVERIFY(m_program->ShowRuns());
    // Closing the subtitle window ends the show and brings back the main window. The unchecked box
    // is still unchecked, so ending the show did not re-read the settings file, and no message was
    // shown.
    m_program->show->Form1()->close();
    QVERIFY(w.isVisible());
    QVERIFY(!w.CheckTask->isChecked());
    QCOMPARE(m_program->dialogs.messages.size(), 0);
}

void TestHandOver::unwritableSettingsDoNotKeepTheWindowOpen()
{
    QVERIFY(m_program->Start({}));
    TFormQCMain &w = *m_program->window;
    // The settings file's name is taken by a folder: nothing can be written there.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("QuillcastLite.ini"))));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("QuillcastLite.ini")));
    QVERIFY(!m_program->settings->SaveSettings());
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QVERIFY(m_program->dialogs.messages.isEmpty());
}

void TestHandOver::choicesMadeSinceTheStartSurviveAHandOver()
{
    // Started with a file of its own: that file is not to be remembered, before or after.
    QVERIFY(m_program->Start({m_second}));
    // The started file is the second one; the ini still names the first.
    TFormQCMain &w = *m_program->window;
    QCOMPARE(w.Doc.StrListFile1, m_second);
    w.CheckShadow1->setChecked(false);
    w.CheckTask->setChecked(false);
    // These three choices are made only in the window, so they exist nowhere else when the
    // hand-over arrives.
    w.SetPanelColor(0x123456u);

    // Handing over the first file keeps the three choices. The ini at init held no Shadow key, so
    // "Shadow=0" proves the hand-over saved the current choices. The absence of the second file's
    // path proves the command-line file was not written as remembered.
    ReceiveHandOver(w, m_first + QStringLiteral("||"));
    QCOMPARE(w.Doc.StrListFile1, m_first);
    QVERIFY(!w.CheckShadow1->isChecked());
    QVERIFY(!w.CheckTask->isChecked());
    QCOMPARE(w.PanelColor(), 0x123456u);
    // Reads the ini at once. If it cannot be opened the result is empty, and every contains check
    // below fails.
    const QByteArray ini = [this] {
        QFile file(m_dir->filePath(QStringLiteral("QuillcastLite.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(ini.contains("\nShadow=0\n"));
    QVERIFY(ini.contains("Name=" + m_first.toUtf8() + "\n"));
    QVERIFY(!ini.contains(m_second.toUtf8()));
}

void TestHandOver::handOverWaitsForTheMainLoop_data()
{
    QTest::addColumn<QString>("during");
    QTest::newRow("a nested event loop (a message box, the start-up wait)") << "nested loop";
    QTest::newRow("a command that lets events in (Go)") << "command";
}

// A second SingleInstance on another thread sends a hand-over. It must stay pending while the
// window is inside a nested event loop, or inside a command that lets events in, and be handled
// only after that ends. The test slot's own loop level stands for the main loop.
void TestHandOver::handOverWaitsForTheMainLoop()
{
    QFETCH(QString, during);
    QVERIFY(m_program->Start({}));
    TFormQCMain &w = *m_program->window;
    SingleInstance instance(m_dir->path());
    QVERIFY(instance.TryAcquire());
    QVERIFY(instance.Listen());
    // This test's own loop level stands for the main event loop.
    const int mainLevel = QThread::currentThread()->loopLevel();
    instance.MayHandle = [&] { return MayReceiveHandOver(w, mainLevel); };
    // The connection's context is the window, so the slot runs on the window's thread.
    connect(&instance, &SingleInstance::HandOverReceived, &w, [&](const QString &text) { ReceiveHandOver(w, text); });

    // Written by the sender thread and read by the main thread's wait, hence atomic.
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        SingleInstance second(m_dir->path());
        second.SendHandOver(m_second + QStringLiteral("||"));
        sent = true;
    });
    bool arrived = false;
    // Starts true, so the check fails unless waitMeanwhile actually ran.
    bool handledMeanwhile = true;
    const auto waitMeanwhile = [&] {
        // Up to 5 s for the hand-over to be queued. The 300 ms that follow give it a chance to be
        // wrongly handled before the loaded file is compared.
        arrived = QTest::qWaitFor([&] { return instance.PendingCount() == 1; }, 5000);
        QTest::qWait(300);
        handledMeanwhile = w.Doc.StrListFile1 != m_first;
    };
    if (during == u"nested loop") {
        QEventLoop nested;
        // A zero-time single shot on the nested loop runs only inside nested.exec, so the waiting
        // happens one loop level deeper than mainLevel.
        QTimer::singleShot(0, &nested, [&] {
            waitMeanwhile();
            nested.quit();
        });
        nested.exec();
    } else {
        // The command scope lives until the end of this block, so waitMeanwhile runs while a
        // command is in progress.
        const TFormQCMain::CommandScope command(w);
        waitMeanwhile();
    }
    // With the nested loop or command over, the pending hand-over may be handled. Up to 10 s is
    // allowed for the sender's SendHandOver to return.
    const bool answered = QTest::qWaitFor([&] { return bool(sent); }, 10000);
    // Joined before any QVERIFY can return early: destroying a std::thread that is still joinable
    // calls std::terminate.
    sender.join();
    QVERIFY(arrived);
    QVERIFY(!handledMeanwhile);
    QVERIFY(answered);
    // The hand-over that was held back is delivered once it is allowed.
    QCOMPARE(w.Doc.StrListFile1, m_second);
}

QTEST_MAIN(TestHandOver)
#include "tst_settings_handover.moc"
