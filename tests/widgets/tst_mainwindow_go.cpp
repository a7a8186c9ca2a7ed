// Go from the main window and the way back, offscreen, with the real show windows and a clock
// moved by hand: what Go reads from the controls, where the subtitle window goes, where the
// clock starts, and what ending a show leaves in the main window.
#include "tst_mainwindow_rig.h"

#include "RScrollBar.h"
#include "SubtitleWindow.h"
#include "RemoteControlWindow.h"
#include "RemoteControlFrame.h"
#include "SubtitleLabel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

class TestMainWindowGo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietPlatformWarnings(); }
    void init()
    {
        rig = std::make_unique<MainRig>();
        QVERIFY(rig->Show());
        QVERIFY(rig->Open(SampleFile()));
    }
    void cleanup() { rig.reset(); }

    void goStartsTheShow_data();
    void goStartsTheShow();
    void endOfShowReturnsToTheStartReached();
    void closeRequestDuringShowEndsTheShow();
    void goWithoutANumberKeepsTheWindowUsable();

private:
    TFormQCMain *w() const { return rig->window.get(); }
    ShowSession *show() const { return rig->session.get(); }
    std::unique_ptr<MainRig> rig;
};

void TestMainWindowGo::goStartsTheShow_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<bool>("blend");
    QTest::addColumn<double>("streamMs"); // stream time right after Go
    QTest::addColumn<int>("navigation");  // the remote's bar, as a subtitle number
    QTest::addColumn<QString>("firstTick");
    QTest::newRow("from 2, bottom, transparent") << "2" << true << true << 4500.0 + 432 << 2
                                                 << "Subtitles float over any video player,/and only the lettering is seen.";
    QTest::newRow("from 0, top, coloured") << "0" << false << false << 432.0 << 1 << "";
    QTest::newRow("from the last, bottom, coloured") << "10" << true << false << 39000.0 + 432 << 10
                                                     << "<i>The end.</i>";
}

void TestMainWindowGo::goStartsTheShow()
{
    QFETCH(QString, start);
    QFETCH(bool, bottom);
    QFETCH(bool, blend);
    QFETCH(double, streamMs);
    QFETCH(int, navigation);
    QFETCH(QString, firstTick);
    w()->EditStart1->setText(start);
    w()->RadioPos1->SetItemIndex(bottom ? 1 : 0);
    w()->CheckBlend1->setChecked(blend);
    w()->CheckShadow1->setChecked(false);
    w()->SetPanelColor(0x203040);
    w()->LabelExmp1->SetTextOutlineColorValue(0x0000FF);
    w()->LabelExmp1->SetTextShadowColorValue(0x00FF00);
    SubtitleFont font;
    font.Name = QStringLiteral("DejaVu Serif");
    font.Size = 26;
    font.Color = 0x00FFFF;
    font.Italic = true;
    w()->SetExampleFont(font);

    QTest::mouseClick(w()->ButtonGo, Qt::LeftButton);

    QVERIFY(!w()->isVisible());
    QVERIFY(!TFormQCMain::OwnEnabled(w()));
    QVERIFY(show()->Form1()->isVisible());
    QVERIFY(show()->FormRC1()->isVisible());
    // Across the whole monitor of the main window, at its top or bottom edge.
    const QRect monitor = w()->screen()->geometry();
    const QRect placed = show()->SubtitleWindowRect();
    QCOMPARE(placed.left(), monitor.left());
    QCOMPARE(placed.width(), monitor.width());
    QCOMPARE(placed.height(), 222);
    QCOMPARE(bottom ? placed.bottom() : placed.top(), bottom ? monitor.bottom() : monitor.top());
    RSubtitleLabel2 *label = show()->LabelSubt();
    QCOMPARE(label->TextVAlignment(), bottom ? tlBottom : tlTop);
    // The look of the preview.
    QCOMPARE(label->font().family(), QStringLiteral("DejaVu Serif"));
    QVERIFY(label->font().italic());
    QCOMPARE(label->FontColorValue(), TColor(0x00FFFF));
    QCOMPARE(label->TextOutlineColorValue(), TColor(0x0000FF));
    QCOMPARE(label->TextShadowColorValue(), TColor(0x00FF00));
    QVERIFY(label->TextOutline());
    QVERIFY(!label->TextShadow());
    QCOMPARE(show()->Form1()->Color(), blend ? label->TranspColor() : QColor(0x40, 0x30, 0x20));
    // The clock: stream time is the start subtitle's show time plus the lead, and it ticks.
    QCOMPARE(qRound(show()->Clock().StreamTime() * MsPerDay), qRound(streamMs));
    QVERIFY(show()->Timer1().isActive());
    QCOMPARE(show()->FormRC1()->FrameRC->ScrollPos->MirrorPos(), navigation);
    show()->Clock().Timer1Timer();
    QCOMPARE(label->TextCaption().join(u'/'), firstTick);
}

void TestMainWindowGo::endOfShowReturnsToTheStartReached()
{
    w()->EditStart1->setText(QStringLiteral("1"));
    w()->CheckTask->setChecked(true);
    w()->ButtonGoClick();
    QVERIFY(show()->SubtitleWindowVisible());
    // Subtitles 1 and 2 come and go, 3 is on screen.
    for (double ms : {100.0, 3000.0, 0.0, 6500.0, 0.0}) {
        rig->clock.AdvanceMs(ms);
        show()->Clock().Timer1Timer();
    }
    QCOMPARE(show()->LabelSubt()->TextCaption(), w()->Doc.Subt1[2].TextSub);

    show()->Form1()->close();

    QVERIFY(w()->isVisible());
    QVERIFY(w()->isEnabled());
    QVERIFY(!show()->Form1()->isVisible());
    QVERIFY(!show()->FormRC1()->isVisible());
    QVERIFY(!show()->Timer1().isActive());
    // The tick wrote the number of the last subtitle it finished: a new Go resumes near here.
    QCOMPARE(w()->EditStart1->text(), QStringLiteral("2"));
    QCOMPARE(w()->ScrollStart1->value(), 2);
    // Choices stay as they were.
    QVERIFY(w()->CheckTask->isChecked());
    QCOMPARE(w()->Doc.Cnt1, quint16(10));
}

void TestMainWindowGo::closeRequestDuringShowEndsTheShow()
{
    w()->ButtonGoClick();
    QVERIFY(!w()->isVisible());
    QVERIFY(!w()->close());
    QVERIFY(w()->isVisible());
    QVERIFY(w()->isEnabled());
    QVERIFY(!show()->SubtitleWindowVisible());
    QVERIFY(!show()->Timer1().isActive());
    // Without a show, closing closes.
    QVERIFY(w()->close());
}

void TestMainWindowGo::goWithoutANumberKeepsTheWindowUsable()
{
    {
        const QSignalBlocker blocker(w()->EditStart1);
        w()->EditStart1->setText(QStringLiteral("x"));
    }
    w()->ButtonGoClick();
    QVERIFY(w()->isVisible());
    QVERIFY(w()->isEnabled());
    QVERIFY(!show()->SubtitleWindowVisible());
    QVERIFY(!show()->Timer1().isActive());
}

QTEST_MAIN(TestMainWindowGo)
#include "tst_mainwindow_go.moc"
