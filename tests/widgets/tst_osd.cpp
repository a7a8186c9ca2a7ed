// The on-screen display offscreen: the OSD options dialog as designed and as it reacts (place
// buttons, check boxes, the live transparency slider, OK, Cancel, F1), ShowGo and the hide
// after 41 ticks with the real main window and show windows, and the OSD settings read at
// start-up through the dialog's confirm step and written back at the close.
#include "tst_mainwindow_rig.h"

#include "ColorKeyShaper.h"
#include "ColorValue.h"
#include "MainSettings.h"
#include "OsdDialog.h"
#include "OsdWindow.h"
#include "SubtitleWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>

// Each test slot gets a fresh main window rig, OSD window and OSD dialog from init(), and
// cleanup() tears them down, so no state is carried from one slot to the next.
class TestOsd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietPlatformWarnings(); }
    void init();
    void cleanup();

    void dialogAsDesigned_data();
    void dialogAsDesigned();
    void placeButtonsShowTheMarkerOnTheChosenOneOnly();
    void checkBoxesSwitchTheControls_data();
    void checkBoxesSwitchTheControls();
    void sliderActsAtOnceAndCancelKeepsIt();
    void cancelRestoresTheRest();
    void okAppliesTheLook();
    void f1OpensTheDialogsHelp();
    void shiftDOpensTheDialog();
    void mediaKeyOverTheWindowPauses();

    void fastReportsLeaveOneMessageForFortyOneTicks();
    void reportsOfAnotherKindAreStacked();
    void placesOnTheMainWindowsMonitor();
    void switchedOffOrNoShowLeavesNothingOnScreen();

    void storedValuesAppliedAtStartAndKept();

private:
    // Valid only between init() and cleanup(), while rig is set.
    TFormQCMain *w() const { return rig->window.get(); }
    // Runs the dialog as the OSD command does; inside it, act() and then a click on `button`.
    void RunDialog(const std::function<void()> &act, QPushButton *button);

    std::unique_ptr<MainRig> rig;
    std::unique_ptr<TFormOSDWnd> osd;
    // Built over *osd, so it must be destroyed before osd.
    std::unique_ptr<TFormOSD> dialog;
    // Help contexts the dialog asked for, recorded by the ShowHelp hook that init() installs in
    // place of real help.
    QList<int> helpAsked;
};

// Order matters: the dialog is built over the OSD window, the rig's dialog stubs and the main
// window, so all three must exist first.
void TestOsd::init()
{
    rig = std::make_unique<MainRig>();
    osd = std::make_unique<TFormOSDWnd>(Platform::instance());
    dialog = std::make_unique<TFormOSD>(*osd, rig->dialogs, w());
    dialog->ShowHelp = [this](int context) { helpAsked.append(context); };
    w()->SetOsd(dialog.get(), osd.get());
    // The member outlives each slot, so it is emptied for every test.
    helpAsked.clear();
}

void TestOsd::cleanup()
{
    // Unhooks the main window first, so it holds no pointers to the dialog or OSD window while
    // they are destroyed; the dialog then goes before the OSD window it was built over, and the
    // rig goes last.
    w()->SetOsd(nullptr, nullptr);
    dialog.reset();
    osd.reset();
    rig.reset();
}

// The zero-delay timer fires only once an event loop turns, which here is the dialog's own modal
// run inside ButtonOSDClick(). Called directly, act() would run before the dialog is shown. A
// failed QVERIFY here returns from this helper only, not from the calling test slot.
void TestOsd::RunDialog(const std::function<void()> &act, QPushButton *button)
{
    // Capturing by reference is fine because the timer fires before ButtonOSDClick() returns; the
    // dialog as context object drops the timer if the dialog is gone.
    QTimer::singleShot(0, dialog.get(), [&] {
        act();
        QTest::mouseClick(button, Qt::LeftButton);
    });
    w()->ButtonOSDClick();
    QVERIFY(!dialog->isVisible());
}

