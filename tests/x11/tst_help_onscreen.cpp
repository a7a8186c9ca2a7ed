// The help on a real X server with openbox: F1, context help by Shift+F1 and a click, and F1 in
// the modal about box, driven with real keys and clicks; the help window ends above the other
// always-on-top windows and takes input while the modal box waits.
#include "../widgets/tst_mainwindow_rig.h"
#include "X11TestSupport.h"
#include "Xdotool.h"

#include "AboutBox.h"
#include "HelpSystem.h"
#include "HelpTopics.h"
#include "HelpWindow.h"

#include <QPushButton>
#include <QToolBar>
#include <QWhatsThis>

namespace {

const QString builtHelpFile = QStringLiteral(QC_BINARY_DIR "/Help/QuillcastLiteHelp.qch");

bool runXdotool(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool clickAt(const QWidget *widget)
{
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    // From elsewhere, so that the widget sees the pointer come in.
    runXdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x() + 40),
                QString::number(at.y() + 300)});
    return runXdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Clicks until the click has its effect: a window that the window manager has just mapped or
// restacked may not take the first one yet.
template <typename Condition>
bool clickUntil(const QWidget *widget, Condition done)
{
    for (int attempt = 0; attempt < 3; ++attempt)
        if (clickAt(widget) && QTest::qWaitFor(done, 1500))
            return true;
    return false;
}

bool pressKeys(const QString &keys)
{
    return runXdotool({QStringLiteral("key"), keys});
}

} // namespace

class TestHelpOnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void f1OpensDefaultTopicAboveTopmostWindows();
    void shiftF1AndClickOpensTopicOfControl();
    void aboutBoxF1HelpIsOnTopAndTakesInput();

private:
    bool ActivateMainWindow();
    bool HelpShows(const QUrl &url);

    Display *m_probe = nullptr;
    std::unique_ptr<MainRig> m_rig;
    std::unique_ptr<HelpSystem> m_help;
    std::unique_ptr<QWidget> m_overlay; // stands for a show window: always on top
};

void TestHelpOnScreen::initTestCase()
{
    m_probe = XOpenDisplay(nullptr);
    QVERIFY(m_probe);
    QVERIFY2(WaitForWindowManager(m_probe), "no window manager on this display");
    XCloseDisplay(m_probe);
    QVERIFY(Platform::instance().isX11());
}

void TestHelpOnScreen::init()
{
    m_rig = std::make_unique<MainRig>();
    m_help = std::make_unique<HelpSystem>(builtHelpFile, m_rig->dialogs);
    m_rig->window->move(420, 120);
    m_rig->Show();
    QVERIFY(QTest::qWaitFor([this] { return !m_rig->window->StartUpPending() && m_rig->window->isEnabled(); }, 15000));
    QVERIFY(m_rig->Open(SampleFile()));
    m_overlay = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_overlay->setAttribute(Qt::WA_ShowWithoutActivating);
    m_overlay->setGeometry(0, 700, 1280, 100);
    m_overlay->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_overlay.get()));
    Platform::instance().raiseTopmost(m_overlay.get());
}

void TestHelpOnScreen::cleanup()
{
    QWhatsThis::leaveWhatsThisMode();
    m_overlay.reset();
    m_help.reset();
    m_rig.reset();
}

bool TestHelpOnScreen::ActivateMainWindow()
{
    Platform::instance().setForeground(m_rig->window.get());
    m_rig->window->activateWindow();
    return QTest::qWaitForWindowActive(m_rig->window.get(), 10000);
}

// The help window is on screen at this page and at the top of the stacking order.
bool TestHelpOnScreen::HelpShows(const QUrl &url)
{
    return QTest::qWaitFor(
        [&] {
            HelpWindow *window = m_help->Window();
            return window && window->isVisible() && window->CurrentPage() == url
                   && Platform::instance().isTopWindow(window);
        },
        15000);
}

void TestHelpOnScreen::f1OpensDefaultTopicAboveTopmostWindows()
{
    QVERIFY(ActivateMainWindow());
    QVERIFY(pressKeys(QStringLiteral("F1")));
    QVERIFY2(HelpShows(HelpTopicUrl(DefaultHelpContext)), "F1 did not bring the default topic to the top");
    QVERIFY(findWindow(QStringLiteral("^Quillcast Lite Help$")).size() > 0);
}

void TestHelpOnScreen::shiftF1AndClickOpensTopicOfControl()
{
    QVERIFY(ActivateMainWindow());
    QVERIFY(pressKeys(QStringLiteral("shift+F1")));
    QVERIFY(QTest::qWaitFor([] { return QWhatsThis::inWhatsThisMode(); }, 10000));
    QVERIFY(clickAt(m_rig->window->ButtonGo));
    QVERIFY2(HelpShows(HelpTopicUrl(44200)), "the click on Go did not open its topic on top");
    QVERIFY(!QWhatsThis::inWhatsThisMode());
    // The click asked for help; it did not start a show.
    QVERIFY(m_rig->window->isVisible());
}

void TestHelpOnScreen::aboutBoxF1HelpIsOnTopAndTakesInput()
{
    // Help already open when the modal box comes, and help opened from the box: both take input.
    QVERIFY(m_help->Open(41100));
    HelpWindow *help = m_help->Window();
    QWidget *home = help->findChild<QToolBar *>()->widgetForAction(help->ActionHome);
    TFormAbout about(m_rig->window.get());
    bool openHelpTookClick = false;
    bool helpOnTop = false;
    bool helpTookClick = false;
    QTimer::singleShot(0, &about, [&] {
        if (QTest::qWaitForWindowActive(&about, 10000)) {
            openHelpTookClick = clickUntil(home, [&] { return help->CurrentPage() == HelpTopicUrl(DefaultHelpContext); });
            Platform::instance().setForeground(&about);
            about.activateWindow();
            if (QTest::qWaitForWindowActive(&about, 10000) && pressKeys(QStringLiteral("F1")))
                helpOnTop = HelpShows(HelpTopicUrl(TFormAbout::HelpContext));
            if (helpOnTop) {
                helpTookClick = clickUntil(home, [&] { return help->CurrentPage() == HelpTopicUrl(DefaultHelpContext); });
            }
        }
        about.accept();
    });
    about.exec();
    QVERIFY2(openHelpTookClick, "the open help window did not take a click once the about box came");
    QVERIFY2(helpOnTop, "F1 in the about box did not bring its topic to the top");
    QVERIFY2(helpTookClick, "the help window did not take a click while the about box waited");
}

QTEST_MAIN(TestHelpOnScreen)
#include "tst_help_onscreen.moc"
