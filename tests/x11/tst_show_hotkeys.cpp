// The hot keys of a whole show on a real X server with a window manager: a focused "film" has the
// keyboard, keys are typed with XTest, and what stays grabbed is asked of the X server itself.
#include "../widgets/tst_showwindows_doubles.h"

#include "HotKeys.h"
#include "RemoteControlFrame.h"
#include "RemoteControlWindow.h"
#include "SpeedButton.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

// Xlib's macros clash with Qt names: its headers come last.
#include "X11Keyboard.h"
#include "X11TestSupport.h"

using namespace x11test;

namespace {

// The video player: focused, counting the keys it receives.
class Film : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Control)
            keys.append(event->key());
    }
};

// Every key a show grabs, with the keypad twins of the arrows.
const QList<KeySym> ShowKeys{XK_p, XK_j, XK_w, XK_q, XK_Up, XK_KP_Up, XK_Down, XK_KP_Down, XK_b, XK_c, XK_o, XK_i};

} // namespace

class TestShowHotKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void keysReachTheShowWhileTheFilmHasTheFocus();
    void endOfShowReleasesEveryCombination_data();
    void endOfShowReleasesEveryCombination();

private:
    // Combinations of the show that another program cannot grab now; empty when all are free.
    QStringList heldCombinations() const;
    // Types Ctrl with the key until it arrives as a hot key (the program may not have seen the
    // latest keyboard map yet); false if it keeps reaching the film.
    bool waitForHotKeyOn(unsigned int keycode);
    bool FilmIsActive() const;

    Display *m_input = nullptr;
    std::unique_ptr<Film> m_film;
    std::unique_ptr<ShowRig> m_rig;
    std::unique_ptr<QSignalSpy> m_pressed;
};

void TestShowHotKeys::initTestCase()
{
    m_input = XOpenDisplay(nullptr);
    QVERIFY(m_input);
    int event = 0, error = 0, major = 0, minor = 0;
    QVERIFY(XTestQueryExtension(m_input, &event, &error, &major, &minor));
    QVERIFY(Platform::instance().isX11());
    QVERIFY2(WaitForWindowManager(m_input), "no window manager on this display");
}

void TestShowHotKeys::cleanupTestCase()
{
    if (m_input)
        XCloseDisplay(m_input);
}

void TestShowHotKeys::init()
{
    XTestFakeMotionEvent(m_input, -1, 5, 5, 0);
    m_film = std::make_unique<Film>();
    m_film->setWindowTitle(QStringLiteral("film"));
    m_film->setGeometry(100, 100, 800, 500);
    m_film->show();
    m_film->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(FilmIsActive(), 20000);
    m_rig = std::make_unique<ShowRig>(Platform::instance());
    m_pressed = std::make_unique<QSignalSpy>(&Platform::instance(), &Platform::hotKeyPressed);
}

void TestShowHotKeys::cleanup()
{
    m_pressed.reset();
    m_rig.reset();
    m_film.reset();
    Platform::instance().unregisterAllHotKeys();
}

bool TestShowHotKeys::FilmIsActive() const
{
    return QApplication::activeWindow() == m_film.get() && hasInputFocus(m_input, m_film->winId());
}

QStringList TestShowHotKeys::heldCombinations() const
{
    QStringList held;
    for (KeySym key : ShowKeys) {
        const unsigned int code = keycodeOf(m_input, key);
        for (unsigned int lock : lockCombinations(m_input)) {
            if (code && !otherClientCanGrab(code, ControlMask | lock))
                held << QStringLiteral("Ctrl+%1 (locks %2)").arg(XKeysymToString(key)).arg(lock, 0, 16);
        }
    }
    return held;
}

bool TestShowHotKeys::waitForHotKeyOn(unsigned int keycode)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const qsizetype hotKeys = m_pressed->count();
        const qsizetype filmKeys = m_film->keys.size();
        tapCode(m_input, {XK_Control_L}, keycode);
        QTest::qWaitFor([&] { return m_pressed->count() > hotKeys || m_film->keys.size() > filmKeys; });
        if (m_pressed->count() > hotKeys)
            return true;
        if (m_film->keys.size() == filmKeys)
            return false; // delivered nowhere
    }
    return false;
}

