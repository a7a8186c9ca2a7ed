// The main window offscreen: its designed state and menu, the open command (success, failure,
// cancel), the start field and scroll bar, clearing, and the controls that need a file.
#include "tst_mainwindow_rig.h"

#include "RScrollBar.h"
#include "RemoteControlWindow.h"
#include "RemoteControlFrame.h"
#include "SubtitleLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

// Every test function gets a fresh MainRig from init() and loses it in cleanup(), so window state
// does not carry over between tests. The temporary dir, however, lives as long as this object and
// is shared by all tests and rows.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // This runs once, before the first test function.
    void initTestCase() { QuietPlatformWarnings(); }
    void init()
    {
        // A test only starts if Show() succeeds. As startUpWaitsWithWindowDisabled shows, that
        // call also runs the window's start-up wait.
        rig = std::make_unique<MainRig>();
        QVERIFY(rig->Show());
    }
    // Resetting destroys the window and its rig before the next init() builds new ones.
    void cleanup() { rig.reset(); }

    void designedState();
    void menuItems_data();
    void menuItems();
    void openSuccess();
    void openFailure_data();
    void openFailure();
    void openCancelKeepsDocument();
    void scrollBarDrivesField();
    void startField_data();
    void startField();
    void clearHidesStartPoint();
    void startUpWaitsWithWindowDisabled();
    void fadeInTakesSeventeenSteps();
    void shiftShortcutsPassTheStartField();
    void keepOnTop_data();
    void keepOnTop();

private:
    // The window is owned by the rig, so this pointer is only valid between init() and cleanup().
    TFormQCMain *w() const { return rig->window.get(); }
    QList<QWidget *> fileControls() const
    {
        // Fifteen widgets that must switch on when a document loads and off when it is cleared or
        // fails to load.
        return {w()->LabelStart1,   w()->LabelTime1,   w()->EditStart1,  w()->RadioPos1,      w()->CheckBlend1,
                w()->CheckShadow1,  w()->CheckOutline1, w()->ButtonFont1, w()->ButtonBgr1,    w()->ButtonOutline1,
                w()->ButtonShadow1, w()->LabelFont1,   w()->LabelExmp1,  w()->LabelSL11,      w()->LabelSL1};
    }
    QList<QAction *> fileActions() const
    {
        // The Position submenu is checked through its menuAction(), because a QMenu's enabled
        // state appears in its menu through that action.
        return {w()->MenuTransp1, w()->MenuShadow1, w()->MenuOutline1, w()->MenuPosition1->menuAction(),
                w()->MenuBG1,     w()->MenuSh1,     w()->MenuOut1,     w()->MenuFont1};
    }
    // Every file-dependent control and item in one state, the two start-point controls shown
    // with them, Go separately.
    void verifyFileControls(bool on, bool go)
    {
        // A plain QWidget pointer has no text, so a failure message names the widget's class
        // instead.
        for (QWidget *c : fileControls())
            QVERIFY2(TFormQCMain::OwnEnabled(c) == on, qPrintable(c->metaObject()->className()));
        for (QAction *a : fileActions())
            QVERIFY2(a->isEnabled() == on, qPrintable(a->text()));
        // These two start-point controls are checked for visibility rather than enabled state:
        // they are hidden with no file.
        QCOMPARE(w()->ScrollStart1->isVisible(), on);
        QCOMPARE(w()->LabelPrew1->isVisible(), on);
        // Go has a flag of its own, so its state can be checked apart from the other file
        // controls.
        QCOMPARE(w()->ButtonGo->isEnabled(), go);
        QCOMPARE(w()->MenuGo->isEnabled(), go);
        // These never depend on a file.
        for (QWidget *c : QList<QWidget *>{w()->EditFile1, w()->ButtonFile1, w()->CheckTask, w()->ButtonOSD})
            QVERIFY(c->isEnabled());
    }
    std::unique_ptr<MainRig> rig;
    QTemporaryDir dir;
};

