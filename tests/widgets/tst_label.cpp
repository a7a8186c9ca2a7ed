// The subtitle label's surface: defaults, writers that compare first, caption text round trips,
// the next caption, font size following the width, and the subtitle stream.

#include "tst_label_scene.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>

namespace {

// One setter under test: its name labels the data row, and rebuilds says whether a change should
// count one more build.
struct Writer {
    const char* name;
    std::function<void(RSubtitleLabel2&)> set;
    bool rebuilds; // parses the caption again (else only the look changes)
};

// Built once; a data row's index picks the writer from this list.
const std::vector<Writer>& writers() {
    static const std::vector<Writer> w = {
        {"TextCaption", [](RSubtitleLabel2& l) { l.SetTextCaption({"Other", "text"}); }, true},
        {"TextCaption2", [](RSubtitleLabel2& l) { l.SetTextCaption2("Other\ntext"); }, true},
        {"TextAlignment", [](RSubtitleLabel2& l) { l.SetTextAlignment(taRightJustify); }, true},
        {"TextVAlignment", [](RSubtitleLabel2& l) { l.SetTextVAlignment(tlBottom); }, true},
        {"TextWordWrap", [](RSubtitleLabel2& l) { l.SetTextWordWrap(false); }, true},
        {"TextShadow", [](RSubtitleLabel2& l) { l.SetTextShadow(true); }, false},
        {"TextOutline", [](RSubtitleLabel2& l) { l.SetTextOutline(false); }, false},
        {"TextOutlineColor", [](RSubtitleLabel2& l) { l.SetTextOutlineColor(Qt::blue); }, false},
        {"TextShadowColor", [](RSubtitleLabel2& l) { l.SetTextShadowColorValue(0x123456); }, false},
    };
    return w;
}

QStringList shownLines(LabelScene& scene) {
    // Renders the scene first, so the placement read next belongs to what was drawn.
    scene.shot();
    QStringList lines = scene.label->CurrentPlacement().lines;
    lines.removeAll(QString()); // the empty paragraph after the last line
    return lines;
}

} // namespace

class TestLabel : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void writersCompareFirst_data();
    void writersCompareFirst();
    void captionText_data();
    void captionText();
    void captionTextReadsBack();
    void hiddenTextNeedsTextCaption();
    void transpColorFollowsLook();
    void nextCaptionUsedUntilResize();
    void changesWithoutParentShowAtFirstPaint_data();
    void changesWithoutParentShowAtFirstPaint();
    void nextCaptionWithoutParentDoesNotHideAnEqualCaption();
    void fontChangeRebuilds();
    void autoFontsizeFollowsWidth();
    void streamEditing();
    void showSubtitleClampsIndex_data();
    void showSubtitleClampsIndex();
};

void TestLabel::defaults() {
    QWidget parent;
    RSubtitleLabel2 l(&parent);
    QCOMPARE(l.FType, quint8(1));
    QCOMPARE(l.TextAlignment(), taCenter);
    QCOMPARE(l.TextVAlignment(), tlCenter);
    QVERIFY(l.TextWordWrap());
    QVERIFY(l.TextCaption().isEmpty() && l.TextCaption2().isEmpty() && l.TextNextCaption().isEmpty());
    QVERIFY(!l.TextShadow());
    QVERIFY(l.TextOutline());
    QCOMPARE(l.TextOutlineColorValue(), TColor(0));
    QCOMPARE(l.TextShadowColorValue(), TColor(8421504));
    QCOMPARE(l.FontColorValue(), TColor(0xFFFFFF));
    QVERIFY(!l.AutoFontsize());
    // The transparency key depends on the current look; transpColorFollowsLook traces how it
    // moves.
    QCOMPARE(l.TranspColorValue(), TColor(1));
    QVERIFY(!l.Transparent());
}

void TestLabel::writersCompareFirst_data() {
    QTest::addColumn<int>("index");
    // One data row per writer, named by that writer.
    for (int i = 0; i < int(writers().size()); ++i)
        QTest::newRow(writers()[size_t(i)].name) << i;
}