// One row per button: object name, caption with its '&' mnemonic, help context (0 for OK and
// Cancel) and initial checked state.
void TestOsd::dialogAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("helpContext");
    QTest::addColumn<bool>("checked");
    QTest::newRow("CheckShow") << "CheckShow" << "&Show OSD" << 44700 << true;
    QTest::newRow("CheckTransp") << "CheckTransp" << "&Transparent background" << 44800 << false;
    QTest::newRow("ButtonFnt") << "ButtonFnt" << "&Font" << 45000 << false;
    QTest::newRow("ButtonBgrnd") << "ButtonBgrnd" << "&Background" << 44900 << false;
    QTest::newRow("ButtonOK") << "ButtonOK" << "&OK" << 0 << false;
    QTest::newRow("ButtonCncl") << "ButtonCncl" << "&Cancel" << 0 << false;
}

void TestOsd::dialogAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, helpContext);
    QFETCH(bool, checked);
    const QHash<QString, QAbstractButton *> controls{
        {"CheckShow", dialog->CheckShow},   {"CheckTransp", dialog->CheckTransp}, {"ButtonFnt", dialog->ButtonFnt},
        {"ButtonBgrnd", dialog->ButtonBgrnd}, {"ButtonOK", dialog->ButtonOK},     {"ButtonCncl", dialog->ButtonCncl}};
    // Row names must match the keys of the hash above, otherwise control is null.
    QAbstractButton *control = controls.value(name);
    QCOMPARE(control->text(), caption);
    QCOMPARE(control->property("HelpContext").toInt(), helpContext);
    QCOMPARE(control->isChecked(), checked);

    // The rest of the dialog, once.
    if (name != QLatin1String("CheckShow"))
        return;
    QCOMPARE(dialog->windowTitle(), QStringLiteral("OSD options"));
    QCOMPARE(dialog->size(), QSize(268, 279));
    QCOMPARE(dialog->property("HelpContext").toInt(), 23400);
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    // The label still reads 0% although the slider holds 100, because the label is only written
    // when the dialog runs. The first shown run reads 39%, since 100 / 255 is 39.2%.
    QCOMPARE(dialog->LabelTransp->text(), QStringLiteral("Window transparence:  0%"));
    QCOMPARE(dialog->TrackTransp->minimum(), 0);
    QCOMPARE(dialog->TrackTransp->maximum(), 255);
    QCOMPARE(dialog->TrackTransp->pageStep(), 10);
    QCOMPARE(dialog->TrackTransp->value(), 100);
    QCOMPARE(dialog->TrackTransp->tickPosition(), QSlider::NoTicks);
    QCOMPARE(dialog->TrackTransp->style()->pixelMetric(QStyle::PM_SliderControlThickness, nullptr, dialog->TrackTransp),
             15);
    QCOMPARE(dialog->TrackTransp->property("HelpContext").toInt(), 45100);
    QCOMPARE(dialog->GroupPos->title(), QStringLiteral("Position on the screen"));
    QCOMPARE(dialog->FontDialogOSD.Name, QStringLiteral("Arial"));
    QVERIFY(dialog->FontDialogOSD.Bold);
    QCOMPARE(dialog->FontDialogOSD.Color, TColor(0x00FFFF));
    QCOMPARE(dialog->ColorDialogOSD.Color, TColor(0x00FFFF));
    QCOMPARE(dialog->ColorDialogOSD.CustomColors.size(), 16);
    QCOMPARE(dialog->ColorDialogOSD.CustomColors.last(), QStringLiteral("ColorP=FFFFFF"));
    // Fifteen buttons of 40 x 17 in three columns and five rows, numbered row by row; 6 is down.
    QCOMPARE(dialog->BtnPos.size(), 15);
    // Button n sits in row (n-1)/3 and column (n-1)%3. Each button that is not first in its row is
    // compared with its left neighbour n-1 (index n-2), and each button below the first row with
    // the one above, n-3 (index n-4). For n = 5 these are buttons 4 and 2.
    for (int n = 1; n <= 15; ++n) {
        TOsdPosButton *b = dialog->BtnPos[n - 1];
        QCOMPARE(b->objectName(), QStringLiteral("BtnPos%1").arg(n));
        QCOMPARE(b->size(), QSize(40, 17));
        // Place 6 is marked at first, before any place has been chosen.
        QCOMPARE(b->isChecked(), n == 6);
        QVERIFY(!b->Glyph().isNull());
        if (n % 3 != 1)
            QVERIFY(b->x() > dialog->BtnPos[n - 2]->x() && b->y() == dialog->BtnPos[n - 2]->y());
        if (n > 3)
            QVERIFY(b->y() > dialog->BtnPos[n - 4]->y() && b->x() == dialog->BtnPos[n - 4]->x());
    }
    QVERIFY(dialog->PosGroup->exclusive());
    QCOMPARE(osd->property("HelpContext").toInt(), 500);
    QCOMPARE(osd->id, quint8(0));
    // The OSD window starts fully opaque, before any slider value has been applied.
    QCOMPARE(osd->AlphaBlendValue(), 255);
}