// These are the defaults before any file is opened: no minimise or maximise buttons, and every
// file control off. Transparent, shadow and outline are checked both as boxes and as menu items,
// and the position is bottom.
void TestMainWindow::designedState()
{
    QCOMPARE(w()->windowTitle(), QStringLiteral("Quillcast Lite"));
    QCOMPARE(w()->centralWidget()->size(), QSize(423, 387));
    QVERIFY(!w()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!w()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    verifyFileControls(false, false);
    QVERIFY(w()->CheckBlend1->isChecked() && w()->CheckShadow1->isChecked() && w()->CheckOutline1->isChecked());
    QVERIFY(w()->MenuTransp1->isChecked() && w()->MenuShadow1->isChecked() && w()->MenuOutline1->isChecked());
    // Index 1 of the radio group must agree with the Bottom item being checked and Top unchecked.
    QCOMPARE(w()->RadioPos1->ItemIndex(), 1);
    QVERIFY(w()->MenuBottom1->isChecked() && !w()->MenuTop1->isChecked());
    QCOMPARE(w()->MenuTask->isChecked(), w()->CheckTask->isChecked());
    QCOMPARE(w()->LabelSL1->text(), QStringLiteral("0:00:00"));
    QCOMPARE(w()->EditStart1->maxLength(), 5);
    QVERIFY(w()->EditStart1->font().bold() && w()->LabelSL1->font().bold());
    QCOMPARE(w()->LabelExmp1->TextCaption(), QStringList{QStringLiteral("AaBbCcDdEe 12345")});
    QVERIFY(w()->LabelExmp1->TextShadow() && w()->LabelExmp1->TextOutline());
    // In TColor's byte order 0xFF0000 is blue, the same value QColorToColor gives for Qt::blue.
    QCOMPARE(w()->PanelColor(), TColor(0xFF0000));
    QCOMPARE(w()->ButtonFile1->toolTip(), QStringLiteral("Open subtitle file\n<Ctrl+O>"));
    QCOMPARE(w()->ButtonGo->toolTip(), QStringLiteral("Start subtitles viewing\n<Shift+G>"));
    QCOMPARE(w()->ScrollStart1->toolTip(), QStringLiteral("Navigation in subtitle file"));
}

void TestMainWindow::menuItems_data()
{
    QTest::addColumn<QString>("menu");
    // Encoding each item as one text|shortcut|check string lets a whole menu compare as a single
    // list. A non-checkable item ends in an empty third field.
    QTest::addColumn<QStringList>("items"); // caption|shortcut|check state ("", "on", "off"); "-" a separator
    QTest::newRow("File") << "&File"
                          << QStringList{"&Subtitle file||", "-", "&Go|Shift+G|", "-", "&Exit|Shift+E|"};
    QTest::newRow("Subtitle file") << "&Subtitle file"
                                   << QStringList{"&Add|Ctrl+O|",
                                                  "-",
                                                  "&Position||",
                                                  "&Transparent|Ctrl+T|on",
                                                  "Out&line|Ctrl+L|on",
                                                  "&Shadow|Ctrl+S|on",
                                                  "-",
                                                  "&Font|Ctrl+F|",
                                                  "&Background color||",
                                                  "Outli&ne color||",
                                                  "Shado&w color||"};
    QTest::newRow("Position") << "&Position" << QStringList{"&Top||off", "&Bottom||on"};
    QTest::newRow("Settings") << "&Settings"
                              << QStringList{"Hide &task bar||off", "-", "&Autostart|Shift+A|", "OS&D|Shift+D|", "-",
                                             "&Follow player||"};
    QTest::newRow("Help") << "&Help"
                          << QStringList{"Quillcast Lite &help|F1|", "-", "&About Quillcast Lite||",
                                         "&New version||", "Home &page||"};
}

void TestMainWindow::menuItems()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    // Menus are matched by title among all child QMenus; if two share a title, the last one found
    // is used. The File row's "&Subtitle file" entry is the action of the submenu tested in the
    // next row.
    const QList<QMenu *> menus = w()->findChildren<QMenu *>();
    QMenu *found = nullptr;
    for (QMenu *m : menus)
        if (m->title() == menu)
            found = m;
    QVERIFY(found);
    QStringList actual;
    for (const QAction *a : found->actions()) {
        if (a->isSeparator()) {
            actual << QStringLiteral("-");
            continue;
        }
        // A checkable item is written as "on" or "off"; a non-checkable one leaves the field
        // empty.
        const QString check = !a->isCheckable() ? QString() : a->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        actual << a->text() + u'|' + a->shortcut().toString() + u'|' + check;
    }
    QCOMPARE(actual, items);
}

