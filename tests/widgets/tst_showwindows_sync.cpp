// The show windows' sync commands and frame-rate presets, from both popup menus and the hot
// keys, and the report of hot keys that another program held when the show started.

#include "tst_showwindows_doubles.h"

#include "HotKeys.h"
#include "PlatformQt.h"
#include "RemoteControlFrame.h"
#include "RemoteControlWindow.h"
#include "ShowMenu.h"
#include "SubtitleViewFrame.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

namespace {

// A platform with system-wide hot keys, some of which another program holds.
class HeldKeysPlatform final : public QtPlatform {
public:
    QList<int> held;
    QList<int> taken; // ids
    bool isX11() const override { return true; }
    // Any key listed in held is refused whatever the modifiers; otherwise the id is recorded as
    // taken, so registeredHotKeys() reports only the keys that were granted.
    bool registerHotKey(int id, int qtKey, Qt::KeyboardModifiers) override
    {
        if (held.contains(qtKey))
            return false;
        taken.append(id);
        return true;
    }
    // Removes every copy of the id, so unregistering twice does no harm.
    void unregisterHotKey(int id) override { taken.removeAll(id); }
    QList<int> registeredHotKeys() const override { return taken; }
};

// Matches the action's text exactly, mnemonic ampersand included; returns null when no preset has
// that caption, which the caller's QVERIFY turns into a failure.
QAction *presetNamed(const ShowMenuItems &m, const QString &caption)
{
    for (QAction *a : m.FrameRatePresets)
        if (a->text() == caption)
            return a;
    return nullptr;
}

} // namespace

class TestShowWindowsSync : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }
    void syncCommands_data();
    void syncCommands();
    void frameRatePresets_data();
    void frameRatePresets();
    void heldHotKeysReportedOncePerShow();
};

void TestShowWindowsSync::syncCommands_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<bool>("next");
    // Three routes times two directions gives six rows; "menu" and "hotkey" rows both take the
    // subtitle window's menu, though the hot-key path never triggers it.
    for (const char *via : {"menu", "remotemenu", "hotkey"}) {
        QTest::addRow("next, %s", via) << via << true;
        QTest::addRow("previous, %s", via) << via << false;
    }
}

void TestShowWindowsSync::syncCommands()
{
    QFETCH(QString, via);
    QFETCH(bool, next);
    ShowRig rig(Platform::instance());
    rig.Go(1);
    TForm1 *form = rig.session->Form1();
    // "remotemenu" takes the remote control's popup menu, every other route the subtitle window's.
    const ShowMenuItems &menu = via == QLatin1String("remotemenu") ? rig.session->FormRC1()->FrameRC->Menu
                                                                   : form->FrameView->Menu;
    // #1 is on screen: "next" brings #2 now, "previous again" restarts #1 now.
    rig.TickAfter(100);
    // Index 1 is subtitle #2 for "next", index 0 is #1 for "previous".
    const QString expected = rig.doc.Subt1[next ? 1 : 0].TextSub.join(u'/');
    const TTime show = rig.doc.Subt1[next ? 1 : 0].Show;
    // The hot key is delivered by calling the window's handler directly with Ctrl+Right or
    // Ctrl+Left, not through the platform.
    if (via == QLatin1String("hotkey"))
        form->WMHotKey(next ? Qt::Key_Right : Qt::Key_Left, Qt::ControlModifier);
    else
        (next ? menu.MenuSyncNext : menu.MenuSyncPrev)->trigger();
    QCOMPARE(rig.session->LabelSubt()->TextCaption().join(u'/'), expected);
    // Stream time is kept as a fraction of a day; multiplying by MsPerDay turns the gap into
    // milliseconds, which must be below 0.01.
    QVERIFY(qAbs((rig.session->Clock().StreamTime() - show) * MsPerDay) < 0.01);
    // Report id 1 starts with the subtitle's number and then an offset line; only the start is
    // checked.
    QVERIFY2(rig.host.LastReport().startsWith(QStringLiteral("1|#%1 now\r\nOffset: ").arg(next ? 2 : 1)),
             qPrintable(rig.host.LastReport()));
}

