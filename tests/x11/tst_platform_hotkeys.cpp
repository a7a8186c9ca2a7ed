// System-wide hot keys on a real X server with a window manager: keys are typed with XTest
// while a window of the test has the focus, as a video player would.
#include "Platform.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// Xlib's macros clash with Qt names: its headers come last.
#include "X11Keyboard.h"
#include "X11TestSupport.h"

using namespace x11test;

namespace {

// The focused window that the keys reach when they are not hot keys.
class Player : public QWidget
{
public:
    QList<QPair<int, Qt::KeyboardModifiers>> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt && key != Qt::Key_Meta
            && key != Qt::Key_NumLock && key != Qt::Key_CapsLock)
            keys.append({key, event->modifiers() & ~Qt::KeypadModifier});
    }
};

} // namespace

class TestPlatformHotKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void onlyExactCombinationsArrive_data();
    void onlyExactCombinationsArrive();
    void lockKeysDoNotMatter_data();
    void lockKeysDoNotMatter();
    void combinationHeldElsewhereIsSkipped();
    void unregisteredKeysReachTheFocusAgain();
    void oneKeyPerIdAndOneIdPerKey();
    void keyboardMapChangeRenewsGrabs();
    void refusedCombinationIsNeverGrabbedLater();
    void keypadArrows_data();
    void keypadArrows();
    void lettersWithoutLatinLayout_data();
    void lettersWithoutLatinLayout();

private:
    void tapCode(const QList<KeySym> &held, unsigned int keycode) { x11test::tapCode(m_input, held, keycode); }
    void tap(const QList<KeySym> &held, KeySym key) { tapCode(held, keycodeOf(m_input, key)); }
    // Waits until the typed key arrived somewhere: as a hot key or in the focused window.
    bool waitForDelivery(qsizetype hotKeysBefore, qsizetype playerKeysBefore);
    // Types Ctrl with the key until it arrives as a hot key (the program may not have seen the
    // latest keyboard map yet); false if it keeps reaching the focused window.
    bool waitForHotKeyOn(unsigned int keycode);
    unsigned int lockMask(KeySym lock) const { return x11test::lockMask(m_input, lock); }
    bool setLayout(const QString &layout);

    Display *m_input = nullptr; // the test's own connection: XTest and a second client
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<Player> m_player;
    std::unique_ptr<QSignalSpy> m_pressed;
    bool m_layoutChanged = false;
};

void TestPlatformHotKeys::initTestCase()
{
    m_input = XOpenDisplay(nullptr);
    QVERIFY(m_input);
    QVERIFY2(WaitForWindowManager(m_input), "no window manager on this display");
    int event = 0, error = 0, major = 0, minor = 0;
    QVERIFY(XTestQueryExtension(m_input, &event, &error, &major, &minor));
}

void TestPlatformHotKeys::cleanupTestCase()
{
    if (m_input)
        XCloseDisplay(m_input);
}

void TestPlatformHotKeys::init()
{
    m_platform = Platform::create();
    QVERIFY(m_platform->isX11());
    m_pressed = std::make_unique<QSignalSpy>(m_platform.get(), &Platform::hotKeyPressed);
    m_player = std::make_unique<Player>();
    m_player->setWindowTitle(QStringLiteral("player"));
    m_player->resize(300, 200);
    m_player->show();
    m_player->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_player.get()));
    QTRY_VERIFY_WITH_TIMEOUT(hasInputFocus(m_input, m_player->winId()), 20000);
}

void TestPlatformHotKeys::cleanup()
{
    m_pressed.reset();
    m_platform.reset();
    m_player.reset();
    if (m_layoutChanged)
        x11test::setLayout(QStringLiteral("us"));
    m_layoutChanged = false;
}

bool TestPlatformHotKeys::setLayout(const QString &layout)
{
    m_layoutChanged = true;
    return x11test::setLayout(layout);
}

bool TestPlatformHotKeys::waitForDelivery(qsizetype hotKeysBefore, qsizetype playerKeysBefore)
{
    return QTest::qWaitFor([&] {
        return m_pressed->count() > hotKeysBefore || m_player->keys.size() > playerKeysBefore;
    });
}

