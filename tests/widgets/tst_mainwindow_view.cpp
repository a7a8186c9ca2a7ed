// The view options offscreen: the colour commands and the clash warning, the check boxes and
// their twins in the main menu and in the show windows' menus, the position items, the font
// command with its script.
#include "tst_mainwindow_rig.h"

#include "SubtitleWindow.h"
#include "SubtitleLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

// Each test gets a fresh MainRig from init and drops it in cleanup, so dialog answers, recorded
// messages and window state never carry over between data rows.
class TestMainWindowView : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test, so the offscreen platform's unsupported-feature warnings stay out
    // of the log.
    void initTestCase() { QuietPlatformWarnings(); }
    void init()
    {
        rig = std::make_unique<MainRig>();
        // Every row needs a finished start-up; Show fails if the window is never exposed or
        // start-up is still pending, and QVERIFY stops the row there.
        QVERIFY(rig->Show());
    }
    // Resetting the rig detaches the session from the window first, then destroys the session,
    // then the window.
    void cleanup() { rig.reset(); }

    void colorCommands_data();
    void colorCommands();
    void checkBoxTwins_data();
    void checkBoxTwins();
    void positionItems();
    void fontCommand_data();
    void fontCommand();
    void dialogsGoOnTop_data();
    void dialogsGoOnTop();

private:
    TFormQCMain *w() const { return rig->window.get(); }
    // The subtitle label belongs to the session's show window, not the main window, so checks on
    // what the show displays go through here.
    RSubtitleLabel2 *labelSubt() const { return rig->session->LabelSubt(); }
    std::unique_ptr<MainRig> rig;
};

void TestMainWindowView::colorCommands_data()
{
    QTest::addColumn<QString>("command");     // Bgr, Outline or Shadow
    QTest::addColumn<int>("answer");          // the chosen colour; -1 cancels
    QTest::addColumn<TColor>("background");   // what the two dialogs hold before
    QTest::addColumn<TColor>("outline");
    QTest::addColumn<bool>("outlineChecked");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("warned");
    // A row warns only for the Bgr or Outline command, with the outline box checked and a file
    // loaded, when the background ends up equal to the outline; "background cancelled, already
    // equal" still warns because both already hold 0x040404.
    QTest::newRow("outline as background") << "Outline" << 0x00FF00 << TColor(0x00FF00) << TColor(0x040404) << true << true << true;
    QTest::newRow("outline as background, outline off") << "Outline" << 0x00FF00 << TColor(0x00FF00) << TColor(0x040404) << false << true << false;
    QTest::newRow("outline as background, no file") << "Outline" << 0x00FF00 << TColor(0x00FF00) << TColor(0x040404) << true << false << false;
    QTest::newRow("outline differs") << "Outline" << 0x0000FF << TColor(0x00FF00) << TColor(0x040404) << true << true << false;
    QTest::newRow("background as outline") << "Bgr" << 0x040404 << TColor(0xFF0000) << TColor(0x040404) << true << true << true;
    QTest::newRow("background cancelled, already equal") << "Bgr" << -1 << TColor(0x040404) << TColor(0x040404) << true << true << true;
    QTest::newRow("outline cancelled, differs") << "Outline" << -1 << TColor(0xFF0000) << TColor(0x040404) << true << true << false;
    QTest::newRow("shadow never warns") << "Shadow" << 0x040404 << TColor(0x040404) << TColor(0x040404) << true << true << false;
}