void TestOsd::placeButtonsShowTheMarkerOnTheChosenOneOnly()
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Place 9 is clicked again at the end to show that choosing a place anew after others still
    // leaves exactly one button checked and marked.
    for (int n : {9, 1, 15, 9}) {
        QTest::mouseClick(dialog->BtnPos[n - 1], Qt::LeftButton);
        QCOMPARE(dialog->PosID, quint8(n));
        for (int k = 1; k <= 15; ++k) {
            QCOMPARE(dialog->BtnPos[k - 1]->isChecked(), k == n);
            QCOMPARE(dialog->BtnPos[k - 1]->GlyphVisible(), k == n);
        }
    }
    // The marker is painted in the middle of the chosen button, and nowhere on another.
    const QImage chosen = dialog->BtnPos[8]->grab().toImage();
    const QImage other = dialog->BtnPos[7]->grab().toImage();
    const QPoint middle(20, 8);
    QCOMPARE(chosen.pixelColor(middle), QColor(255, 255, 0));
    QVERIFY(other.pixelColor(middle) != QColor(255, 255, 0));
    // This dialog was opened with show() rather than through RunDialog, so it is closed here.
    dialog->reject();
}

void TestOsd::checkBoxesSwitchTheControls_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("others");     // font button, transparent check box, places
    QTest::addColumn<bool>("background"); // background button
    // The background button needs the OSD on and an opaque background; the other controls only
    // need the OSD on.
    QTest::newRow("on, coloured") << true << false << true << true;
    QTest::newRow("on, transparent") << true << true << true << false;
    QTest::newRow("off, coloured") << false << false << false << false;
    QTest::newRow("off, transparent") << false << true << false << false;
}

void TestOsd::checkBoxesSwitchTheControls()
{
    QFETCH(bool, show);
    QFETCH(bool, transparent);
    QFETCH(bool, others);
    QFETCH(bool, background);
    // From the opposite states, so that both handlers really run.
    dialog->CheckShow->setChecked(!show);
    dialog->CheckTransp->setChecked(!transparent);
    dialog->CheckTransp->setChecked(transparent);
    dialog->CheckShow->setChecked(show);
    QCOMPARE(dialog->ButtonFnt->isEnabled(), others);
    QCOMPARE(dialog->CheckTransp->isEnabled(), others);
    QCOMPARE(dialog->GroupPos->isEnabled(), others);
    for (TOsdPosButton *b : dialog->BtnPos)
        QCOMPARE(TFormQCMain::OwnEnabled(b), others);
    QCOMPARE(dialog->ButtonBgrnd->isEnabled(), background);
}

// The slider sets the OSD window's opacity while it moves; Cancel does not take it back, and the
// next showing of the dialog tells the transparency it left.
void TestOsd::sliderActsAtOnceAndCancelKeepsIt()
{
    // Slider 128 gives alpha 255 - 128 = 127 at once, and the label reads 50% because 128 / 255 is
    // 50.2%. The label is cleared so that the second run can prove it is rewritten from the
    // slider.
    RunDialog([&] {
        QCOMPARE(dialog->LabelTransp->text(), QStringLiteral("Window transparence:  39%"));
        dialog->TrackTransp->setValue(128);
        QCOMPARE(osd->AlphaBlendValue(), 127);
        QCOMPARE(osd->windowOpacity(), 127 / 255.0);
        QCOMPARE(dialog->LabelTransp->text(), QStringLiteral("Window transparence:  50%"));
        dialog->LabelTransp->setText(QString());
    }, dialog->ButtonCncl);
    // Cancel leaves the alpha value that the slider set while it moved.
    QCOMPARE(osd->AlphaBlendValue(), 127);
    RunDialog([&] { QCOMPARE(dialog->LabelTransp->text(), QStringLiteral("Window transparence:  50%")); },
              dialog->ButtonCncl);
    QCOMPARE(dialog->TrackTransp->value(), 128);
}

