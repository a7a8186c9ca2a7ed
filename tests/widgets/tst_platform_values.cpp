// Plain values of the platform layer and its Qt-only version: version text, monitor choice,
// X11 key and modifier mapping, the manual window drag, overlay flags without X11.
#include "AppVersion.h"
#include "AppVersionInfo.h"
#include "MonitorBounds.h"
#include "Platform.h"
#include "WindowDragger.h"
#include "X11KeyMap.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// Tests the platform layer's plain values with Qt Test's data-driven pattern: each `*_data` slot
// adds rows that `QFETCH` hands, one row at a time, to the slot of the same name. The checks cover
// version text, choosing a monitor for a window rectangle, the X11 keysym and modifier mapping,
// enumerating lock-modifier combinations, the manual window drag, and the fallback `Platform` used
// when there is no X server. The slots share no state: each builds its own widgets and platform
// objects.
class TestPlatformValues : public QObject
{
    Q_OBJECT
private slots:
    void fileVersion_data();
    void fileVersion();
    void programVersion();
    void nearestMonitor_data();
    void nearestMonitor();
    void monitorRectIsExclusive();
    void monitorOfHiddenWindow();
    void keysyms_data();
    void keysyms();
    void modifiers_data();
    void modifiers();
    void lockVariants_data();
    void lockVariants();
    void dragFollowsMouseUntilRelease();
    void fallbackDegradesSilently();
    void fallbackOverlayFlags();
    void fallbackTopWindowIsLastRaised();
};

// `shortText` is a fixed cut of the first three characters of `full`, not a major.minor parse, as
// the rows below show.
void TestPlatformValues::fileVersion_data()
{
    QTest::addColumn<QList<int>>("parts");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("shortText");
    QTest::newRow("2.3.0.15") << QList<int>{2, 3, 0, 15} << "2.3.0.15" << "2.3";
    QTest::newRow("two-digit major keeps the dot") << QList<int>{10, 1, 0, 0} << "10.1.0.0" << "10.";
    // 65535 is the largest value that passes through the `quint16` casts in `fileVersion`
    // unchanged, so this row holds the longest full text; its short form is still just "655".
    QTest::newRow("largest parts") << QList<int>{65535, 65535, 65535, 65535} << "65535.65535.65535.65535"
                                   << "655";
    QTest::newRow("zeros") << QList<int>{0, 0, 0, 0} << "0.0.0.0" << "0.0";
}

void TestPlatformValues::fileVersion()
{
    QFETCH(QList<int>, parts);
    QFETCH(QString, full);
    QFETCH(QString, shortText);
    QCOMPARE(formatFileVersion(quint16(parts[0]), quint16(parts[1]), quint16(parts[2]), quint16(parts[3])), full);
    QCOMPARE(shortVersionText(full), shortText);
}

void TestPlatformValues::programVersion()
{
    // An empty version text yields an empty short text.
    QCOMPARE(shortVersionText(QString()), QString());
    const QString expected = formatFileVersion(QC_VERSION_MAJOR, QC_VERSION_MINOR, QC_VERSION_PATCH,
                                               quint16(QC_VERSION_BUILD + 0));
    QCOMPARE(AppVersion(), expected);
    QVERIFY(AppVersion().startsWith(QString::number(QC_VERSION_MAJOR) + '.'));
    // `AppVersionShort()` follows the same three-character rule as `shortVersionText`.
    QCOMPARE(AppVersionShort(), AppVersion().left(3));
}

