// The remote control's information box and navigation: the texts and where they are drawn, the
// box standing still while paused, and the seeks of the bar and of Ctrl+Up / Ctrl+Down.
#include "tst_showwindows_doubles.h"

#include "ColorValue.h"
#include "InfoBox.h"
#include "RScrollBar.h"
#include "SpeedButton.h"
#include "RemoteControlWindow.h"
#include "RemoteControlFrame.h"

#include <QPainter>
#include <QTest>

class TestRemoteInfo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }
    void numberText_data();
    void numberText();
    void speedLineMovesRightBelowHundred();
    void numberAndTimeInOrangeRed();
    void pausedBoxStandsStill();
    void seeks_data();
    void seeks();
};

namespace {

QFont InfoFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(9);
    font.setBold(true);
    return font;
}

// Paints the 81 by 35 pixel box with blue as the ink colour and white as the second colour, so the
// colour tests below can tell ink from the rest.
QImage Render(const InfoBoxValues &values)
{
    QImage image(81, 35, QImage::Format_RGB32);
    QPainter p(&image);
    PaintInfoBox(p, image.rect(), InfoFont(), Qt::blue, Qt::white, values);
    return image;
}

// streamTime is a fraction of a day: 3723 s is 1 h 2 min 3 s, divided by the 86400 s of a day.
InfoBoxValues Values(float spd, const QString &speedText, quint16 cur)
{
    InfoBoxValues v;
    v.spd = spd;
    v.speedText = speedText;
    v.cur = cur;
    v.streamTime = 3723.0 / 86400.0; // 1:02:03
    return v;
}

// Both tests read a pixel by its channels: blue ink has strong blue and weak red and green, and
// orange needs strong red with little blue. White fails both because all its channels are high.
bool IsBlueInk(QRgb c) { return qBlue(c) > 120 && qRed(c) < 120 && qGreen(c) < 120; }
bool IsOrangeInk(QRgb c) { return qRed(c) > 150 && qBlue(c) < 100 && qGreen(c) < 150; }

// Leftmost column holding a pixel that passes the test within the rows; -1 when none.
int LeftmostInk(const QImage &img, int top, int bottom, bool (*ink)(QRgb))
{
    // Scans column by column from the left, over rows from top up to but not including bottom, and
    // returns at the first hit, so the result is the leftmost inked column in that band.
    for (int x = 0; x < img.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (ink(img.pixel(x, y)))
                return x;
    return -1;
}

} // namespace

// cur is the zero-based subtitle index and the text shows it one-based, padded with leading spaces
// to five characters. From #1000 there is no padding, and 65535 gives the six-character "#65536"
// with nothing cut off.
void TestRemoteInfo::numberText_data()
{
    QTest::addColumn<int>("cur");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << "   #1";
    QTest::newRow("seventh") << 6 << "   #7";
    QTest::newRow("ninth") << 8 << "   #9";
    QTest::newRow("tenth") << 9 << "  #10";
    QTest::newRow("99th") << 98 << "  #99";
    QTest::newRow("100th") << 99 << " #100";
    QTest::newRow("999th") << 998 << " #999";
    QTest::newRow("1000th") << 999 << "#1000";
    QTest::newRow("1234th") << 1233 << "#1234";
    QTest::newRow("after the last of 65535") << 65535 << "#65536";
}

void TestRemoteInfo::numberText()
{
    QFETCH(int, cur);
    QFETCH(QString, text);
    QCOMPARE(InfoNumberText(quint16(cur)), text);
}

void TestRemoteInfo::speedLineMovesRightBelowHundred()
{
    // The speed line starts at x = 2 from 100 % up and at x = 5 below it, three pixels further
    // right.
    QCOMPARE(InfoSpeedLeft(100.0f), 2);
    QCOMPARE(InfoSpeedLeft(99.9f), 5);
    // The line is "Speed: " plus the given text plus "%".
    QCOMPARE(InfoSpeedLine(QStringLiteral("99.9")), QStringLiteral("Speed: 99.9%"));
    // Rows 0 to 13 hold the speed line, and the first blue column is where its text starts.
    const int atHundred = LeftmostInk(Render(Values(100.0f, "100.0", 0)), 0, 14, IsBlueInk);
    const int below = LeftmostInk(Render(Values(99.9f, "99.9", 0)), 0, 14, IsBlueInk);
    const int above = LeftmostInk(Render(Values(110.0f, "110.0", 0)), 0, 14, IsBlueInk);
    QVERIFY(atHundred >= 2);
    // The rendered shift must match the three pixels InfoSpeedLeft gives.
    QCOMPARE(below - atHundred, 3);
    // Above 100 % the line starts where it does at 100 %.
    QCOMPARE(above, atHundred);
}