void TestMainWindowView::colorCommands()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(TColor, background);
    QFETCH(TColor, outline);
    QFETCH(bool, outlineChecked);
    QFETCH(bool, loaded);
    QFETCH(bool, warned);
    // Loading is the only difference between the first row and the "no file" row, which expects no
    // warning.
    if (loaded)
        QVERIFY(rig->Open(SampleFile()));
    w()->CheckOutline1->setChecked(outlineChecked);
    // The dialogs' stored colours are set directly, so the clash check compares these values and
    // not whatever start-up left behind.
    w()->ColorDialog1.Color = background;
    w()->ColorDialogOl1.Color = outline;
    // These snapshots let each later comparison expect "unchanged" on rows where the command or a
    // cancel must leave the value alone.
    const TColor panelBefore = w()->PanelColor();
    const TColor previewOutlineBefore = w()->LabelExmp1->TextOutlineColorValue();
    const TColor previewShadowBefore = w()->LabelExmp1->TextShadowColorValue();
    const TColor subtShadowBefore = labelSubt()->TextShadowColorValue();
    if (answer >= 0)
        rig->dialogs.colorAnswer = TColor(answer);

    if (command == QLatin1String("Bgr"))
        w()->ButtonBgr1Click();
    else if (command == QLatin1String("Outline"))
        w()->ButtonOutline1Click();
    else
        w()->ButtonShadow1Click();

    // Exactly one message on warning rows and none otherwise, so a stray second message also
    // fails.
    QCOMPARE(rig->dialogs.messages.size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(rig->dialogs.messages.first().icon, IShellDialogs::Icon::Warning);
        QCOMPARE(rig->dialogs.messages.first().caption, QStringLiteral("Important!"));
        QCOMPARE(rig->dialogs.messages.first().text, TFormQCMain::ClashWarningText);
    }
    const bool confirmed = answer >= 0;
    // Only a confirmed dialog changes anything; the outline reaches the subtitle window at once,
    // the shadow only at Go.
    QCOMPARE(w()->PanelColor(), command == QLatin1String("Bgr") && confirmed ? TColor(answer) : panelBefore);
    const bool newOutline = command == QLatin1String("Outline") && confirmed;
    QCOMPARE(w()->LabelExmp1->TextOutlineColorValue(), newOutline ? TColor(answer) : previewOutlineBefore);
    // The show's outline is compared only when it changed; other rows leave it unchecked.
    if (newOutline)
        QCOMPARE(labelSubt()->TextOutlineColorValue(), TColor(answer));
    const bool newShadow = command == QLatin1String("Shadow") && confirmed;
    QCOMPARE(w()->LabelExmp1->TextShadowColorValue(), newShadow ? TColor(answer) : previewShadowBefore);
    // On every row, confirmed Shadow rows included, the show's shadow must match its snapshot.
    QCOMPARE(labelSubt()->TextShadowColorValue(), subtShadowBefore);
}

void TestMainWindowView::checkBoxTwins_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("source"); // box, menu, or the subtitle window's menu
    for (const char *box : {"Blend", "Outline", "Shadow", "Task"})
        for (const char *source : {"box", "menu", "show menu"}) {
            // Task is skipped from the show menu because the branch below has no Task case and
            // would call the shadow handler for it; the loops therefore give 4 × 3 − 1 = 11 rows.
            if (QByteArray(box) == "Task" && QByteArray(source) == "show menu")
                continue;
            QTest::addRow("%s from %s", box, source) << box << source;
        }
}

void TestMainWindowView::checkBoxTwins()
{
    QFETCH(QString, box);
    QFETCH(QString, source);
    QVERIFY(rig->Open(SampleFile()));
    // Each check box is paired with its main-menu action, and the comparison below proves the pair
    // agrees before anything is toggled.
    const QHash<QString, QPair<QCheckBox *, QAction *>> twins = {
        {QStringLiteral("Blend"), {w()->CheckBlend1, w()->MenuTransp1}},
        {QStringLiteral("Outline"), {w()->CheckOutline1, w()->MenuOutline1}},
        {QStringLiteral("Shadow"), {w()->CheckShadow1, w()->MenuShadow1}},
        {QStringLiteral("Task"), {w()->CheckTask, w()->MenuTask}},
    };
    QCheckBox *check = twins[box].first;
    QAction *item = twins[box].second;
    const bool before = check->isChecked();
    QCOMPARE(item->isChecked(), before);

    if (source == QLatin1String("box")) {
        // A real mouse click rather than setChecked, so the toggle goes through the box's own
        // click handling.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    } else if (source == QLatin1String("menu")) {
        item->trigger();
    } else {
        // The subtitle window's menu holds the state the show started with.
        rig->session->Go(ShowStart{0, 1, w()->LabelExmp1->font(), 0xFFFFFF, 0, 0x808080,
                                   w()->CheckOutline1->isChecked(), w()->CheckShadow1->isChecked(),
                                   w()->CheckBlend1->isChecked(), true});
        TForm1 *form = rig->session->Form1();
        if (box == QLatin1String("Blend"))
            form->FrameViewMenuTransparentClick();
        else if (box == QLatin1String("Outline"))
            form->FrameViewMenuOutlineClick();
        else
            form->FrameViewMenuShadowClick();
    }
    // Whichever source toggled the state, both twins must end up flipped.
    QCOMPARE(check->isChecked(), !before);
    QCOMPARE(item->isChecked(), !before);
    // Outline and shadow must also reach the preview label and the show's label; blend and task
    // have no label effect checked here.
    if (box == QLatin1String("Outline")) {
        QCOMPARE(w()->LabelExmp1->TextOutline(), !before);
        QCOMPARE(labelSubt()->TextOutline(), !before);
    } else if (box == QLatin1String("Shadow")) {
        QCOMPARE(w()->LabelExmp1->TextShadow(), !before);
        QCOMPARE(labelSubt()->TextShadow(), !before);
    }
}