void TestOsd::cancelRestoresTheRest()
{
    const QFont fontBefore = osd->LblOSD->font();
    SubtitleFont other;
    other.Name = QStringLiteral("Courier New");
    other.Size = 40;
    other.Italic = true;
    other.Color = 0x0000FF;
    // Canned answers the rig's font and colour dialogs return when ButtonFnt and ButtonBgrnd are
    // clicked.
    rig->dialogs.fontAnswer = other;
    rig->dialogs.colorAnswer = TColor(0x123456);
    RunDialog([&] {
        QTest::mouseClick(dialog->ButtonFnt, Qt::LeftButton);
        QTest::mouseClick(dialog->ButtonBgrnd, Qt::LeftButton);
        // BtnPos[11] is place 12.
        QTest::mouseClick(dialog->BtnPos[11], Qt::LeftButton);
        QTest::mouseClick(dialog->CheckTransp, Qt::LeftButton);
        QTest::mouseClick(dialog->CheckShow, Qt::LeftButton);
        QCOMPARE(dialog->FontDialogOSD, other);
        QCOMPARE(dialog->PosID, quint8(12));
    }, dialog->ButtonCncl);
    QVERIFY(dialog->CheckShow->isChecked());
    QVERIFY(!dialog->CheckTransp->isChecked());
    QVERIFY(dialog->ButtonBgrnd->isEnabled());
    // PosID 0 means no place has been confirmed yet, and the buttons then show place 6.
    QCOMPARE(dialog->PosID, quint8(0));
    // The buttons show the place in force (none chosen yet: 6), not the cancelled one.
    for (int k = 1; k <= 15; ++k) {
        QCOMPARE(dialog->BtnPos[k - 1]->isChecked(), k == 6);
        QCOMPARE(dialog->BtnPos[k - 1]->GlyphVisible(), k == 6);
    }
    QCOMPARE(dialog->FontDialogOSD.Name, QStringLiteral("Arial"));
    QCOMPARE(dialog->ColorDialogOSD.Color, TColor(0x00FFFF));
    QCOMPARE(osd->LblOSD->font(), fontBefore);
    // The colour dialog ran once, opened with the designed colour, not with a colour the cancelled
    // run left behind.
    QCOMPARE(rig->dialogs.colorRunsWith, QList<TColor>{0x00FFFF});

    // Escape is a Cancel too.
    dialog->PosID = 14;
    dialog->ButtonOKClick();
    RunDialog([&] {
        // BtnPos[2] is place 3, chosen and then dropped by Escape.
        QTest::mouseClick(dialog->BtnPos[2], Qt::LeftButton);
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    }, dialog->ButtonCncl);
    QCOMPARE(dialog->PosID, quint8(14));
    QVERIFY(dialog->BtnPos[13]->isChecked() && dialog->BtnPos[13]->GlyphVisible());
    QVERIFY(!dialog->BtnPos[2]->isChecked() && !dialog->BtnPos[2]->GlyphVisible());
}

