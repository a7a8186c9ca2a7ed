// Subtitles that no file can turn into a frozen show: hostile markup and endless text are read in
// time linear in their length, and what one subtitle shows is bounded.
#include "tst_showwindows_doubles.h"

#include "SubtitleMarkup.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

class TestShowBounds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }
    void hostileSubtitleKeepsTheShowAnswering_data();
    void hostileSubtitleKeepsTheShowAnswering();
};

void TestShowBounds::hostileSubtitleKeepsTheShowAnswering_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("shownAtMost"); // characters the label may take in
    const QByteArray srtHead = "1\r\n00:00:01,000 --> 00:00:04,000\r\n";
    // 1 MB of opening tags: every removal used to move the rest of the text (minutes at full CPU).
    QTest::newRow("a million bytes of <b>") << "tags.srt" << srtHead + QByteArray("<b>").repeated(333333) + "x\r\n"
                                            << int(MaxShownCharacters);
    // Tags that open where the previous one closed, and tags joined by removals.
    QTest::newRow("nested joins") << "joins.srt" << srtHead + QByteArray("<<b>b>").repeated(100000) + "\r\n"
                                  << int(MaxShownCharacters);
    QTest::newRow("font tags") << "fonts.srt"
                               << srtHead + QByteArray("<font color=#ff0000>a</font>").repeated(40000) + "\r\n"
                               << int(MaxShownCharacters);
    // One line of 4 MB of words: the layout used to copy the whole text once per wrapped line.
    QTest::newRow("four megabytes of words") << "words.srt" << srtHead + QByteArray("word ").repeated(800000) + "\r\n"
                                             << int(MaxShownCharacters);
    // Brace codes that share one closing brace each marked the rest of the text.
    QTest::newRow("overlapping brace codes")
        << "braces.sub" << "{25}{100}" + QByteArray("{f:{y:b").repeated(150000) + "}x\r\n" << int(MaxShownCharacters);
    QTest::newRow("thousands of lines") << "bars.sub" << "{25}{100}" + QByteArray("a|").repeated(500000) + "\r\n"
                                        << int(MaxShownLines) * 2;
}

void TestShowBounds::hostileSubtitleKeepsTheShowAnswering()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, text);
    QFETCH(int, shownAtMost);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    ShowRig rig(Platform::instance(), path);
    QCOMPARE(rig.doc.Cnt1, quint16(1));
    rig.Go(1);
    RSubtitleLabel2 *label = rig.session->LabelSubt();
    // The tick that shows the subtitle reads its markup, lays it out and paints it at once.
    QElapsedTimer answered;
    answered.start();
    rig.TickAfter(100);
    label->repaint();
    const qint64 ms = answered.elapsed();
    QVERIFY(!label->TextCaption().isEmpty());
    // Generous: a loaded two-core machine takes a small part of it; before, this took minutes.
    QVERIFY2(ms < 2000, qPrintable(QStringLiteral("the tick took %1 ms").arg(ms)));
    const LayerPlacement &shown = label->CurrentPlacement();
    QVERIFY2(shown.lines.size() <= MaxShownLines + 1, qPrintable(QString::number(shown.lines.size()))); // the layout ends with an empty paragraph
    QVERIFY(shown.lines.join(QString()).size() <= shownAtMost);

    // The show goes on: the subtitle goes at its time and the next ticks cost nothing new.
    answered.restart();
    rig.TickAfter(3000);
    QVERIFY(label->TextCaption().isEmpty());
    QVERIFY2(answered.elapsed() < 2000, qPrintable(QString::number(answered.elapsed())));
}

QTEST_MAIN(TestShowBounds)
#include "tst_show_bounds.moc"