bool TestPlatformHotKeys::waitForHotKeyOn(unsigned int keycode)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const qsizetype hotKeys = m_pressed->count();
        const qsizetype playerKeys = m_player->keys.size();
        tapCode({XK_Control_L}, keycode);
        const bool delivered = waitForDelivery(hotKeys, playerKeys);
        if (m_pressed->count() > hotKeys)
            return true;
        if (!delivered)
            return false;
    }
    return false;
}

void TestPlatformHotKeys::onlyExactCombinationsArrive_data()
{
    QTest::addColumn<QList<KeySym>>("held");
    QTest::addColumn<KeySym>("key");
    QTest::addColumn<int>("hotKeyId"); // 0: the focused window gets the key instead
    QTest::addColumn<int>("qtKey");

    QTest::newRow("Ctrl+P") << QList<KeySym>{XK_Control_L} << KeySym(XK_p) << 1 << int(Qt::Key_P);
    QTest::newRow("right Ctrl+P") << QList<KeySym>{XK_Control_R} << KeySym(XK_p) << 1 << int(Qt::Key_P);
    QTest::newRow("Ctrl+Up") << QList<KeySym>{XK_Control_L} << KeySym(XK_Up) << 2 << int(Qt::Key_Up);
    QTest::newRow("Ctrl+Shift+P") << QList<KeySym>{XK_Control_L, XK_Shift_L} << KeySym(XK_p) << 0 << int(Qt::Key_P);
    QTest::newRow("Ctrl+Alt+P") << QList<KeySym>{XK_Control_L, XK_Alt_L} << KeySym(XK_p) << 0 << int(Qt::Key_P);
    QTest::newRow("Alt+P") << QList<KeySym>{XK_Alt_L} << KeySym(XK_p) << 0 << int(Qt::Key_P);
    QTest::newRow("P alone") << QList<KeySym>{} << KeySym(XK_p) << 0 << int(Qt::Key_P);
    QTest::newRow("Up alone") << QList<KeySym>{} << KeySym(XK_Up) << 0 << int(Qt::Key_Up);
    QTest::newRow("Ctrl+J, not registered") << QList<KeySym>{XK_Control_L} << KeySym(XK_j) << 0 << int(Qt::Key_J);
}

void TestPlatformHotKeys::onlyExactCombinationsArrive()
{
    QFETCH(QList<KeySym>, held);
    QFETCH(KeySym, key);
    QFETCH(int, hotKeyId);
    QFETCH(int, qtKey);

    QVERIFY(m_platform->registerHotKey(1, Qt::Key_P, Qt::ControlModifier));
    QVERIFY(m_platform->registerHotKey(2, Qt::Key_Up, Qt::ControlModifier));
    QCOMPARE(m_platform->registeredHotKeys(), (QList<int>{1, 2}));

    tap(held, key);
    QVERIFY(waitForDelivery(0, 0));
    if (hotKeyId) {
        QCOMPARE(m_pressed->count(), 1);
        const QList<QVariant> press = m_pressed->first();
        QCOMPARE(press.at(0).toInt(), hotKeyId);
        QCOMPARE(press.at(1).toInt(), qtKey);
        QCOMPARE(press.at(2).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ControlModifier));
        QVERIFY(m_player->keys.isEmpty()); // the focused window never sees a hot key
    } else {
        QCOMPARE(m_player->keys.size(), 1);
        QCOMPARE(m_player->keys.first().first, qtKey);
        // Anything that was a hot key would have arrived before the window's key.
        QCOMPARE(m_pressed->count(), 0);
    }
}

void TestPlatformHotKeys::lockKeysDoNotMatter_data()
{
    QTest::addColumn<KeySym>("lock");
    QTest::newRow("Num Lock") << KeySym(XK_Num_Lock);
    QTest::newRow("Caps Lock") << KeySym(XK_Caps_Lock);
}

void TestPlatformHotKeys::lockKeysDoNotMatter()
{
    QFETCH(KeySym, lock);
    const unsigned int mask = lockMask(lock);
    if (!mask)
        QSKIP("this keyboard map has no modifier for the lock key");
    QVERIFY(m_platform->registerHotKey(1, Qt::Key_P, Qt::ControlModifier));

    auto locked = [&] { return (pointerState(m_input) & mask) != 0; };
    QVERIFY(!locked());
    tap({}, lock);
    QVERIFY(locked());

    tap({XK_Control_L}, XK_p);
    const bool arrived = waitForDelivery(0, 0);
    tap({}, lock); // unlock before checking, so a failure leaves the keyboard as it was
    QVERIFY(!locked());
    QVERIFY(arrived);
    QCOMPARE(m_pressed->count(), 1);
    QCOMPARE(m_pressed->first().at(0).toInt(), 1);
    QCOMPARE(m_pressed->first().at(2).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ControlModifier));
    QVERIFY(m_player->keys.isEmpty());
}