void TestPlatformValues::nearestMonitor_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<int>("expected");

    const QList<QRect> sideBySide{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QList<QRect> leftAndAbove{QRect(0, 0, 1920, 1080), QRect(-1600, -200, 1600, 900),
                                    QRect(0, -1024, 1280, 1024)};
    QTest::newRow("inside the first") << QRect(100, 100, 400, 300) << sideBySide << 0;
    QTest::newRow("inside the second") << QRect(2000, 100, 400, 300) << sideBySide << 1;
    // The window spans x 1800 to 2200. It overlaps the first monitor by 120 pixels and the second
    // by 280, so index 1 wins.
    QTest::newRow("straddling, more on the second") << QRect(1800, 0, 400, 300) << sideBySide << 1;
    // The window spans x 1700 to 2100: 220 pixels on the first against 180 on the second, so index
    // 0 wins.
    QTest::newRow("straddling, more on the first") << QRect(1700, 0, 400, 300) << sideBySide << 0;
    // The window spans x 1720 to 2120, which is 200 pixels on each monitor; the tie goes to the
    // lower index.
    QTest::newRow("equal overlap goes to the earlier") << QRect(1720, 0, 400, 300) << sideBySide << 0;
    QTest::newRow("off-screen right, nearest is the second") << QRect(4000, 100, 200, 100) << sideBySide << 1;
    QTest::newRow("off-screen below the second") << QRect(2500, 1500, 200, 100) << sideBySide << 1;
    // A window overlapping no monitor goes to the closest one. Here the first monitor's edge at
    // x=0 is 400 pixels away, while the second is much farther.
    QTest::newRow("off-screen left of all") << QRect(-500, 200, 100, 100) << sideBySide << 0;
    QTest::newRow("on a monitor left of the primary") << QRect(-900, 0, 300, 200) << leftAndAbove << 1;
    QTest::newRow("on a monitor above the primary") << QRect(100, -700, 300, 200) << leftAndAbove << 2;
    // A zero-size rectangle has no overlap area, yet it still resolves to the monitor that
    // contains its position.
    QTest::newRow("window without area on the second") << QRect(2500, 500, 0, 0) << sideBySide << 1;
    // x=3200 is the second monitor's exclusive end (1920+1280), so the window overlaps nothing and
    // falls back to the nearest monitor.
    QTest::newRow("touching the second's left edge") << QRect(3200, 0, 10, 10) << sideBySide << 1;
    // An empty monitor list gives -1, not a valid index.
    QTest::newRow("no monitors") << QRect(0, 0, 10, 10) << QList<QRect>{} << -1;
}

void TestPlatformValues::nearestMonitor()
{
    QFETCH(QRect, window);
    QFETCH(QList<QRect>, monitors);
    QFETCH(int, expected);
    QCOMPARE(nearestMonitorIndex(window, monitors), expected);
}

void TestPlatformValues::monitorRectIsExclusive()
{
    // Right and bottom are exclusive: -1920+1920 = 0 and -100+1080 = 980, whereas `QRect::right()`
    // would give -1. `width()` and `height()` recover 1920 and 1080 from them.
    const MonitorRect left = monitorRectFromGeometry(QRect(-1920, -100, 1920, 1080));
    QCOMPARE(left, (MonitorRect{-1920, -100, 0, 980}));
    QCOMPARE(left.width(), 1920);
    QCOMPARE(left.height(), 1080);
}

void TestPlatformValues::monitorOfHiddenWindow()
{
    QWidget window;
    window.setGeometry(50, 60, 300, 200); // never shown: the lookup uses this geometry
    QScreen *screen = nullptr;
    const MonitorRect bounds = GetMonitorRect(&window, &screen);
    QVERIFY(screen);
    QCOMPARE(bounds, monitorRectFromGeometry(screen->geometry()));
    QScreen *ignored = nullptr;
    // This equality assumes that the hidden window's screen is also the first monitor in this
    // environment.
    QCOMPARE(GetMonitorRect(nullptr, &ignored), bounds); // no window: the first monitor
}

void TestPlatformValues::keysyms_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<qulonglong>("keysym");
    // Qt letter keys carry upper-case codes, but the keysym returned is the lower-case one (0x70
    // for P).
    QTest::newRow("P, unshifted symbol") << int(Qt::Key_P) << 0x70ull;
    QTest::newRow("A") << int(Qt::Key_A) << 0x61ull;
    QTest::newRow("Z") << int(Qt::Key_Z) << 0x7aull;
    QTest::newRow("5") << int(Qt::Key_5) << 0x35ull;
    QTest::newRow("space") << int(Qt::Key_Space) << 0x20ull;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0xff52ull;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0xff54ull;
    QTest::newRow("F1") << int(Qt::Key_F1) << 0xffbeull;
    QTest::newRow("F12") << int(Qt::Key_F12) << 0xffc9ull;
    // Toggle and play map to the same keysym, so the mapping is not one-to-one and cannot be
    // reversed.
    QTest::newRow("media toggle") << int(Qt::Key_MediaTogglePlayPause) << 0x1008ff14ull;
    QTest::newRow("media play") << int(Qt::Key_MediaPlay) << 0x1008ff14ull;
    // 0 means no keysym, both for unknown keys and for a modifier pressed alone.
    QTest::newRow("no keysym") << int(Qt::Key_unknown) << 0ull;
    QTest::newRow("modifier alone") << int(Qt::Key_Control) << 0ull;
}