void TestOsd::okAppliesTheLook()
{
    SubtitleFont other;
    other.Name = QStringLiteral("DejaVu Serif");
    other.Size = 30;
    // This colour reads the same in either byte order, so the palette check below holds either
    // way.
    other.Color = 0x00FF00;
    rig->dialogs.fontAnswer = other;
    rig->dialogs.colorAnswer = TColor(0x400080);
    RunDialog([&] {
        QTest::mouseClick(dialog->ButtonFnt, Qt::LeftButton);
        QTest::mouseClick(dialog->ButtonBgrnd, Qt::LeftButton);
        QTest::mouseClick(dialog->BtnPos[2], Qt::LeftButton);
    }, dialog->ButtonOK);
    QCOMPARE(osd->LblOSD->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(osd->LblOSD->font().pointSize(), 30);
    QCOMPARE(osd->LblOSD->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    // A TColor keeps red in its low byte, so 0x400080 comes out as red 0x80, green 0x00, blue
    // 0x40.
    QCOMPARE(osd->Color(), QColor(0x80, 0x00, 0x40));
    QVERIFY(!ColorKeyShaper::of(osd.get())->isEnabled());
    QCOMPARE(dialog->PosID, quint8(3));
    // With no settings object attached, OK has nothing to write.
    QCOMPARE(w()->Settings, nullptr); // nothing to write to in this rig

    // Transparent: the background colour becomes the key; off again, the window is whole.
    RunDialog([&] { QTest::mouseClick(dialog->CheckTransp, Qt::LeftButton); }, dialog->ButtonOK);
    QVERIFY(ColorKeyShaper::of(osd.get())->isEnabled());
    QCOMPARE(ColorKeyShaper::of(osd.get())->keyColor(), QColor(0x80, 0x00, 0x40));
    RunDialog([&] { QTest::mouseClick(dialog->CheckTransp, Qt::LeftButton); }, dialog->ButtonOK);
    QVERIFY(!ColorKeyShaper::of(osd.get())->isEnabled());
}

void TestOsd::f1OpensTheDialogsHelp()
{
    // Only one context is recorded, and it is the dialog's own, 23400. OK then closes the run.
    RunDialog([&] { QTest::keyClick(dialog.get(), Qt::Key_F1); }, dialog->ButtonOK);
    QCOMPARE(helpAsked, QList<int>{23400});
}

void TestOsd::shiftDOpensTheDialog()
{
    // The main window must be shown and active to receive the Shift+D key.
    QVERIFY(rig->Show());
    w()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w()));
    bool shown = false;
    QTimer::singleShot(0, dialog.get(), [&] {
        shown = dialog->isVisible() && dialog->isModal();
        dialog->TrackTransp->setValue(51);
        QTest::mouseClick(dialog->ButtonCncl, Qt::LeftButton);
    });
    // keyClick returns only after the timer has checked the modal dialog and cancelled it.
    QTest::keyClick(w(), Qt::Key_D, Qt::ShiftModifier);
    QVERIFY(shown);
    QVERIFY(!dialog->isVisible());
}