void TestMainWindow::openSuccess()
{
    // Unusual speed and offset values are set first. A successful open must reset them to 100 and
    // 0.
    rig->session->Clock().spd = 93.5f;
    rig->session->Clock().TmOffset1 = 1e-8;
    // The fake dialog returns this path, and the click goes through the button's own slot.
    rig->dialogs.openAnswer = SampleFile();
    QTest::mouseClick(w()->ButtonFile1, Qt::LeftButton);

    QCOMPARE(rig->dialogs.openRuns.size(), 1);
    const OpenDialogSettings run = rig->dialogs.openRuns.first();
    QCOMPARE(run.Title, QStringLiteral("Open subtitle file"));
    QCOMPARE(run.DefaultExt, QStringLiteral("srt"));
    // QtFileFilter turns the stored filter into Qt's ";;"-separated form, so the three filter
    // groups compare as one string.
    QCOMPARE(QtFileFilter(run.Filter),
             QStringLiteral("All supported files (.srt; .txt; .sub; .idx) (*.srt *.sub *.txt);;SubRip files (.srt) "
                            "(*.srt);;MicroDVD files (.sub; .txt) (*.sub *.txt)"));
    QVERIFY(rig->dialogs.messages.isEmpty());

    // The sample holds 10 subtitles. Both the main scroll bar and the remote frame's bar must take
    // 10 as their maximum, and the start point moves to 1.
    QCOMPARE(w()->Doc.Cnt1, quint16(10));
    QCOMPARE(w()->Doc.StrListFile1, SampleFile());
    QCOMPARE(w()->EditFile1->text(), SampleFile());
    QCOMPARE(w()->EditFile1->toolTip(), SampleFile());
    // LabelSL1 shows the file's total length, while LabelTime1 shows the time of the current start
    // subtitle.
    QCOMPARE(w()->LabelSL1->text(), QStringLiteral("0:00:41"));
    QCOMPARE(w()->EditStart1->text(), QStringLiteral("1"));
    QCOMPARE(w()->ScrollStart1->value(), 1);
    QCOMPARE(w()->ScrollStart1->maximum(), 10);
    QCOMPARE(rig->session->FormRC1()->FrameRC->ScrollPos->maximum(), 10);
    QCOMPARE(w()->LabelTime1->text(), QStringLiteral("0:00:01"));
    QCOMPARE(w()->LabelPrew1->text(), QStringLiteral("Welcome to Quillcast Lite."));
    QCOMPARE(rig->session->Clock().spd, 100.0f);
    QCOMPARE(rig->session->Clock().TmOffset1, 0.0);
    verifyFileControls(true, true);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestMainWindow::openFailure_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // "<dir>" makes a folder of that name
    QTest::addColumn<bool>("loadFirst");
    QTest::addColumn<QString>("message");
    // This is a valid SubRip body. Rows use it to show that the failure comes from the name or
    // extension, not the content.
    const QByteArray srt("1\r\n00:00:01,000 --> 00:00:02,000\r\nText\r\n");
    const QString loadError = TFormQCMain::LoadErrorText;
    QTest::newRow("unsupported extension") << "film.idx" << srt << true << loadError;
    QTest::newRow("no extension") << "film" << srt << false << loadError;
    QTest::newRow("empty file") << "empty.srt" << QByteArray() << true << loadError;
    QTest::newRow("blank lines") << "blank.srt" << QByteArray("\r\n  \r\n\r\n") << false << loadError;
    // The explicit length of 9 keeps the bytes after the leading NULs, which a plain C-string
    // constructor would cut off at the first \x00.
    QTest::newRow("image subtitles") << "film.sub" << QByteArray("\x00\x00\x01\xba rest", 9) << false << loadError;
    // An empty name opens missing.srt, which is never written.
    QTest::newRow("missing file") << "" << QByteArray() << true << loadError;
    // This row's text contains %1, which the check fills with the full path before comparing.
    QTest::newRow("folder") << "folder.srt" << QByteArray("<dir>") << true
                            << "Cannot open file \"%1\". Not a regular file.";
}