void TestShowHotKeys::keysReachTheShowWhileTheFilmHasTheFocus()
{
    ShowSession &show = *m_rig->session;
    QVERIFY(heldCombinations().isEmpty());
    m_rig->Go(1);
    QVERIFY(QTest::qWaitForWindowExposed(show.Form1()));
    QTRY_VERIFY(FilmIsActive());
    QCOMPARE(show.HotKeyIds().size(), int(HotKeyTable.size()));
    // Every combination, keypad arrows included, is the show's now, whatever the lock keys.
    QCOMPARE(heldCombinations().size(), ShowKeys.size() * lockCombinations(m_input).size());

    // Ctrl with the keypad's arrows moves through the subtitles as the main arrows do.
    const quint16 cur = show.Clock().cur;
    tapCode(m_input, {XK_Control_L}, keycodeOf(m_input, XK_KP_Up));
    QTRY_VERIFY(show.Clock().cur != cur);
    const quint16 next = show.Clock().cur;
    tapCode(m_input, {XK_Control_L}, keycodeOf(m_input, XK_KP_Down));
    QTRY_VERIFY(show.Clock().cur != next);
    QVERIFY(m_film->keys.isEmpty());
}

void TestShowHotKeys::endOfShowReleasesEveryCombination_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("Ctrl+C") << "hotkey";
    QTest::newRow("close button") << "button";
}

void TestShowHotKeys::endOfShowReleasesEveryCombination()
{
    QFETCH(QString, end);
    ShowSession &show = *m_rig->session;
    TForm1 *form = show.Form1();

    // Another program holds Ctrl+J when Go runs, and lets go of it during the show.
    const unsigned int j = keycodeOf(m_input, XK_j);
    const Window root = DefaultRootWindow(m_input);
    XGrabKey(m_input, int(j), ControlMask, root, True, GrabModeAsync, GrabModeAsync);
    XSync(m_input, False);
    m_rig->Go(1);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_VERIFY(FilmIsActive());
    QVERIFY(!show.HotKeyIds().contains(2)); // the table's second row
    QCOMPARE(show.HotKeyIds().size(), int(HotKeyTable.size()) - 1);
    XUngrabKey(m_input, int(j), ControlMask, root);
    XSync(m_input, False);

    // The keyboard map changes during the show (Ctrl+P arrives on its new key once the program
    // has seen it); the refused combination stays free.
    {
        MovedKey moved(m_input, XK_p);
        if (!moved.moved())
            QSKIP("no unused keycode in this keyboard map");
        QVERIFY(waitForHotKeyOn(moved.newCode()));
    }
    QVERIFY(waitForHotKeyOn(keycodeOf(m_input, XK_p)));
    for (unsigned int lock : lockCombinations(m_input))
        QVERIFY(otherClientCanGrab(j, ControlMask | lock));

    if (end == "hotkey") {
        tapCode(m_input, {XK_Control_L}, keycodeOf(m_input, XK_c));
    } else {
        show.FormRC1()->FrameRC->SpeedButtonClose->click();
    }
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(m_rig->host.mainVisible);

    // Nothing of the show stays grabbed: every combination reaches other programs again.
    const QStringList held = heldCombinations();
    QVERIFY2(held.isEmpty(), qPrintable(held.join(u", ")));
    QVERIFY(show.HotKeyIds().isEmpty());
    m_film->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(FilmIsActive(), 20000);
    const qsizetype filmKeys = m_film->keys.size();
    tapCode(m_input, {XK_Control_L}, keycodeOf(m_input, XK_p));
    QTRY_COMPARE(m_film->keys.size(), filmKeys + 1);
    QCOMPARE(m_film->keys.last(), int(Qt::Key_P));
}

QTEST_MAIN(TestShowHotKeys)
#include "tst_show_hotkeys.moc"