void TestShowWindowsSync::frameRatePresets_data()
{
    QTest::addColumn<bool>("remoteMenu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("report");
    // Five presets times two menus gives ten rows.
    for (const bool remote : {false, true}) {
        // The factor is the new rate over the old: 24000 / 1001 / 25 ≈ 0.959, reported with one
        // decimal as 95.9%.
        QTest::addRow("25 -> 23.976, %s", remote ? "remote" : "subtitle window")
            << remote << "25 -> 23.976 fps" << 24000.0 / 1001 / 25 << "1|Speed: 95.9%";
        // 25 × 1001 / 24000 ≈ 1.0427, reported as 104.3%.
        QTest::addRow("23.976 -> 25, %s", remote ? "remote" : "subtitle window")
            << remote << "23.976 -> 25 fps" << 25 * 1001 / 24000.0 << "1|Speed: 104.3%";
        // 25 / 24 ≈ 1.0417, reported as 104.2%.
        QTest::addRow("24 -> 25, %s", remote ? "remote" : "subtitle window")
            << remote << "24 -> 25 fps" << 25 / 24.0 << "1|Speed: 104.2%";
        QTest::addRow("25 -> 24, %s", remote ? "remote" : "subtitle window")
            << remote << "25 -> 24 fps" << 24 / 25.0 << "1|Speed: 96.0%";
        // The normal-speed item sits in the same preset list and sets the factor back to exactly
        // 1.
        QTest::addRow("normal, %s", remote ? "remote" : "subtitle window")
            << remote << "&Normal speed" << 1.0 << "1|Speed: 100.0%";
    }
}

void TestShowWindowsSync::frameRatePresets()
{
    QFETCH(bool, remoteMenu);
    QFETCH(QString, caption);
    QFETCH(double, factor);
    QFETCH(QString, report);
    ShowRig rig(Platform::instance());
    rig.Go(1);
    // The rewind command is given before the preset is chosen.
    rig.session->Form1()->FrameViewRewClick();
    const ShowMenuItems &menu = remoteMenu ? rig.session->FormRC1()->FrameRC->Menu : rig.session->Form1()->FrameView->Menu;
    QCOMPARE(menu.MenuFrameRate->title(), QStringLiteral("Frame &rate"));
    QAction *preset = presetNamed(menu, caption);
    QVERIFY(preset);
    preset->trigger();
    // The tolerance of 1e-12 means the preset must set the ratio itself, not a rounded percentage.
    QVERIFY(qAbs(rig.session->Clock().SpeedFactor() - factor) < 1e-12);
    QCOMPARE(rig.host.LastReport(), report);
}

void TestShowWindowsSync::heldHotKeysReportedOncePerShow()
{
    HeldKeysPlatform platform;
    // Two of the table's keys are held elsewhere, so both must be refused whatever id they carry.
    platform.held = {Qt::Key_P, Qt::Key_Left};
    ShowRig rig(platform);
    rig.Go(1);
    const QString held = QStringLiteral("2|Held by another program: Ctrl+P, Ctrl+Left");
    // Starting the show produces exactly one report, id 2, listing the refused keys in this order.
    QCOMPARE(rig.host.reports, QStringList{held});
    // Every other hot key in the table was registered: two fewer than the table holds.
    QCOMPARE(rig.session->HotKeyIds().size(), int(HotKeyTable.size()) - 2);
    // Ctrl+I's report repeats the held list at its end.
    rig.session->Form1()->WMHotKey(Qt::Key_I, Qt::ControlModifier);
    QVERIFY2(rig.host.LastReport().endsWith(QStringLiteral("\r\nHeld by another program: Ctrl+P, Ctrl+Left")),
             qPrintable(rig.host.LastReport()));
    rig.session->Form1()->close();
    // Closing the window ends the show without saying it again.
    QCOMPARE(rig.host.reports.count(held), 1);
    // The next show says it again, once; with every key taken nothing is said.
    rig.Go(1);
    QCOMPARE(rig.host.reports.count(held), 2);
    rig.session->Form1()->close();
    platform.held.clear();
    rig.host.reports.clear();
    rig.Go(1);
    QVERIFY(rig.host.reports.isEmpty());
    rig.session->Form1()->WMHotKey(Qt::Key_I, Qt::ControlModifier);
    QVERIFY(!rig.host.LastReport().contains(QLatin1String("Held")));
}

QTEST_MAIN(TestShowWindowsSync)
#include "tst_showwindows_sync.moc"