void TestLabel::writersCompareFirst() {
    QFETCH(int, index);
    const Writer& w = writers()[size_t(index)];
    LabelScene scene;
    RSubtitleLabel2& l = *scene.label;
    l.SetTextCaption({"Some", "text"});
    // The spy is attached after the first caption is set, so only the writer's own repaint is
    // counted.
    QSignalSpy repaints(&l, &RSubtitleLabel2::OnRePaint);
    const auto before = l.Work();

    w.set(l); // a change: repainted at once, rebuilt when the text layout depends on it
    QCOMPARE(repaints.count(), 1);
    QCOMPARE(l.Work().builds, before.builds + (w.rebuilds ? 1 : 0));
    const auto changed = l.Work();
    // Compositions is noted too, so the second, unchanged set is shown to compose nothing either.
    const int compositions = l.Compositions();

    w.set(l); // the same value again: nothing at all
    QCOMPARE(repaints.count(), 1);
    QCOMPARE(l.Work().builds, changed.builds);
    QCOMPARE(l.Work().paints, changed.paints);
    QCOMPARE(l.Compositions(), compositions);
}

void TestLabel::captionText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("LF") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
    // CR LF and a lone CR or LF each end a line, but LF followed by CR counts as two breaks and
    // leaves an empty line between. A final break adds no empty last line, except when it is the
    // only character: "\n" gives one empty line.
    QTest::newRow("LF CR") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("CR") << "a\rb" << QStringList{"a", "b"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("one break") << "\n" << QStringList{""};
}

void TestLabel::captionText() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(CaptionLines(text), lines);
}

void TestLabel::captionTextReadsBack() {
    LabelScene scene;
    scene.label->SetTextCaption({"A", "B"});
    // TextCaption2 joins the lines and ends each one with "\n". Setting it back parses CR LF into
    // two lines.
    QCOMPARE(scene.label->TextCaption2(), QStringLiteral("A\nB\n"));
    scene.label->SetTextCaption2("C\r\nD");
    QCOMPARE(scene.label->TextCaption(), QStringList({"C", "D"}));
    QCOMPARE(shownLines(scene), QStringList({"C", "D"}));
}

void TestLabel::hiddenTextNeedsTextCaption() {
    LabelScene scene;
    RSubtitleLabel2& l = *scene.label;
    l.SetTextCaption2("Hello");
    // HideSubtitle clears the caption lines, but the string read by TextCaption2 is kept. So
    // setting an equal string is treated as no change, and only SetTextCaption shows the text
    // again.
    QVERIFY(l.HideSubtitle());
    QVERIFY(l.TextCaption().isEmpty());
    QCOMPARE(l.TextCaption2(), QStringLiteral("Hello")); // the string stays
    QCOMPARE(countOf(scene.shot(), exactly(Qt::white)), 0);
    l.SetTextCaption2("Hello"); // equal to the stored string: nothing happens
    QCOMPARE(countOf(scene.shot(), exactly(Qt::white)), 0);
    l.SetTextCaption({"Hello"});
    QVERIFY(countOf(scene.shot(), exactly(Qt::white)) > 0);
}

// The key is one less than the colour it has to differ from, and 1 when that colour is 0. With
// shadow on, the shadow colour decides: 0x808080 gives 0x80807F. With neither shadow nor outline,
// the default white font colour gives 0xFFFFFE.
void TestLabel::transpColorFollowsLook() {
    LabelScene scene;
    RSubtitleLabel2& l = *scene.label;
    QCOMPARE(l.TranspColorValue(), TColor(1));
    l.SetTextShadow(true);
    QCOMPARE(l.TranspColorValue(), TColor(0x80807F));
    l.SetTextShadowColorValue(0);
    QCOMPARE(l.TranspColorValue(), TColor(1));
    l.SetTextShadow(false);
    l.SetTextOutline(false);
    QCOMPARE(l.TranspColorValue(), TColor(0xFFFFFE));
    l.SetFontColorValue(0x00FF00); // a font colour change leaves the key as it is
    QCOMPARE(l.TranspColorValue(), TColor(0xFFFFFE));
    l.SetTextOutlineColorValue(clBtnFace); // system colours are resolved first
    l.SetTextOutline(true);
    QCOMPARE(l.TranspColorValue(), TColor(ColorToRGB(clBtnFace, l.palette()) - 1));
}