void TestRemoteInfo::numberAndTimeInOrangeRed()
{
    // This colour passes IsOrangeInk and fails IsBlueInk, which is what the band checks below rely
    // on.
    QCOMPARE(ColorToQColor(InfoNumberColor), QColor(206, 67, 0));
    // cur 6 renders "   #7" and cur 1233 renders "#1234", with the same speed line in both.
    const QImage seventh = Render(Values(100.0f, "100.0", 6));
    const QImage big = Render(Values(100.0f, "100.0", 1233));
    // Nothing orange in the speed line, nothing blue below it.
    QCOMPARE(LeftmostInk(seventh, 0, 13, IsOrangeInk), -1);
    QCOMPARE(LeftmostInk(seventh, 14, 35, IsBlueInk), -1);
    // The number: three leading spaces push "#7" right of where "#1234" starts at x = 23.
    const int bigLeft = LeftmostInk(big, 14, 24, IsOrangeInk);
    const int seventhLeft = LeftmostInk(seventh, 14, 24, IsOrangeInk);
    QVERIFY(bigLeft >= 23 && bigLeft <= 25);
    // The three spaces are measured in the same font the box is painted with, so the shift must
    // equal their width give or take one pixel.
    const int spaces = QFontMetrics(InfoFont()).horizontalAdvance(QStringLiteral("   "));
    QVERIFY(spaces > 0);
    // On failure the message prints the measured shift.
    QVERIFY2(qAbs(seventhLeft - bigLeft - spaces) <= 1, qPrintable(QString::number(seventhLeft - bigLeft)));
    // The stream time below it, from x = 20.
    const int timeLeft = LeftmostInk(seventh, 25, 35, IsOrangeInk);
    QVERIFY(timeLeft >= 20 && timeLeft <= 22);
}

void TestRemoteInfo::pausedBoxStandsStill()
{
    ShowRig rig(Platform::instance());
    // Starts the show at subtitle 1.
    rig.Go(1);
    TPaintBox *box = rig.session->FormRC1()->FrameRC->PaintInfo;
    // The first click pauses and grab renders the box as it stands now.
    rig.session->FormRC1()->FrameRC->SpeedButtonPause->click();
    const QImage paused = box->grab().toImage();
    // Five seconds on the rig's clock must leave the paused box pixel for pixel the same.
    rig.clock.AdvanceMs(5000);
    QCOMPARE(box->grab().toImage(), paused);
    rig.session->FormRC1()->FrameRC->SpeedButtonPause->click(); // play
    rig.clock.AdvanceMs(5000);
    // Once playing again, five more seconds must change the picture.
    QVERIFY(box->grab().toImage() != paused);
}

void TestRemoteInfo::seeks_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("target"); // subtitle number; 0: nothing happens
    // Because the bar is mirrored, a single step down in position is one subtitle up.
    // SliderToMinimum reaches the last of the three subtitles, and SliderMove at the same position
    // must cause no seek. Ctrl+Up on the last and Ctrl+Down on the first keep their subtitle but
    // still expect the full seek checks.
    QTest::newRow("bar one step up") << 1 << "barup" << 2;
    QTest::newRow("bar one step down") << 2 << "bardown" << 1;
    QTest::newRow("bar to the top") << 1 << "bartop" << 3;
    QTest::newRow("bar moved onto itself") << 2 << "barsame" << 0;
    QTest::newRow("Ctrl+Up") << 1 << "ctrlup" << 2;
    QTest::newRow("Ctrl+Up on the last") << 3 << "ctrlup" << 3;
    QTest::newRow("Ctrl+Down") << 3 << "ctrldown" << 2;
    QTest::newRow("Ctrl+Down on the first") << 1 << "ctrldown" << 1;
}

void TestRemoteInfo::seeks()
{
    QFETCH(int, start);
    QFETCH(QString, how);
    QFETCH(int, target);
    ShowRig rig(Platform::instance());
    rig.Go(start);
    // Lets the show run 200 ms before the seek.
    rig.TickAfter(0);
    rig.clock.AdvanceMs(200);
    // Counting the reports first lets the no-op row prove nothing new was sent.
    const int reportsBefore = rig.host.reports.size();
    TRScrollBar *bar = rig.session->FormRC1()->FrameRC->ScrollPos;
    TForm1 *form = rig.session->Form1();
    // The bar is mirrored: subtitle 1 at the bottom (the largest position).
    if (how == "barup")
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (how == "bardown")
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (how == "bartop")
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
    else if (how == "barsame")
        bar->triggerAction(QAbstractSlider::SliderMove);
    else
        form->WMHotKey(how == "ctrlup" ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);

    // For the no-op row, no report is added and the zero-based cur still points at the start
    // subtitle.
    if (target == 0) {
        QCOMPARE(rig.host.reports.size(), reportsBefore);
        QCOMPARE(rig.session->Clock().cur, quint16(start - 1));
        return;
    }
    // The bar shows the one-based target, while cur and the host's startNumber are zero-based.
    QCOMPARE(bar->MirrorPos(), target);
    QCOMPARE(rig.session->Clock().cur, quint16(target - 1));
    QCOMPARE(rig.host.startNumber, target - 1);
    QCOMPARE(rig.session->LabelSubt()->TextCaption(), rig.doc.Subt1[target - 1].TextSub);
    // The clock stands 432 ms into the target subtitle.
    QCOMPARE(qRound(rig.session->Clock().StreamTime() * MsPerDay), qRound(rig.doc.Subt1[target - 1].Show * MsPerDay) + 432);
    // The last report ends, after a CRLF, with the one-based target number.
    QVERIFY(rig.host.LastReport().endsWith(QStringLiteral("\r\nCurrent: #") + QString::number(target)));
}

QTEST_MAIN(TestRemoteInfo)
#include "tst_remote_info.moc"
