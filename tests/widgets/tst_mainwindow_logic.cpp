// The main window's rules that need no screen (character-set names, the start field's rules,
// dialog values, the file hint's place), and the file hint itself over the file box.
#include "tst_mainwindow_rig.h"

#include "CharsetNames.h"
#include "FileHint.h"
#include "StartField.h"
#include "SubtitleFontDialog.h"

#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

// Each slot checks one helper of the main window on its own; only fileHintOverTheBox needs a shown
// window and builds its own MainRig for it, so no init or cleanup slot is declared.
class TestMainWindowLogic : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietPlatformWarnings(); }

    void charsetNames_data();
    void charsetNames();
    void everyScriptHasItsName();
    void fontLabel();
    void startFieldChars_data();
    void startFieldChars();
    void startNumbers_data();
    void startNumbers();
    void fileFilter_data();
    void fileFilter();
    void customColors_data();
    void customColors();
    void fileHintPosition_data();
    void fileHintPosition();
    void fileHintOverTheBox_data();
    void fileHintOverTheBox();
    void fontDialogRoundTrip();
};

void TestMainWindowLogic::charsetNames_data()
{
    QTest::addColumn<int>("charset");
    QTest::addColumn<QString>("name");
    // Rows pair a charset number with the name CharsetName must give; names need not be unique
    // (129 and 130 are both Korean, 134 and 136 both Chinese), and the last three rows have no
    // name, so the result must keep the text placed in it beforehand.
    const QList<QPair<int, const char *>> rows = {
        {0, "Western"},    {1, "Windows Default"}, {2, "Symbol"},     {77, "Macintosh"},
        {128, "Japanese"}, {129, "Korean"},        {130, "Korean"},   {134, "Chinese"},
        {136, "Chinese"},  {161, "Greek"},         {162, "Turkish"},  {163, "Vietnamese"},
        {177, "Hebrew"},   {178, "Arabic"},        {186, "Baltic"},   {204, "Cyrillic"},
        {222, "Thai"},     {238, "Central European"}, {255, "OEM/DOS"},
        {3, "unchanged"},  {200, "unchanged"},     {-1, "unchanged"},
    };
    // Each row is named by its charset number, for example "238".
    for (const auto &[charset, name] : rows)
        QTest::addRow("%d", charset) << charset << QString::fromLatin1(name);
}

void TestMainWindowLogic::charsetNames()
{
    QFETCH(int, charset);
    QFETCH(QString, name);
    // The out value is preset so that a row expecting "unchanged" proves CharsetName wrote nothing
    // for a number it has no name for.
    QString result = QStringLiteral("unchanged");
    CharsetName(charset, result);
    QCOMPARE(result, name);
}

void TestMainWindowLogic::everyScriptHasItsName()
{
    // seen catches a charset offered twice, and the final count pins the list at 19 distinct sets.
    QSet<int> seen;
    for (const ScriptChoice &choice : ScriptChoices()) {
        QString name;
        CharsetName(choice.charset, name);
        // Each offered label must begin with the name CharsetName gives for its charset, and that
        // name must not be empty; the label is printed when this fails.
        QVERIFY2(choice.label.startsWith(name) && !name.isEmpty(), qPrintable(choice.label));
        QVERIFY(!seen.contains(choice.charset));
        seen.insert(choice.charset);
    }
    QCOMPARE(seen.size(), 19);
}

void TestMainWindowLogic::fontLabel()
{
    SubtitleFont font;
    font.Name = QStringLiteral("DejaVu Serif");
    font.Size = 31;
    font.Charset = 238;
    // 238 becomes "Central European", as in the charset table above, and the three parts are
    // joined by " / ".
    QCOMPARE(TFormQCMain::FontLabelText(font), QStringLiteral("Font: DejaVu Serif / size: 31 / charset: Central European"));
    font.Charset = 5; // no name: the label ends empty
    QCOMPARE(TFormQCMain::FontLabelText(font), QStringLiteral("Font: DejaVu Serif / size: 31 / charset: "));
    // A face the system lacks: the label names the face that draws in its place.
    font.Name = QStringLiteral("No Such Face Anywhere");
    // QFontInfo resolves the face that is really used for a missing family; the check on the next
    // line makes sure it differs from the asked name before the label is compared.
    const QString drawn = QFontInfo(QFont(font.Name)).family();
    QVERIFY(drawn != font.Name);
    QCOMPARE(TFormQCMain::FontLabelText(font), QStringLiteral("Font: %1 / size: 31 / charset: ").arg(drawn));
}