void TestPlatformValues::keysyms()
{
    // A build without X11 key symbols returns 0 for every key; probing `Key_A` detects this and
    // skips the rows rather than failing them.
    if (keysymForQtKey(Qt::Key_A) == 0)
        QSKIP("built without X11 key symbols");
    QFETCH(int, key);
    QFETCH(qulonglong, keysym);
    QCOMPARE(qulonglong(keysymForQtKey(key)), keysym);
}

void TestPlatformValues::modifiers_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("qt");
    QTest::addColumn<uint>("x11");
    QTest::newRow("none") << Qt::KeyboardModifiers() << 0u;
    // These are the standard X11 masks: Shift 0x01, Control 0x04, Mod1 (Alt) 0x08 and Mod4 (Meta)
    // 0x40.
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << 0x04u;
    QTest::newRow("Ctrl+Shift") << (Qt::ControlModifier | Qt::ShiftModifier) << 0x05u;
    QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << 0x08u;
    QTest::newRow("Meta") << Qt::KeyboardModifiers(Qt::MetaModifier) << 0x40u;
    // 0x4d = 0x40 | 0x08 | 0x04 | 0x01.
    QTest::newRow("all four") << (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier)
                              << 0x4du;
}

void TestPlatformValues::modifiers()
{
    QFETCH(Qt::KeyboardModifiers, qt);
    QFETCH(uint, x11);
    QCOMPARE(x11ModifierMask(qt), x11);
    // The mapping must round-trip in both directions.
    QCOMPARE(qtModifiersFromX11(x11), qt);
    // Lock and pointer-button bits never read as modifiers.
    QCOMPARE(qtModifiersFromX11(x11 | 0x02u /* Caps */ | 0x10u /* Num */ | 0x100u /* button 1 */), qt);
}

void TestPlatformValues::lockVariants_data()
{
    QTest::addColumn<QList<uint>>("locks");
    QTest::addColumn<QList<uint>>("variants");
    // Each variant is the OR of one subset of the lock masks, so three distinct locks give 2^3 = 8
    // values, including 0.
    QTest::newRow("Caps, Num, Scroll") << QList<uint>{0x02, 0x10, 0x80}
                                       << QList<uint>{0x00, 0x02, 0x10, 0x12, 0x80, 0x82, 0x90, 0x92};
    // A lock mapped to 0 adds nothing new; duplicate ORs collapse, giving 4 variants instead of 8.
    QTest::newRow("Scroll Lock unmapped") << QList<uint>{0x02, 0x10, 0x00} << QList<uint>{0x00, 0x02, 0x10, 0x12};
    // The same mask listed twice also collapses, to just "without" and "with".
    QTest::newRow("two locks on one modifier") << QList<uint>{0x02, 0x02} << QList<uint>{0x00, 0x02};
    // With no locks, the only variant is the plain unlocked state, 0.
    QTest::newRow("none") << QList<uint>{} << QList<uint>{0x00};
}

void TestPlatformValues::lockVariants()
{
    QFETCH(QList<uint>, locks);
    QFETCH(QList<uint>, variants);
    QList<unsigned int> actual = lockModifierVariants(locks);
    // Sorting makes the comparison independent of the order the function produces.
    std::sort(actual.begin(), actual.end());
    QCOMPARE(actual, variants);
}

