// The hot-key table and the dispatch of a pressed combination.

#include "HotKeys.h"

#include <QtTest>

// Registers HotKeyCommand as a metatype so it can be a column type in dispatch_data and be fetched
// with QFETCH in dispatch.
Q_DECLARE_METATYPE(HotKeyCommand)

class TestHotKeys : public QObject {
    Q_OBJECT
private slots:
    // Checks the AtomName of each HotKeyTable row, in table order, against one fixed list of
    // twelve names.
    void tableInRegistrationOrder();
    void everyRowDispatchesToItsCommand();
    void dispatch_data();
    void dispatch();
    void mediaKey_data();
    void mediaKey();
};

void TestHotKeys::tableInRegistrationOrder()
{
    QStringList names;
    for (const HotKeyRow &row : HotKeyTable)
        names << QString::fromLatin1(row.AtomName);
    QCOMPARE(names.join(QLatin1Char(' ')),
             QStringLiteral("QC_Ctrl+P QC_Ctrl+J QC_Ctrl+W QC_Ctrl+Q QC_Ctrl+Up QC_Ctrl+Dn "
                            "QC_Ctrl+B QC_Ctrl+C QC_Ctrl+O QC_Ctrl+I QC_Ctrl+Right QC_Ctrl+Left"));
}

// For each row, DispatchHotKey is called with the row's Key, Ctrl alone and a visible window, and
// must return the row's own Command. Because of this, a row whose Command is None, as the Ctrl+O
// case in dispatch_data shows, also passes.
void TestHotKeys::everyRowDispatchesToItsCommand()
{
    // Whatever is grabbed must come back as its own command, and no two rows share a key.
    QSet<int> keys;
    for (const HotKeyRow &row : HotKeyTable) {
        QCOMPARE(DispatchHotKey(row.Key, Qt::ControlModifier, true), row.Command);
        // A key already in the set means two rows share it, and only one of them could ever be
        // dispatched.
        QVERIFY(!keys.contains(row.Key));
        keys.insert(row.Key);
    }
}

void TestHotKeys::dispatch_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<HotKeyCommand>("command");
    using C = HotKeyCommand;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << true << C::PausePlay;
    QTest::newRow("Ctrl+Shift+P") << int(Qt::Key_P) << (ctrl | Qt::ShiftModifier) << true << C::None;
    QTest::newRow("Alt+P") << int(Qt::Key_P) << Qt::KeyboardModifiers(Qt::AltModifier) << true << C::None;
    QTest::newRow("P alone") << int(Qt::Key_P) << Qt::KeyboardModifiers() << true << C::None;
    QTest::newRow("Ctrl+Meta+P") << int(Qt::Key_P) << (ctrl | Qt::MetaModifier) << true << C::None;
    QTest::newRow("Ctrl+P, window hidden") << int(Qt::Key_P) << ctrl << false << C::None;
    QTest::newRow("Ctrl+C, window hidden") << int(Qt::Key_C) << ctrl << false << C::None;
    QTest::newRow("Ctrl+I, window hidden") << int(Qt::Key_I) << ctrl << false << C::Information;
    QTest::newRow("Ctrl+Alt+I") << int(Qt::Key_I) << (ctrl | Qt::AltModifier) << false << C::None;
    QTest::newRow("Ctrl+O holds nothing") << int(Qt::Key_O) << ctrl << true << C::None;
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << true << C::ShowNextNow;
    QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << ctrl << true << C::ShowPreviousNow;
    QTest::newRow("Ctrl+Left, window hidden") << int(Qt::Key_Left) << ctrl << false << C::None;
    // Up with Ctrl and the keypad flag maps to NextSubtitle, the same as a plain Ctrl+Up.
    QTest::newRow("keypad Ctrl+Up") << int(Qt::Key_Up) << (ctrl | Qt::KeypadModifier) << true << C::NextSubtitle;
    QTest::newRow("keypad alone") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true << C::None;
    QTest::newRow("Ctrl+X not ours") << int(Qt::Key_X) << ctrl << true << C::None;
}

void TestHotKeys::dispatch()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, visible);
    QFETCH(HotKeyCommand, command);
    QCOMPARE(DispatchHotKey(key, modifiers, visible), command);
}

// IsMediaPlayPauseKey accepts both TogglePlayPause and plain Play as a toggle. Stop and Space are
// refused.
void TestHotKeys::mediaKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("play/pause") << int(Qt::Key_MediaTogglePlayPause) << true;
    QTest::newRow("play") << int(Qt::Key_MediaPlay) << true;
    QTest::newRow("stop") << int(Qt::Key_MediaStop) << false;
    QTest::newRow("space") << int(Qt::Key_Space) << false;
}

void TestHotKeys::mediaKey()
{
    QFETCH(int, key);
    QFETCH(bool, toggles);
    QCOMPARE(IsMediaPlayPauseKey(key), toggles);
}

QTEST_GUILESS_MAIN(TestHotKeys)
#include "tst_hotkeys.moc"