void TestMainWindow::openFailure()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loadFirst);
    QFETCH(QString, message);
    if (loadFirst)
        QVERIFY(rig->Open(SampleFile()));
    // All rows share one temporary folder, so each uses a different file name.
    QString path = dir.filePath(name.isEmpty() ? QStringLiteral("missing.srt") : name);
    if (bytes == "<dir>")
        QVERIFY(QDir().mkpath(path));
    else if (!name.isEmpty())
        WriteFile(dir, name, bytes);

    // Open returns false on failure. Exactly one Error message must then be recorded.
    QVERIFY(!rig->Open(path));
    QCOMPARE(rig->dialogs.messages.size(), 1);
    const AnsweredDialogs::Message shown = rig->dialogs.messages.first();
    QCOMPARE(shown.icon, IShellDialogs::Icon::Error);
    QCOMPARE(shown.caption, QStringLiteral("Error"));
    QCOMPARE(shown.text, message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    // busyCursor is captured when the message is shown. It must be false, so the wait cursor is
    // restored before the message appears.
    QVERIFY2(!shown.busyCursor, "the wait cursor is gone before the message");
    // A failed open leaves the document empty even when a file was loaded before, and the file
    // controls switch off.
    QCOMPARE(w()->Doc.Cnt1, quint16(0));
    QVERIFY(w()->Doc.StrListFile1.isEmpty());
    QVERIFY(w()->EditFile1->text().isEmpty());
    QCOMPARE(w()->ScrollStart1->value(), 0);
    QVERIFY(w()->LabelTime1->text().isEmpty());
    // The length keeps the last file's text.
    QCOMPARE(w()->LabelSL1->text(), loadFirst ? QStringLiteral("0:00:41") : QStringLiteral("0:00:00"));
    verifyFileControls(false, false);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestMainWindow::openCancelKeepsDocument()
{
    QVERIFY(rig->Open(SampleFile()));
    w()->ScrollStart1->setValue(4);
    // An empty answer makes the fake dialog behave as cancelled.
    rig->dialogs.openAnswer.clear();
    QTest::mouseClick(w()->ButtonFile1, Qt::LeftButton);
    // The count includes the run made by rig->Open, so the click did reach the dialog. The loaded
    // file, start point 4 and controls must be unchanged.
    QCOMPARE(rig->dialogs.openRuns.size(), 2);
    QCOMPARE(w()->Doc.Cnt1, quint16(10));
    QCOMPARE(w()->EditFile1->text(), SampleFile());
    QCOMPARE(w()->EditStart1->text(), QStringLiteral("4"));
    verifyFileControls(true, true);
    QVERIFY(rig->dialogs.messages.isEmpty());
}

void TestMainWindow::scrollBarDrivesField()
{
    QVERIFY(rig->Open(SampleFile()));
    // Moving the scroll bar alone updates the start field, the subtitle time and the preview.
    w()->ScrollStart1->setValue(2);
    QCOMPARE(w()->EditStart1->text(), QStringLiteral("2"));
    QCOMPARE(w()->LabelTime1->text(), QStringLiteral("0:00:04"));
    // A subtitle of two lines previews both.
    QCOMPARE(w()->LabelPrew1->text(),
             QStringLiteral("Subtitles float over any video player,\nand only the lettering is seen."));
    // Markup is not previewed.
    w()->ScrollStart1->setValue(3);
    QCOMPARE(w()->LabelPrew1->text(), QStringLiteral("Italics set off a voice from off screen."));
}

void TestMainWindow::startField_data()
{
    // Each row runs on a 120-subtitle file. Typing starts after select-all, so the first character
    // replaces the whole field.
    QTest::addColumn<QString>("typed");   // typed after selecting all; "\b" is Backspace
    QTest::addColumn<QString>("pasted");  // then pasted over everything, if not empty
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("preview");
    QTest::newRow("a number") << "57" << "" << "57" << 57 << "0:04:40" << "Line 57";
    // Non-digits are discarded as they are typed, so 5x7y leaves 57.
    QTest::newRow("letters are discarded") << "5x7y" << "" << "57" << 57 << "0:04:40" << "Line 57";
    QTest::newRow("two-line preview") << "30" << "" << "30" << 30 << "0:02:25" << "Line 30\nsecond 30";
    // Values above the count are clamped to 120, including 65537, which is beyond quint16.
    QTest::newRow("above the count") << "500" << "" << "120" << 120 << "0:09:55" << "Line 120\nsecond 120";
    QTest::newRow("far above the count") << "65537" << "" << "120" << 120 << "0:09:55" << "Line 120\nsecond 120";
    // Zero is kept as typed and shows no time and no preview.
    QTest::newRow("zero") << "0" << "" << "0" << 0 << "0:00:00" << "";
    // A field emptied with Backspace reads back as 1.
    QTest::newRow("emptied") << "\b" << "" << "1" << 1 << "0:00:00" << "Line 1";
    QTest::newRow("backspace") << "42\b" << "" << "4" << 4 << "0:00:15" << "Line 4";
    QTest::newRow("pasted number") << "" << "12" << "12" << 12 << "0:00:55" << "Line 12";
    // A paste that is not purely digits, whether letters or a minus sign, leaves the earlier 9 in
    // place.
    QTest::newRow("pasted text changes nothing") << "9" << "abc" << "9" << 9 << "0:00:40" << "Line 9";
    QTest::newRow("pasted sign changes nothing") << "9" << "-5" << "9" << 9 << "0:00:40" << "Line 9";
}

void TestMainWindow::startField()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(int, scroll);
    QFETCH(QString, time);
    QFETCH(QString, preview);
    QVERIFY(rig->Open(WriteSubRip(dir, QStringLiteral("many.srt"), 120)));
    QLineEdit *field = w()->EditStart1;
    field->setFocus();
    field->selectAll();
    // toLatin1() limits row text to Latin-1 characters, and keyClick sends one key per character.
    for (QChar c : typed) {
        if (c == u'\b')
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClick(field, c.toLatin1());
    }
    if (!pasted.isEmpty()) {
        // The paste goes through the system clipboard, so this row overwrites whatever the
        // clipboard held.
        QGuiApplication::clipboard()->setText(pasted);
        field->selectAll();
        field->paste();
    }
    QCOMPARE(field->text(), text);
    QCOMPARE(w()->ScrollStart1->value(), scroll);
    QCOMPARE(w()->LabelTime1->text(), time);
    QCOMPARE(w()->LabelPrew1->text(), preview);
}

