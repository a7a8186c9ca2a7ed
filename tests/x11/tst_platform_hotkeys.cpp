// System-wide hot keys on a real X server with a window manager: keys are typed with XTest
// while a window of the test has the focus, as a video player would.
#include "Platform.h"
#include "X11TestSupport.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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

int trappedErrors = 0;
int trapError(Display *, XErrorEvent *)
{
    ++trappedErrors;
    return 0;
}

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

private:
    void tapCode(const QList<KeySym> &held, unsigned int keycode);
    void tap(const QList<KeySym> &held, KeySym key) { tapCode(held, XKeysymToKeycode(m_input, key)); }
    // Waits until the typed key arrived somewhere: as a hot key or in the focused window.
    bool waitForDelivery(qsizetype hotKeysBefore, qsizetype playerKeysBefore);
    bool otherClientCanGrab(unsigned int keycode, unsigned int modifiers);
    unsigned int lockMask(KeySym lock) const;

    Display *m_input = nullptr; // the test's own connection: XTest and a second client
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<Player> m_player;
    std::unique_ptr<QSignalSpy> m_pressed;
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
}

void TestPlatformHotKeys::cleanup()
{
    m_pressed.reset();
    m_platform.reset();
    m_player.reset();
}

void TestPlatformHotKeys::tapCode(const QList<KeySym> &held, unsigned int keycode)
{
    for (KeySym modifier : held)
        XTestFakeKeyEvent(m_input, XKeysymToKeycode(m_input, modifier), True, 0);
    XTestFakeKeyEvent(m_input, keycode, True, 0);
    XTestFakeKeyEvent(m_input, keycode, False, 0);
    for (qsizetype i = held.size(); i-- > 0;)
        XTestFakeKeyEvent(m_input, XKeysymToKeycode(m_input, held[i]), False, 0);
    XSync(m_input, False);
}

bool TestPlatformHotKeys::waitForDelivery(qsizetype hotKeysBefore, qsizetype playerKeysBefore)
{
    return QTest::qWaitFor([&] {
        return m_pressed->count() > hotKeysBefore || m_player->keys.size() > playerKeysBefore;
    });
}

bool TestPlatformHotKeys::otherClientCanGrab(unsigned int keycode, unsigned int modifiers)
{
    Display *other = XOpenDisplay(nullptr);
    XSync(other, False);
    const XErrorHandler previous = XSetErrorHandler(trapError);
    const int before = trappedErrors;
    XGrabKey(other, int(keycode), modifiers, DefaultRootWindow(other), True, GrabModeAsync, GrabModeAsync);
    XSync(other, False);
    XSetErrorHandler(previous);
    const bool granted = trappedErrors == before;
    XCloseDisplay(other);
    return granted;
}

unsigned int TestPlatformHotKeys::lockMask(KeySym lock) const
{
    if (lock == XK_Caps_Lock)
        return LockMask;
    const KeyCode code = XKeysymToKeycode(m_input, lock);
    XModifierKeymap *map = XGetModifierMapping(m_input);
    unsigned int mask = 0;
    for (int i = 0; i < 8 * map->max_keypermod; ++i) {
        if (code && map->modifiermap[i] == code)
            mask = 1u << (i / map->max_keypermod);
    }
    XFreeModifiermap(map);
    return mask;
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

    auto locked = [&] {
        Window root, child;
        int rx, ry, wx, wy;
        unsigned int state = 0;
        XQueryPointer(m_input, DefaultRootWindow(m_input), &root, &child, &rx, &ry, &wx, &wy, &state);
        return (state & mask) != 0;
    };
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
    const unsigned int j = XKeysymToKeycode(m_input, XK_j);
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
    QVERIFY(!otherClientCanGrab(XKeysymToKeycode(m_input, XK_p), ControlMask | LockMask));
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
    QVERIFY(otherClientCanGrab(XKeysymToKeycode(m_input, XK_p), ControlMask));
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
    int minKeycode = 0, maxKeycode = 0, perKeycode = 0;
    XDisplayKeycodes(m_input, &minKeycode, &maxKeycode);
    KeySym *map = XGetKeyboardMapping(m_input, KeyCode(minKeycode), maxKeycode - minKeycode + 1, &perKeycode);
    QVERIFY(map);
    auto symsOf = [&](int code) {
        return QList<KeySym>(map + (code - minKeycode) * perKeycode, map + (code - minKeycode + 1) * perKeycode);
    };
    const int oldCode = XKeysymToKeycode(m_input, XK_p);
    int freeCode = 0;
    for (int code = maxKeycode; code >= minKeycode && !freeCode; --code) {
        const QList<KeySym> syms = symsOf(code);
        if (std::all_of(syms.begin(), syms.end(), [](KeySym s) { return s == NoSymbol; }))
            freeCode = code;
    }
    if (!freeCode)
        QSKIP("no unused keycode in this keyboard map");
    const QList<KeySym> pSyms = symsOf(oldCode);
    const QList<KeySym> none(perKeycode, NoSymbol);
    XFree(map);

    QVERIFY(m_platform->registerHotKey(1, Qt::Key_P, Qt::ControlModifier));
    // The letter moves to another key, as after switching to another layout.
    XChangeKeyboardMapping(m_input, freeCode, perKeycode, const_cast<KeySym *>(pSyms.constData()), 1);
    XChangeKeyboardMapping(m_input, oldCode, perKeycode, const_cast<KeySym *>(none.constData()), 1);
    XSync(m_input, False);

    // Until the program has seen the change the press may still go to the focused window;
    // each press is delivered somewhere before the next is typed.
    bool renewed = false;
    for (int attempt = 0; attempt < 50 && !renewed; ++attempt) {
        const qsizetype playerKeys = m_player->keys.size();
        tapCode({XK_Control_L}, unsigned(freeCode));
        const bool delivered = waitForDelivery(0, playerKeys);
        renewed = m_pressed->count() > 0;
        if (!delivered)
            break;
    }
    // The key that no longer types the letter is released.
    const bool oldKeyReleased = renewed && otherClientCanGrab(unsigned(oldCode), ControlMask);

    XChangeKeyboardMapping(m_input, oldCode, perKeycode, const_cast<KeySym *>(pSyms.constData()), 1);
    XChangeKeyboardMapping(m_input, freeCode, perKeycode, const_cast<KeySym *>(none.constData()), 1);
    XSync(m_input, False);

    QVERIFY(renewed);
    QCOMPARE(m_pressed->first().at(0).toInt(), 1);
    QVERIFY(oldKeyReleased);
}

QTEST_MAIN(TestPlatformHotKeys)
#include "tst_platform_hotkeys.moc"