void TestPlatformValues::dragFollowsMouseUntilRelease()
{
    QWidget window;
    window.setGeometry(100, 100, 200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();

    // `sendEvent` delivers synchronously, so the window position can be checked right after each
    // call.
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(window.mapFromGlobal(global)), QPointF(global), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    };
    const QPoint press(150, 120);
    // From here on, each move places the window at its start plus the mouse's offset from this
    // press point.
    QVERIFY(WindowDragger::start(&window, press));
    send(QEvent::MouseMove, press + QPoint(30, -20), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.pos(), start + QPoint(30, -20));
    // The offset is measured from the press, not from the previous move, so the window ends at
    // start + (-70, 45).
    send(QEvent::MouseMove, press + QPoint(-70, 45), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.pos(), start + QPoint(-70, 45));
    send(QEvent::MouseButtonRelease, press + QPoint(-70, 45), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!WindowDragger::active());
    // After the release, moves with the button reported as held no longer move the window.
    send(QEvent::MouseMove, press + QPoint(300, 300), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.pos(), start + QPoint(-70, 45));

    // A move without the button held (its release went elsewhere) ends the drag too.
    QVERIFY(WindowDragger::start(&window, press));
    send(QEvent::MouseMove, press + QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    QVERIFY(!WindowDragger::active());
    // The buttonless move ends the drag without applying its own 5-pixel offset.
    QCOMPARE(window.pos(), start + QPoint(-70, 45));
}

void TestPlatformValues::fallbackDegradesSilently()
{
    // `create()` must pick the non-X11 platform here, while `createFallback()` below requests it
    // directly.
    QVERIFY(!Platform::create()->isX11()); // offscreen has no X server
    const std::unique_ptr<Platform> platform = Platform::createFallback();
    QSignalSpy pressed(platform.get(), &Platform::hotKeyPressed);
    // Registering fails and records nothing, so there is nothing to unregister or emit.
    QVERIFY(!platform->registerHotKey(1, Qt::Key_P, Qt::ControlModifier));
    QVERIFY(platform->registeredHotKeys().isEmpty());
    platform->unregisterHotKey(1);
    platform->unregisterAllHotKeys();
    QCOMPARE(platform->hidePanels(), 0);
    platform->showPanels();
    // The fallback accepts null windows for these calls.
    platform->setForeground(nullptr);
    platform->raiseTopmost(nullptr);
    platform->prepareOverlayWindow(nullptr);
    // None of the calls above may emit `hotKeyPressed`.
    QCOMPARE(pressed.count(), 0);
}

void TestPlatformValues::fallbackOverlayFlags()
{
    const std::unique_ptr<Platform> platform = Platform::createFallback();
    QWidget overlay(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    overlay.resize(200, 80);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));

    platform->prepareOverlayWindow(&overlay);
    QVERIFY(overlay.isVisible()); // changing flags hid it; it is shown again
    // Preparing adds stay-on-top and no-focus flags but keeps the window's type and frameless
    // hint.
    QVERIFY(overlay.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(overlay.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(overlay.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(overlay.windowType(), Qt::Tool);
    // The window manager is not bypassed, and the window is shown without taking activation.
    QVERIFY(!overlay.windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
    QVERIFY(overlay.testAttribute(Qt::WA_ShowWithoutActivating));

    // Turning borders on drops only the frameless hint; stay-on-top survives. Turning them off
    // restores frameless.
    platform->setOverlayBorders(&overlay, true);
    QVERIFY(overlay.isVisible());
    QVERIFY(!overlay.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(overlay.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    platform->setOverlayBorders(&overlay, false);
    QVERIFY(overlay.windowFlags().testFlag(Qt::FramelessWindowHint));

    QWidget hidden(nullptr, Qt::Tool);
    platform->prepareOverlayWindow(&hidden);
    QVERIFY(!hidden.isVisible()); // preparing never shows a window that was hidden
}

void TestPlatformValues::fallbackTopWindowIsLastRaised()
{
    const std::unique_ptr<Platform> platform = Platform::createFallback();
    QWidget first;
    QWidget second;
    first.show();
    second.show();
    // Waiting on `second`, the last window shown, before raising.
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    platform->raiseTopmost(&first);
    // `isTopWindow` reports only the window most recently passed to `raiseTopmost`.
    QVERIFY(platform->isTopWindow(&first));
    QVERIFY(!platform->isTopWindow(&second));
    platform->raiseTopmost(&second);
    QVERIFY(platform->isTopWindow(&second));
    second.hide();
    // Hiding the last raised window makes it stop counting as top.
    QVERIFY(!platform->isTopWindow(&second));
}

QTEST_MAIN(TestPlatformValues)
#include "tst_platform_values.moc"