void TestMainWindow::clearHidesStartPoint()
{
    QVERIFY(rig->Open(SampleFile()));
    // Clearing empties the document but keeps the length label at 0:00:41. A second clear on the
    // already empty document must give the same state.
    w()->ButtonClear1Click();
    QCOMPARE(w()->Doc.Cnt1, quint16(0));
    QVERIFY(w()->EditFile1->text().isEmpty());
    QVERIFY(w()->LabelTime1->text().isEmpty());
    QCOMPARE(w()->ScrollStart1->value(), 0);
    QCOMPARE(w()->LabelSL1->text(), QStringLiteral("0:00:41"));
    verifyFileControls(false, false);
    // Clearing an empty document still leaves the same state.
    w()->ButtonClear1Click();
    verifyFileControls(false, false);
}

// The rig records every start-up wait. The default window waited once, for 1000 ms.
void TestMainWindow::startUpWaitsWithWindowDisabled()
{
    // The rig's window has run its start-up: one wait of a second, enabled afterwards.
    QCOMPARE(rig->waits, QList<int>{1000});
    QVERIFY(w()->isEnabled());
    // A fresh window with a file: the wait runs with the window disabled and sets the start to 1.
    MainRig other;
    QTemporaryDir tmp;
    QVERIFY(other.Open(WriteSubRip(tmp, QStringLiteral("five.srt"), 5)));
    other.window->EditStart1->setText(QStringLiteral("3"));
    bool disabledDuringWait = false;
    bool raisedDuringWait = true;
    QWidget splash; // stands in for the splash, which stays on top during the wait
    splash.show();
    // The wait is replaced by a probe. It records that the window is disabled, raises the splash
    // to the top and calls FormActivate. That activation must not take the top from the splash.
    other.window->StartUpWait = [&](int) {
        disabledDuringWait = !other.window->isEnabled();
        Platform::instance().raiseTopmost(&splash);
        other.window->FormActivate();
        raisedDuringWait = !Platform::instance().isTopWindow(&splash);
    };
    QVERIFY(other.Show());
    QVERIFY(disabledDuringWait);
    QVERIFY(!raisedDuringWait);
    QVERIFY(other.window->isEnabled());
    // After the wait, start-up resets the start field from 3 to 1 and starts Timer5.
    QCOMPARE(other.window->EditStart1->text(), QStringLiteral("1"));
    QVERIFY(other.window->Timer5.isActive());
}