void TestPlatformHotKeys::combinationHeldElsewhereIsSkipped()
{
    const unsigned int j = keycodeOf(m_input, XK_j);
    const Window root = DefaultRootWindow(m_input);
    XGrabKey(m_input, int(j), ControlMask, root, True, GrabModeAsync, GrabModeAsync);
    XSync(m_input, False);

    QVERIFY(!m_platform->registerHotKey(3, Qt::Key_J, Qt::ControlModifier));
    QVERIFY(m_platform->registerHotKey(1, Qt::Key_P, Qt::ControlModifier));
    QCOMPARE(m_platform->registeredHotKeys(), QList<int>{1});

    // Ctrl+J goes to the client that holds it; Ctrl+P after it still arrives here, and the
    // order of delivery shows that Ctrl+J did not.
    tap({XK_Control_L}, XK_j);
    XSync(m_input, False);
    XEvent event;
    QVERIFY(XCheckTypedEvent(m_input, KeyPress, &event));
    QCOMPARE(event.xkey.keycode, j);
    tap({XK_Control_L}, XK_p);
    QVERIFY(QTest::qWaitFor([&] { return m_pressed->count() > 0; }));
    QCOMPARE(m_pressed->count(), 1);
    QCOMPARE(m_pressed->first().at(0).toInt(), 1);
    QVERIFY(m_player->keys.isEmpty());

    // None of the lock variants of the refused key stayed grabbed by us.
    XUngrabKey(m_input, int(j), ControlMask, root);
    XSync(m_input, False);
    for (unsigned int lock : {0u, unsigned(LockMask), lockMask(XK_Num_Lock), LockMask | lockMask(XK_Num_Lock)})
        QVERIFY2(otherClientCanGrab(j, ControlMask | lock), qPrintable(QString::number(lock, 16)));
    QVERIFY(!otherClientCanGrab(keycodeOf(m_input, XK_p), ControlMask | LockMask));
}

void TestPlatformHotKeys::unregisteredKeysReachTheFocusAgain()
{
    QVERIFY(m_platform->registerHotKey(1, Qt::Key_P, Qt::ControlModifier));
    QVERIFY(m_platform->registerHotKey(4, Qt::Key_B, Qt::ControlModifier));
    m_platform->unregisterHotKey(1);
    QCOMPARE(m_platform->registeredHotKeys(), QList<int>{4});

    tap({XK_Control_L}, XK_p);
    QVERIFY(waitForDelivery(0, 0));
    QCOMPARE(m_player->keys.size(), 1);
    QCOMPARE(m_player->keys.first(), qMakePair(int(Qt::Key_P), Qt::KeyboardModifiers(Qt::ControlModifier)));

    m_platform->unregisterAllHotKeys();
    QVERIFY(m_platform->registeredHotKeys().isEmpty());
    tap({XK_Control_L}, XK_b);
    QVERIFY(waitForDelivery(0, 1));
    QCOMPARE(m_player->keys.size(), 2);
    QCOMPARE(m_player->keys.last().first, int(Qt::Key_B));
    QCOMPARE(m_pressed->count(), 0);
    QVERIFY(otherClientCanGrab(keycodeOf(m_input, XK_p), ControlMask));
}