void TestOsd::mediaKeyOverTheWindowPauses()
{
    QSignalSpy pause(osd.get(), &TFormOSDWnd::PauseRequested);
    // Space is not a media key, so it must not ask for a pause.
    QKeyEvent other(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(osd.get(), &other);
    QCOMPARE(pause.count(), 0);
    for (int key : {Qt::Key_MediaTogglePlayPause, Qt::Key_MediaPlay}) {
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(osd.get(), &up);
    }
    // Both media keys, each sent as a key release, ask for a pause.
    QCOMPARE(pause.count(), 2);
}

// Five speed reports in a row leave the last one, which stays for 41 ticks after it came.
void TestOsd::fastReportsLeaveOneMessageForFortyOneTicks()
{
    // ShowGo shows nothing unless the subtitle window is on screen.
    rig->session->Form1()->show();
    for (int k = 1; k <= 5; ++k) {
        w()->ShowGo(QStringLiteral("Speed: 100.%1%").arg(k), 1);
        // Thirty ticks pass after the third report. Reports four and five restart the count, so 41
        // more ticks are needed to hide the window, not 41 - 30 = 11.
        if (k == 3)
            for (int tick = 0; tick < 30; ++tick)
                w()->TimerOSDTimer();
    }
    QVERIFY(osd->isVisible());
    QCOMPARE(osd->Caption(), QStringLiteral("Speed: 100.5%"));
    QCOMPARE(osd->id, quint8(1));
    QVERIFY(w()->TimerOSD.isActive());
    // At 100 ms a tick, 41 ticks keep the message up for about 4.1 s.
    QCOMPARE(w()->TimerOSD.interval(), 100);
    QCOMPARE(w()->OSDFlg, quint8(0));
    for (int tick = 1; tick <= 40; ++tick)
        w()->TimerOSDTimer();
    QVERIFY(osd->isVisible());
    // The 41st tick hides the window and also stops the timer.
    w()->TimerOSDTimer(); // the 41st
    QVERIFY(!osd->isVisible());
    QVERIFY(!w()->TimerOSD.isActive());
    rig->session->Form1()->hide();
}

void TestOsd::reportsOfAnotherKindAreStacked()
{
    rig->session->Form1()->show();
    w()->ShowGo(QStringLiteral("Speed: 100.1%"), 1);
    const int oneLine = osd->height();
    // A report of another kind goes under the first one after a CR LF, and the id drops to 0.
    w()->ShowGo(QStringLiteral("Other"), 2);
    QCOMPARE(osd->Caption(), QStringLiteral("Speed: 100.1%\r\nOther"));
    QCOMPARE(osd->id, quint8(0));
    QVERIFY2(osd->height() > oneLine + oneLine / 2, "two lines make the window taller");
    // The window is the label plus 10 pixels each way.
    QCOMPARE(osd->height(), osd->LblOSD->height() + 10);
    QCOMPARE(osd->width(), osd->LblOSD->width() + 10);
    // The information report (id 0) replaces whatever is there.
    w()->ShowGo(QStringLiteral("Speed: 100.1%\r\nCurrent: #3\r\n0:00:07"), 0);
    QCOMPARE(osd->id, quint8(0));
    // A kind-1 report that follows the id-0 information report replaces it; it is not stacked
    // under it.
    w()->ShowGo(QStringLiteral("<Pause> - 0:00:07"), 1);
    QCOMPARE(osd->Caption(), QStringLiteral("<Pause> - 0:00:07"));
    rig->session->Form1()->hide();
}

void TestOsd::placesOnTheMainWindowsMonitor()
{
    rig->session->Form1()->show();
    const MonitorRect m = w()->GetMonitorRect();
    QVERIFY(m.width() > 0);
    dialog->PosID = 8;
    w()->ShowGo(QStringLiteral("Speed: 99.9%"), 1);
    const QRect r = osd->geometry();
    // QRect::right() is left + width - 1, and the monitor's right and bottom are used here as one
    // past the last pixel. So for place 8, the centre, the left gap and the right gap differ by at
    // most a pixel, and the same holds top to bottom.
    QVERIFY(qAbs(r.left() - m.left - (m.right - 1 - r.right())) <= 1);
    QVERIFY(qAbs(r.top() - m.top - (m.bottom - 1 - r.bottom())) <= 1);
    dialog->PosID = 15;
    w()->ShowGo(QStringLiteral("Speed: 99.9%"), 1);
    // Place 15 puts the window's bottom-right corner 20 pixels inside the monitor's bottom-right
    // corner.
    QCOMPARE(osd->geometry().bottomRight() + QPoint(1, 1), QPoint(m.right - 20, m.bottom - 20));
    // 44 is outside 1..15, so ShowGo resets it to 6. Place 6 is in the right column, like 15, so
    // the window's right edge again lands 20 pixels in.
    dialog->PosID = 44; // read as 6
    w()->ShowGo(QStringLiteral("Speed: 99.9%"), 1);
    QCOMPARE(dialog->PosID, quint8(6));
    QCOMPARE(osd->geometry().right() + 1, m.right - 20);
    rig->session->Form1()->hide();
}

void TestOsd::switchedOffOrNoShowLeavesNothingOnScreen()
{
    rig->session->Form1()->show();
    w()->ShowGo(QStringLiteral("Speed: 100.1%"), 1);
    const QRect before = osd->geometry();
    // With the OSD switched off, the report is dropped: caption and geometry stay, and the window
    // already shown stays up.
    dialog->CheckShow->setChecked(false);
    w()->ShowGo(QStringLiteral("<Pause> - 0:00:01 and much longer"), 1);
    QCOMPARE(osd->Caption(), QStringLiteral("Speed: 100.1%"));
    QCOMPARE(osd->geometry(), before);
    QVERIFY(osd->isVisible());
    // The OSD is switched back on, so that what follows fails only for want of the subtitle
    // window.
    dialog->CheckShow->setChecked(true);

    // Without the subtitle window the message is not shown, and one on display goes at once.
    rig->session->Form1()->hide();
    w()->ShowGo(QStringLiteral("Speed: 100.2%"), 1);
    QVERIFY(!osd->isVisible());
    // The message already on screen is hidden and its timer stopped at once, without waiting out
    // the 41 ticks.
    QVERIFY(!w()->TimerOSD.isActive());
}

// The OSD values of the settings file go into the dialog and through its confirm step into the
// OSD window at start-up; after the dialog has run, the close writes what it left, and the next
// start brings it back.
void TestOsd::storedValuesAppliedAtStartAndKept()
{
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("QuillcastLite.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Blend=100 should give alpha 155, and Position=14 the place. TrnspBg=1 disables the
    // background button. FontColor=255 is red in the low byte. BgColor=8421376 is 0x808000, which
    // is red 0, green 128, blue 128.
    file.write("[OSD]\nFontName=DejaVu Sans\nFontColor=255\nSize=30\nItalic=1\nBgColor=8421376\nShow=1\n"
               "TrnspBg=1\nBlend=100\nPosition=14\n");
    file.close();
    CommandLineState cl;
    // Each start builds a settings object over the ini and routes its OSD values into the dialog's
    // ApplySettings, then loads. w()->Settings is a plain pointer, so it is cleared before the
    // owning object goes.
    auto start = [&] {
        auto settings = std::make_unique<MainSettings>(*w(), cl, rig->dialogs, ini, QStringLiteral("."));
        settings->ApplyOsd = [this](const OsdSettings &o) { dialog->ApplySettings(o); };
        w()->Settings = settings.get();
        settings->LoadSettings();
        return settings;
    };
    std::unique_ptr<MainSettings> settings = start();
    // 255 - 100 = 155.
    QCOMPARE(osd->AlphaBlendValue(), 155);
    QCOMPARE(dialog->TrackTransp->value(), 100);
    QCOMPARE(dialog->PosID, quint8(14));
    QVERIFY(dialog->BtnPos[13]->isChecked() && dialog->BtnPos[13]->GlyphVisible());
    QVERIFY(!dialog->BtnPos[5]->GlyphVisible());
    QVERIFY(dialog->CheckTransp->isChecked());
    QVERIFY(!dialog->ButtonBgrnd->isEnabled());
    QCOMPARE(osd->LblOSD->font().family(), QStringLiteral("DejaVu Sans"));
    QVERIFY(osd->LblOSD->font().italic());
    QVERIFY(osd->LblOSD->font().bold()); // styles are only ever added to the designed bold font
    QCOMPARE(osd->LblOSD->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(osd->Color(), QColor(0, 128, 128));
    QVERIFY(ColorKeyShaper::of(osd.get())->isEnabled());

    // The user picks place 1, a slider of 200 and a coloured background, then the program closes.
    RunDialog([&] {
        QTest::mouseClick(dialog->BtnPos[0], Qt::LeftButton);
        dialog->TrackTransp->setValue(200);
        QTest::mouseClick(dialog->CheckTransp, Qt::LeftButton);
    }, dialog->ButtonOK);
    // The pattern finds Position=1 inside the [OSD] section: [^[]* cannot run past the next
    // section header, and \r? accepts either line ending.
    QVERIFY(settings->SaveSettings());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromLatin1(file.readAll());
    file.close();
    QVERIFY2(written.contains(QRegularExpression(QStringLiteral("\\[OSD\\][^[]*\\nPosition=1\\r?\\n"))),
             qPrintable(written));

    // Another start, with a fresh dialog and window, brings the same values back.
    w()->Settings = nullptr;
    settings.reset();
    w()->SetOsd(nullptr, nullptr);
    dialog.reset();
    osd = std::make_unique<TFormOSDWnd>(Platform::instance());
    dialog = std::make_unique<TFormOSD>(*osd, rig->dialogs, w());
    w()->SetOsd(dialog.get(), osd.get());
    settings = start();
    QCOMPARE(dialog->PosID, quint8(1));
    QCOMPARE(dialog->TrackTransp->value(), 200);
    // 255 - 200 = 55.
    QCOMPARE(osd->AlphaBlendValue(), 55);
    QVERIFY(!dialog->CheckTransp->isChecked());
    QVERIFY(!ColorKeyShaper::of(osd.get())->isEnabled());
    QCOMPARE(osd->LblOSD->font().family(), QStringLiteral("DejaVu Sans"));
    // Cleared so the main window does not point at the settings object that is destroyed when the
    // slot returns.
    w()->Settings = nullptr;
}

// Generates main(), which runs every private slot. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestOsd)
#include "tst_osd.moc"