void TestLabel::nextCaptionUsedUntilResize() {
    LabelScene reference;
    reference.label->SetTextCaption({"Next one"});
    const QImage expected = reference.shot();

    LabelScene scene;
    RSubtitleLabel2& l = *scene.label;
    l.SetTextCaption({"First"});
    QSignalSpy repaints(&l, &RSubtitleLabel2::OnRePaint);
    l.SetTextNextCaption({"Next one"});
    // Every SetTextNextCaption builds the next set once and does not repaint. Unlike the other
    // writers, it builds again even when the value is equal.
    QCOMPARE(l.Work().nextBuilds, 1);
    QCOMPARE(repaints.count(), 0); // prepared, not shown
    l.SetTextNextCaption({"Next one"}); // always rebuilt
    QCOMPARE(l.Work().nextBuilds, 2);

    const int builds = l.Work().builds;
    // A caption equal to the prepared next caption takes the prepared layout without a new build,
    // and must look exactly like one laid out directly.
    l.SetTextCaption({"Next one"}); // taken from the next set: no parse
    QCOMPARE(l.Work().builds, builds);
    QCOMPARE(scene.shot(), expected);

    // A resize retires the next set: the caption is laid out again, and later captions with the
    // next caption's text are built rather than left showing a stale picture.
    l.resize(l.width(), l.height() + 1);
    l.resize(l.width(), l.height() - 1);
    l.SetTextCaption({"Other"});
    l.SetTextCaption({"Next one"});
    QCOMPARE(scene.shot(), expected);
}

namespace {
// Look changes that show in the picture, applied after the caption is laid out.
enum LookChange { OutlineColor, ShadowOn, OutlineOff, Disabled, FontColor };

void applyLook(RSubtitleLabel2& l, int change) {
    switch (change) {
    case OutlineColor: l.SetTextOutlineColor(QColor(200, 0, 0)); break;
    // The shadow colour is set before the shadow is turned on; both run in the same case through
    // the comma operator.
    case ShadowOn: l.SetTextShadowColor(QColor(0, 0, 200)), l.SetTextShadow(true); break;
    case OutlineOff: l.SetTextOutline(false); break;
    case Disabled: l.setEnabled(false); break;
    case FontColor: l.SetFontColor(QColor(0, 200, 0)); break;
    }
}
} // namespace

void TestLabel::changesWithoutParentShowAtFirstPaint_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("outline colour") << int(OutlineColor);
    QTest::newRow("shadow") << int(ShadowOn);
    QTest::newRow("outline off") << int(OutlineOff);
    QTest::newRow("disabled") << int(Disabled);
    QTest::newRow("font colour") << int(FontColor);
}

void TestLabel::changesWithoutParentShowAtFirstPaint() {
    QFETCH(int, change);
    LabelScene reference;
    reference.label->SetTextCaption({"Text"});
    applyLook(*reference.label, change);
    const QImage expected = reference.shot();

    // The caption was laid out under a parent; the look changes while the label has none.
    LabelScene scene;
    RSubtitleLabel2& l = *scene.label;
    l.SetTextCaption({"Text"});
    const QImage before = scene.shot();
    // Makes sure the change is visible at all; otherwise the final comparison would pass without
    // testing anything.
    QVERIFY(before != expected);
    const QRect place = l.geometry();
    // The label is taken away from its parent, changed, then given back with the same geometry.
    // The first paint after that must match a label that was changed while it had a parent.
    l.setParent(nullptr);
    applyLook(l, change);
    l.setParent(&scene.window);
    l.setGeometry(place);
    l.show();
    QCOMPARE(scene.shot(), expected);
}

void TestLabel::nextCaptionWithoutParentDoesNotHideAnEqualCaption() {
    LabelScene reference;
    reference.label->SetTextCaption({"Text"});
    const QImage expected = reference.shot();

    LabelScene scene;
    RSubtitleLabel2& l = *scene.label;
    const QRect place = l.geometry();
    l.setParent(nullptr);
    l.SetTextNextCaption({"Text"}); // nothing can be laid out without a parent
    l.setParent(&scene.window);
    l.setGeometry(place);
    l.show();
    // The caption equals the next caption that was prepared without a parent, yet it must still be
    // drawn in full.
    l.SetTextCaption({"Text"});
    QCOMPARE(scene.shot(), expected);
}

void TestLabel::fontChangeRebuilds() {
    LabelScene scene(20);
    RSubtitleLabel2& l = *scene.label;
    l.SetTextCaption({"Text"});
    const int builds = l.Work().builds;
    QFont f = l.font();
    f.setPointSize(40);
    l.setFont(f);
    // A font change and a font colour change each count one build, unlike the outline and shadow
    // writers, which only repaint.
    QCOMPARE(l.Work().builds, builds + 1);
    l.SetFontColor(Qt::yellow);
    QCOMPARE(l.Work().builds, builds + 2);
    QVERIFY(countOf(scene.shot(), exactly(Qt::yellow)) > 0);
}