void TestPlatformHotKeys::oneKeyPerIdAndOneIdPerKey()
{
    QVERIFY(m_platform->registerHotKey(1, Qt::Key_P, Qt::ControlModifier));
    QVERIFY(!m_platform->registerHotKey(5, Qt::Key_P, Qt::ControlModifier)); // taken by id 1
    QVERIFY(!m_platform->registerHotKey(6, Qt::Key_unknown, Qt::ControlModifier)); // no such key
    QCOMPARE(m_platform->registeredHotKeys(), QList<int>{1});
    m_platform->unregisterHotKey(5); // the refused id holds nothing, id 1 keeps its key

    tap({XK_Control_L}, XK_p);
    QVERIFY(waitForDelivery(0, 0));
    QCOMPARE(m_pressed->count(), 1);
    QCOMPARE(m_pressed->last().at(0).toInt(), 1);

    // The same id again: its old key is released, the new one arrives under that id.
    QVERIFY(m_platform->registerHotKey(1, Qt::Key_W, Qt::ControlModifier));
    QCOMPARE(m_platform->registeredHotKeys(), QList<int>{1});
    tap({XK_Control_L}, XK_p);
    QVERIFY(waitForDelivery(1, 0));
    QCOMPARE(m_player->keys.size(), 1);
    tap({XK_Control_L}, XK_w);
    QVERIFY(waitForDelivery(1, 1));
    QCOMPARE(m_pressed->count(), 2);
    QCOMPARE(m_pressed->last().at(0).toInt(), 1);
    QCOMPARE(m_pressed->last().at(1).toInt(), int(Qt::Key_W));
}

void TestPlatformHotKeys::keyboardMapChangeRenewsGrabs()
{
    QVERIFY(m_platform->registerHotKey(1, Qt::Key_P, Qt::ControlModifier));
    bool renewed = false;
    bool oldKeyReleased = false;
    {
        // The letter moves to another key, as after switching to another layout.
        MovedKey moved(m_input, XK_p);
        if (!moved.moved())
            QSKIP("no unused keycode in this keyboard map");
        renewed = waitForHotKeyOn(moved.newCode());
        // The key that no longer types the letter is released.
        oldKeyReleased = renewed && otherClientCanGrab(moved.oldCode(), ControlMask);
    }
    QVERIFY(renewed);
    QCOMPARE(m_pressed->first().at(0).toInt(), 1);
    QVERIFY(oldKeyReleased);
}

void TestPlatformHotKeys::refusedCombinationIsNeverGrabbedLater()
{
    // Another program holds Ctrl+J when the keys are registered, and lets go of it later.
    const unsigned int j = keycodeOf(m_input, XK_j);
    const Window root = DefaultRootWindow(m_input);
    XGrabKey(m_input, int(j), ControlMask, root, True, GrabModeAsync, GrabModeAsync);
    XSync(m_input, False);
    QVERIFY(m_platform->registerHotKey(1, Qt::Key_P, Qt::ControlModifier));
    QVERIFY(!m_platform->registerHotKey(3, Qt::Key_J, Qt::ControlModifier));
    XUngrabKey(m_input, int(j), ControlMask, root);
    XSync(m_input, False);

    auto jIsFree = [&] {
        for (unsigned int lock : lockCombinations(m_input))
            if (!otherClientCanGrab(j, ControlMask | lock))
                return false;
        return true;
    };
    // Two changes of the keyboard map, each seen by the program (Ctrl+P arrives on its new key):
    // the refused combination is not taken behind the user's back.
    {
        MovedKey moved(m_input, XK_p);
        if (!moved.moved())
            QSKIP("no unused keycode in this keyboard map");
        QVERIFY(waitForHotKeyOn(moved.newCode()));
        QVERIFY(jIsFree());
    }
    QVERIFY(waitForHotKeyOn(keycodeOf(m_input, XK_p)));
    QVERIFY(jIsFree());
    QCOMPARE(m_platform->registeredHotKeys(), QList<int>{1});

    const qsizetype playerKeys = m_player->keys.size();
    tap({XK_Control_L}, XK_j);
    QVERIFY(waitForDelivery(m_pressed->count(), playerKeys));
    QCOMPARE(m_player->keys.last().first, int(Qt::Key_J));
}

void TestPlatformHotKeys::keypadArrows_data()
{
    QTest::addColumn<KeySym>("key");
    QTest::addColumn<bool>("numLock");
    QTest::addColumn<int>("hotKeyId");
    QTest::addColumn<int>("qtKey");
    QTest::newRow("keypad Up") << KeySym(XK_KP_Up) << false << 5 << int(Qt::Key_Up);
    QTest::newRow("keypad Down") << KeySym(XK_KP_Down) << false << 6 << int(Qt::Key_Down);
    QTest::newRow("keypad Up, Num Lock on") << KeySym(XK_KP_Up) << true << 5 << int(Qt::Key_Up);
    QTest::newRow("keypad Down, Num Lock on") << KeySym(XK_KP_Down) << true << 6 << int(Qt::Key_Down);
}