void TestMainWindowView::positionItems()
{
    QVERIFY(rig->Open(SampleFile()));
    w()->MenuTop1->trigger();
    // The Top item is index 0 of the radio group and Bottom is index 1.
    QCOMPARE(w()->RadioPos1->ItemIndex(), 0);
    QVERIFY(w()->MenuTop1->isChecked() && !w()->MenuBottom1->isChecked());
    // The items follow the radio group too.
    QTest::mouseClick(w()->RadioPos1->Item(1), Qt::LeftButton, {}, QPoint(4, w()->RadioPos1->Item(1)->height() / 2));
    QCOMPARE(w()->RadioPos1->ItemIndex(), 1);
    QVERIFY(w()->MenuBottom1->isChecked() && !w()->MenuTop1->isChecked());
}

void TestMainWindowView::fontCommand_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("label");
    const QString before = TFormQCMain::FontLabelText(SubtitleFont{});
    // The file's 8-bit text, read first with the Western code page, then with the Cyrillic one.
    QTest::newRow("Cyrillic chosen") << true << "1" << QStringLiteral("Привет, мир!")
                                     << "Font: DejaVu Serif / size: 30 / charset: Cyrillic";
    QTest::newRow("cancelled") << false << "1" << QString::fromUtf8("\xc3\x8f\xc3\xb0\xc3\xa8\xc3\xa2\xc3\xa5\xc3\xb2, \xc3\xac\xc3\xa8\xc3\xb0!")
                               << "Font: Tahoma / Size: 22";
    // With start 0 the preview stays empty even though the font is confirmed, while start 1 shows
    // the first subtitle's text.
    QTest::newRow("start before the first subtitle") << true << "0" << "" << "Font: DejaVu Serif / size: 30 / charset: Cyrillic";
}

void TestMainWindowView::fontCommand()
{
    QFETCH(bool, confirmed);
    QFETCH(QString, start);
    QFETCH(QString, preview);
    QFETCH(QString, label);
    // Charset 0 sets up the first, Western reading of the file's bytes, so the confirmed charset
    // 204 has something to convert from.
    w()->LabelExmp1Charset = 0;
    QVERIFY(rig->Open(QStringLiteral(QC_FIXTURES_DIR "/cp1251.srt")));
    w()->EditStart1->setText(start);
    w()->LabelExmp1->SetTextShadowColorValue(0x0000FF);
    w()->ColorDialogSh1.Color = 0x00FF00;
    SubtitleFont chosen;
    chosen.Name = QStringLiteral("DejaVu Serif");
    chosen.Size = 30;
    chosen.Color = 0x00FFFF;
    chosen.Bold = true;
    chosen.Italic = true;
    chosen.Charset = 204;
    if (confirmed)
        rig->dialogs.fontAnswer = chosen;
    // A "stale" text proves the command rewrites the preview on every row, the cancelled one
    // included.
    w()->LabelPrew1->setText(QStringLiteral("stale"));
    const SubtitleFont fontBefore = w()->ExampleFont();
    const QStringList textBefore = w()->Doc.Subt1[0].TextSub;

    w()->ButtonFont1Click();

    QCOMPARE(w()->LabelPrew1->text(), preview);
    QCOMPARE(w()->LabelFont1->text(), label);
    QCOMPARE(w()->ExampleFont(), confirmed ? chosen : fontBefore);
    QCOMPARE(w()->LabelExmp1->FontPointSize(), confirmed ? 30 : fontBefore.Size);
    QCOMPARE(w()->LabelExmp1->TextShadowColorValue(), confirmed ? TColor(0x00FF00) : TColor(0x0000FF));
    // FontDialog1 holds the chosen font only after a confirm; a cancel leaves it different from
    // chosen.
    QCOMPARE(w()->FontDialog1 == chosen, confirmed);
    // The subtitles themselves are converted as well.
    QCOMPARE(w()->Doc.Subt1[0].TextSub,
             confirmed ? QStringList{QStringLiteral("Привет, <i>мир</i>!")} : textBefore);
}

void TestMainWindowView::dialogsGoOnTop_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : {"open", "font", "background", "outline", "shadow"})
        QTest::newRow(command) << command;
}

void TestMainWindowView::dialogsGoOnTop()
{
    QFETCH(QString, command);
    QVERIFY(rig->Open(SampleFile()));
    rig->dialogs.showStandIns = true;
    // The open command runs the open dialog again, and openAnswer still holds the sample path.
    if (command == QLatin1String("open"))
        w()->ButtonFile1Click();
    else if (command == QLatin1String("font"))
        w()->ButtonFont1Click();
    else if (command == QLatin1String("background"))
        w()->ButtonBgr1Click();
    else if (command == QLatin1String("outline"))
        w()->ButtonOutline1Click();
    else
        w()->ButtonShadow1Click();
    // Exactly one entry, and it is true: the command ran one dialog, and its shown hook raised it
    // above the window StandIn put on top.
    QCOMPARE(rig->dialogs.raisedOnShow, QList<bool>{true});
}

// QTEST_MAIN builds the application and runs the slots in order, calling init and cleanup around
// each data row.
QTEST_MAIN(TestMainWindowView)
#include "tst_mainwindow_view.moc"