void TestLabel::autoFontsizeFollowsWidth() {
    LabelScene scene(12, QSize(700, 200));
    RSubtitleLabel2& l = *scene.label;
    l.resize(400, 200);
    QFont f = l.font();
    f.setPointSize(20); // ratio 20 / 400 = 0.05
    l.setFont(f);
    // Turning auto size on fixes the ratio of the current point size to the current width, here 20
    // / 400 = 0.05. A width of 600 then gives 30 points.
    l.SetAutoFontsize(true);
    l.resize(600, 200);
    QCOMPARE(l.font().pointSize(), 30);
    l.resize(650, 200); // 32.5 rounds to the even 32
    QCOMPARE(l.font().pointSize(), 32);
    // Once auto size is off, a resize leaves the last computed size of 32 points in place.
    l.SetAutoFontsize(false);
    l.resize(400, 200);
    QCOMPARE(l.font().pointSize(), 32);
}

void TestLabel::streamEditing() {
    QWidget parent;
    RSubtitleLabel2 l(&parent);
    // Lists the first character of each stream entry, with '-' for an entry that has no
    // characters.
    auto firsts = [&] {
        QString s;
        for (const TSubStrS& e : l.SubStream().Str)
            s += e.Str.empty() ? QChar(u'-') : e.Str.front().Ch;
        return s;
    };
    QVERIFY(!l.AddSubtitle({}));
    // Tags in an entry are parsed when it is added: here the first character is stored as italic.
    QVERIFY(l.AddSubtitle({"<i>a</i>"}));
    QVERIFY(l.AddSubtitle({"b"}));
    QVERIFY(l.InsertSubtitle({"c"}, 2)); // at the count: appended
    QCOMPARE(firsts(), QStringLiteral("abc"));
    QCOMPARE(l.SubStream().Str[0].Str[0].Fn.Style, quint8(StyleItalic));
    QVERIFY(l.InsertSubtitle({"d"}, 0));
    QCOMPARE(firsts(), QStringLiteral("dabc"));
    QVERIFY(l.InsertSubtitle({"e"}, -3)); // a negative index inserts at the front
    // An index past the count appends, just as a negative index puts the entry at the front.
    QVERIFY(l.InsertSubtitle({"f"}, 99));
    QCOMPARE(firsts(), QStringLiteral("edabcf"));
    QVERIFY(!l.InsertSubtitle({}, 0));
    // With six entries only indexes 0 to 5 can be deleted; deleting index 1 removes the "d".
    QVERIFY(!l.DeleteSubtitle(6));
    QVERIFY(!l.DeleteSubtitle(-1));
    QVERIFY(l.DeleteSubtitle(1));
    QCOMPARE(firsts(), QStringLiteral("eabcf"));
    QCOMPARE(l.SubStream().Cnt, 5);
    l.FType = 2; // entries are read in the dialect of the moment
    QVERIFY(l.AddSubtitle({"{y:b}g"}));
    QCOMPARE(l.SubStream().Str[5].Str[0].Fn.Style, quint8(StyleBold));
    QVERIFY(l.ClearSubtitleStream());
    QCOMPARE(l.SubStream().Cnt, 0);
    QVERIFY(!l.ShowSubtitle(0)); // nothing to show
}

void TestLabel::showSubtitleClampsIndex_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    // Indexes below zero show the first entry, and indexes past the end show the last one.
    QTest::newRow("-5") << -5 << "zero";
    QTest::newRow("1") << 1 << "one";
    QTest::newRow("99") << 99 << "two";
}

void TestLabel::showSubtitleClampsIndex() {
    QFETCH(int, index);
    QFETCH(QString, shown);
    LabelScene scene;
    RSubtitleLabel2& l = *scene.label;
    for (const char* s : {"zero", "one", "two"})
        l.AddSubtitle({s});
    QVERIFY(l.ShowSubtitle(index));
    // Showing a stream entry leaves TextCaption empty, and HideSubtitle then removes every white
    // pixel from the picture.
    QVERIFY(l.TextCaption().isEmpty());
    QCOMPARE(shownLines(scene), QStringList{shown});
    QVERIFY(l.HideSubtitle());
    QCOMPARE(countOf(scene.shot(), exactly(Qt::white)), 0);
}

QTEST_MAIN(TestLabel)
#include "tst_label.moc"