void TestPlatformHotKeys::keypadArrows()
{
    QFETCH(KeySym, key);
    QFETCH(bool, numLock);
    QFETCH(int, hotKeyId);
    QFETCH(int, qtKey);
    const unsigned int mask = lockMask(XK_Num_Lock);
    if (numLock && !mask)
        QSKIP("this keyboard map has no modifier for Num Lock");
    const unsigned int code = keycodeOf(m_input, key);
    QVERIFY(code);
    QVERIFY(m_platform->registerHotKey(5, Qt::Key_Up, Qt::ControlModifier));
    QVERIFY(m_platform->registerHotKey(6, Qt::Key_Down, Qt::ControlModifier));

    if (numLock)
        tap({}, XK_Num_Lock);
    const bool locked = (pointerState(m_input) & mask) != 0;
    tapCode({XK_Control_L}, code);
    const bool arrived = waitForDelivery(0, 0);
    if (numLock)
        tap({}, XK_Num_Lock); // unlock before checking, so a failure leaves the keyboard as it was
    QCOMPARE(locked, numLock);
    QVERIFY(arrived);
    QCOMPARE(m_pressed->count(), 1);
    QCOMPARE(m_pressed->first().at(0).toInt(), hotKeyId);
    QCOMPARE(m_pressed->first().at(1).toInt(), qtKey);
    QCOMPARE(m_pressed->first().at(2).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ControlModifier));
    QVERIFY(m_player->keys.isEmpty());

    // The keypad key is released with the rest.
    m_platform->unregisterAllHotKeys();
    QVERIFY(otherClientCanGrab(code, ControlMask));
    QVERIFY(otherClientCanGrab(code, ControlMask | mask));
}

void TestPlatformHotKeys::lettersWithoutLatinLayout_data()
{
    QTest::addColumn<QString>("atRegistration");
    QTest::addColumn<QString>("later"); // empty: no change
    QTest::newRow("ru") << "ru" << "";
    QTest::newRow("ru,us") << "ru,us" << "";
    // In the French layout Q sits where A is on a US keyboard; in the Russian one, nowhere.
    QTest::newRow("fr, then ru during the show") << "fr" << "ru";
}

void TestPlatformHotKeys::lettersWithoutLatinLayout()
{
    QFETCH(QString, atRegistration);
    QFETCH(QString, later);
    // Keys named by their place on a US keyboard: P right of O, Q left of W, O.
    const unsigned int pKey = keycodeAt(m_input, "AD10");
    const unsigned int qKey = keycodeAt(m_input, "AD01");
    const unsigned int oKey = keycodeAt(m_input, "AD09");
    QVERIFY(pKey && qKey && oKey);
    QVERIFY(setLayout(atRegistration));
    QVERIFY(m_platform->registerHotKey(1, Qt::Key_P, Qt::ControlModifier));
    QVERIFY(m_platform->registerHotKey(2, Qt::Key_Q, Qt::ControlModifier));
    QCOMPARE(m_platform->registeredHotKeys(), (QList<int>{1, 2}));
    if (!later.isEmpty())
        QVERIFY(setLayout(later));
    QTRY_COMPARE(keycodeOf(m_input, XK_Cyrillic_ze), pKey);

    // Ctrl on the P key pauses whatever the layout, as Ctrl+P does in the user's other programs.
    QVERIFY(waitForHotKeyOn(pKey));
    QCOMPARE(m_pressed->last().at(0).toInt(), 1);
    QCOMPARE(m_pressed->last().at(1).toInt(), int(Qt::Key_P));
    QVERIFY(waitForHotKeyOn(qKey));
    QCOMPARE(m_pressed->last().at(0).toInt(), 2);
    QCOMPARE(m_pressed->last().at(1).toInt(), int(Qt::Key_Q));

    // Keys of other places still reach the focused window.
    const qsizetype hotKeys = m_pressed->count();
    const qsizetype playerKeys = m_player->keys.size();
    tapCode({XK_Control_L}, oKey);
    QVERIFY(waitForDelivery(hotKeys, playerKeys));
    QCOMPARE(m_player->keys.size(), playerKeys + 1);
    QCOMPARE(m_pressed->count(), hotKeys);
}

QTEST_MAIN(TestPlatformHotKeys)
#include "tst_platform_hotkeys.moc"