// Before Show(), the window is fully transparent and disabled. Each manual Timer5Timer call steps
// the fade, taking 17 calls from 15 to 255, which is 15 per step, before the timer stops. The 100
// cap ends the loop if the timer never stops.
void TestMainWindow::fadeInTakesSeventeenSteps()
{
    MainRig other;
    QCOMPARE(other.window->windowOpacity(), 0.0);
    QVERIFY(!other.window->isEnabled());
    other.window->Timer5.start();
    QList<int> alphas;
    while (other.window->Timer5.isActive() && alphas.size() < 100) {
        other.window->Timer5Timer();
        alphas.append(other.window->FadeAlpha());
    }
    QCOMPARE(alphas.size(), 17);
    QCOMPARE(alphas.first(), 15);
    QCOMPARE(alphas.last(), 255);
    QCOMPARE(other.window->windowOpacity(), 1.0);
}

void TestMainWindow::shiftShortcutsPassTheStartField()
{
    // The window must be active for the shortcut to fire. Shift+D typed into the focused start
    // field must request the OSD dialog and leave the field at 1.
    QVERIFY(rig->Open(SampleFile()));
    w()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w()));
    w()->EditStart1->setFocus();
    QSignalSpy osd(w(), &TFormQCMain::OsdDialogRequested);
    QTest::keyClick(w()->EditStart1, Qt::Key_D, Qt::ShiftModifier);
    QCOMPARE(osd.count(), 1);
    QCOMPARE(w()->EditStart1->text(), QStringLiteral("1"));
}

void TestMainWindow::keepOnTop_data()
{
    // The expected order is that the open dialog beats the help viewer, and the help viewer beats
    // the main window. A window with any other title is passed over.
    QTest::addColumn<QStringList>("open");  // titles of other windows that are up
    QTest::addColumn<QString>("raised");    // the title of the window that goes on top
    QTest::newRow("alone") << QStringList{} << "Quillcast Lite";
    QTest::newRow("help viewer") << QStringList{"Quillcast Lite Help"} << "Quillcast Lite Help";
    QTest::newRow("open dialog before help") << QStringList{"Quillcast Lite Help", "Open subtitle file"}
                                             << "Open subtitle file";
    QTest::newRow("unrelated window") << QStringList{"Something else"} << "Quillcast Lite";
}

void TestMainWindow::keepOnTop()
{
    QFETCH(QStringList, open);
    QFETCH(QString, raised);
    // The window recognises its open dialog by this title, so the title is set first.
    w()->OpenDialog.Title = TFormQCMain::OpenDialogTitle;
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const QString &title : open) {
        windows.push_back(std::make_unique<QWidget>());
        windows.back()->setWindowTitle(title);
        windows.back()->show();
    }
    QWidget other;
    other.show();
    // An unrelated window is made topmost first, so KeepOnTop must take the top away from it.
    Platform::instance().raiseTopmost(&other);
    w()->KeepOnTop();
    QWidget *top = nullptr;
    // The last visible top-level window that the platform reports as topmost is taken as the one
    // on top.
    for (QWidget *candidate : QApplication::topLevelWidgets())
        if (candidate->isVisible() && Platform::instance().isTopWindow(candidate))
            top = candidate;
    QVERIFY(top);
    QCOMPARE(top->windowTitle(), raised);
}

// QTEST_MAIN creates the application and runs the private slots in order, wrapping each in init()
// and cleanup().
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