void TestMainWindowLogic::startFieldChars_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept");
    // Only a single digit 0 to 9, backspace, delete, or empty text (a key with no character, such
    // as an arrow) is kept; control characters like Ctrl+V and Enter, non-ASCII digits and any
    // two-character text are refused.
    QTest::newRow("digit 0") << "0" << true;
    QTest::newRow("digit 9") << "9" << true;
    QTest::newRow("backspace") << "\b" << true;
    QTest::newRow("no character (arrow)") << "" << true;
    QTest::newRow("delete") << QString(QChar(0x7F)) << true;
    QTest::newRow("letter") << "a" << false;
    QTest::newRow("minus") << "-" << false;
    QTest::newRow("space") << " " << false;
    QTest::newRow("Ctrl+V") << QString(QChar(0x16)) << false;
    QTest::newRow("Enter") << "\r" << false;
    QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0663)) << false;
    QTest::newRow("two characters") << "12" << false;
}

void TestMainWindowLogic::startFieldChars()
{
    QFETCH(QString, typed);
    QFETCH(bool, kept);
    QCOMPARE(IsStartFieldCharAccepted(typed), kept);
}

void TestMainWindowLogic::startNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: not a number
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("five digits") << "99999" << 99999;
    // Digits beyond the int range give INT_MAX rather than no value.
    QTest::newRow("huge") << "123456789012345" << INT_MAX;
    QTest::newRow("empty") << "" << -1;
    // Only plain digits count: a sign, a leading blank or trailing letters give no value.
    QTest::newRow("sign") << "-5" << -1;
    QTest::newRow("plus") << "+5" << -1;
    QTest::newRow("blank") << " 5" << -1;
    QTest::newRow("letters") << "12a" << -1;
}

void TestMainWindowLogic::startNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const std::optional<int> parsed = ParseStartNumber(text);
    // has_value must match value >= 0, since -1 stands for no number.
    QCOMPARE(parsed.has_value(), value >= 0);
    if (parsed)
        QCOMPARE(*parsed, value);
}

void TestMainWindowLogic::fileFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    // The filter alternates name|patterns; each pair becomes "name (patterns)", with semicolons
    // and stray blanks turned into single spaces, pairs are joined by ";;", and a last name
    // without patterns is dropped.
    QTest::newRow("one entry") << "SubRip files (.srt)|*.srt" << "SubRip files (.srt) (*.srt)";
    QTest::newRow("patterns with odd blanks") << "All|*.srt; *.sub;*.txt" << "All (*.srt *.sub *.txt)";
    QTest::newRow("two entries") << "A|*.a|B|*.b;*.c" << "A (*.a);;B (*.b *.c)";
    QTest::newRow("name without patterns is dropped") << "A|*.a|B" << "A (*.a)";
}

void TestMainWindowLogic::fileFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(QtFileFilter(filter), qt);
}

void TestMainWindowLogic::customColors_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("index");
    QTest::addColumn<TColor>("color");
    // ColorA to ColorP, in either case, give indices 0 to 15; Q lies beyond them, the value must
    // be hexadecimal, and it must fit in six digits, so 1000000 fails.
    QTest::newRow("first") << "ColorA=555555" << true << 0 << TColor(0x555555);
    QTest::newRow("last, lower case") << "Colorp=00ff80" << true << 15 << TColor(0x00FF80);
    QTest::newRow("beyond P") << "ColorQ=555555" << false << 0 << TColor(0);
    QTest::newRow("not hexadecimal") << "ColorA=55x555" << false << 0 << TColor(0);
    QTest::newRow("too large") << "ColorA=1000000" << false << 0 << TColor(0);
    QTest::newRow("other key") << "Colour=555555" << false << 0 << TColor(0);
}

void TestMainWindowLogic::customColors()
{
    QFETCH(QString, entry);
    QFETCH(bool, ok);
    QFETCH(int, index);
    QFETCH(TColor, color);
    // The preset values differ from every expected index and colour, so a successful parse that
    // leaves them unwritten fails the comparison.
    int gotIndex = -1;
    TColor gotColor = 0xDEAD;
    QCOMPARE(ParseCustomColor(entry, gotIndex, gotColor), ok);
    if (ok) {
        QCOMPARE(gotIndex, index);
        QCOMPARE(gotColor, color);
    }
}

void TestMainWindowLogic::fileHintPosition_data()
{
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("editWidth");
    QTest::addColumn<bool>("over");
    // With an edit 354 wide, text up to 352 wide fits and gets no position; 353 is the first width
    // that gets one.
    QTest::newRow("fits") << 300 << 354 << false;
    QTest::newRow("just fits") << 352 << 354 << false;
    QTest::newRow("one pixel too wide") << 353 << 354 << true;
    QTest::newRow("far too wide") << 900 << 354 << true;
}

void TestMainWindowLogic::fileHintPosition()
{
    QFETCH(int, textWidth);
    QFETCH(int, editWidth);
    QFETCH(bool, over);
    // When the text is too wide, the hint goes one pixel right of and one pixel above the given
    // point: (500, 300) gives (501, 299).
    const auto place = FileHintPosition(textWidth, editWidth, QPoint(500, 300));
    QCOMPARE(place.has_value(), over);
    if (over)
        QCOMPARE(*place, QPoint(501, 299));
}

void TestMainWindowLogic::fileHintOverTheBox_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<bool>("over");
    // Four letters plus ".srt" fit in the file box; 120 letters do not.
    QTest::newRow("short path: the ordinary hint") << 4 << false;
    QTest::newRow("long path: laid over the box") << 120 << true;
}

void TestMainWindowLogic::fileHintOverTheBox()
{
    QFETCH(int, nameLength);
    QFETCH(bool, over);
    MainRig rig;
    QVERIFY(rig.Show());
    QTemporaryDir dir;
    // The file holds one SubRip cue so that Open succeeds and the full path fills EditFile1.
    const QString path = WriteFile(dir, QString(nameLength, u'n') + QStringLiteral(".srt"),
                                   "1\r\n00:00:01,000 --> 00:00:02,000\r\nText\r\n");
    QVERIFY(rig.Open(path));
    QLineEdit *edit = rig.window->EditFile1;
    // A tooltip event at the box's point (5, 5), with its global counterpart, reaches the hint
    // code as hovering over the box would.
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    const QLabel *hint = rig.window->Hints()->PathHint();
    // PathHint may be null when no hint has been laid over the box, so it is checked before
    // isVisible.
    QCOMPARE(hint && hint->isVisible(), over);
    if (over) {
        QCOMPARE(hint->text(), path);
        // The hint sits at the global top-left of the edit's contents, moved one pixel right and
        // one up, the same offset FileHintPosition gives.
        QCOMPARE(hint->pos(), edit->mapToGlobal(edit->contentsRect().topLeft()) + QPoint(1, -1));
        // Leaving the box takes it away.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(edit, &leave);
        QVERIFY(!hint->isVisible());
    }
}

void TestMainWindowLogic::fontDialogRoundTrip()
{
    SubtitleFont font;
    font.Name = QStringLiteral("DejaVu Sans");
    font.Size = 33;
    font.Color = 0x123456; // none of the sixteen: kept as it is
    font.Underline = true;
    font.StrikeOut = true;
    font.Charset = 161;
    // SelectedFont must give back the font it was opened with, field for field, including
    // underline, strike-out and charset 161.
    QCOMPARE(SubtitleFontDialog(font).SelectedFont(), font);
    font.Charset = 99; // a set without a name from the settings is offered as it is
    // This time the colour is one of the sixteen basic colours, the tenth entry.
    font.Color = SubtitleFontDialog::BasicColors().at(9);
    QCOMPARE(SubtitleFontDialog(font).SelectedFont(), font);
}

QTEST_MAIN(TestMainWindowLogic)
#include "tst_mainwindow_logic.moc"
