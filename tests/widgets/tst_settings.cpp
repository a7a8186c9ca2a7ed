// The main window's settings offscreen: what a first start shows, what a close writes and the
// next start brings back, the file named on the command line, a file that does not load, the
// styles that are only ever added, the colour clash check, the OSD and autostart values, and a
// settings file that cannot be written.
#include "IniFile.h"
#include "ShellDialogs.h"
#include "MainWindow.h"
#include "SubtitleLabel.h"
#include "MainSettings.h"
#include "WithoutAccessOverride.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QScreen>
#include <QGuiApplication>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Opens no real dialog: the open dialog returns an empty path and the colour and font dialogs
// report a cancel. ShowMessage records each message with its owner so tests can check the text and
// who owns it.
class RecordedDialogs final : public IShellDialogs {
public:
    struct Message {
        QWidget *owner;
        Icon icon;
        QString caption;
        QString text;
    };
    QList<Message> messages;

    QString RunOpenDialog(QWidget *, const OpenDialogSettings &, const ShownHook &) override { return {}; }
    bool RunColorDialog(QWidget *, ColorDialogState &, const ShownHook &) override { return false; }
    bool RunFontDialog(QWidget *, SubtitleFont &, const ShownHook &) override { return false; }
    void ShowMessage(QWidget *owner, Icon icon, const QString &caption, const QString &text) override
    {
        messages.append({owner, icon, caption, text});
    }
};

// Three CRLF subtitles run from 0:00:01 to 0:01:10, a span of 69 s, which LabelSL1 later shows as
// "0:01:09".
const QByteArray ThreeSubtitles = "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n"
                                  "2\r\n00:00:03,000 --> 00:00:04,000\r\nTwo\r\n\r\n"
                                  "3\r\n00:00:05,000 --> 00:01:10,000\r\nThree\r\n\r\n";

// One program start: a main window over a folder that holds the program (AppDir), with the
// settings file inside it.
struct Start {
    // cl is initialised first because it is declared first, and settings receives it by reference.
    // The launch and OSD hooks only record what they are given.
    Start(const QString &folder, const CommandLineState &commandLine = {}) : cl(commandLine)
    {
        window = std::make_unique<TFormQCMain>(&dialogs);
        window->AppDir = folder + u'/';
        settings = std::make_unique<MainSettings>(*window, cl, dialogs, folder + QStringLiteral("/QuillcastLite.ini"),
                                                  QStringLiteral("."));
        settings->LaunchApplication = [this](const QString &path) { launched.append(path); };
        settings->ApplyOsd = [this](const OsdSettings &osd) { appliedOsd.append(osd); };
    }

    CommandLineState cl;
    // The dialogs are declared before window and settings, so they are destroyed after both, and
    // settings, which holds the window, goes before it.
    RecordedDialogs dialogs;
    std::unique_ptr<TFormQCMain> window;
    std::unique_ptr<MainSettings> settings;
    QStringList launched;
    QList<OsdSettings> appliedOsd;
};

// QVERIFY in a void helper returns only from the helper, so the calling test goes on after a
// failed write.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A missing file and an empty file both come back as an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstStartWithoutSettings();
    void firstStartOpensSample();
    void everyChoiceComesBack();
    void placeOffEveryMonitorComesBack_data();
    void placeOffEveryMonitorComesBack();
    void commandLineFileIsNotRemembered();
    void viewKeysFollowTheLoad_data();
    void viewKeysFollowTheLoad();
    void stylesAreAddedNotRemoved();
    void colourClashComparesEarlierColours();
    void osdValues();
    void autostart_data();
    void autostart();
    void launcherStartsAProgram();
    void zeroZoom();
    void unwritableFileStaysAsItWas_data();
    void unwritableFileStaysAsItWas();

private:
    QString iniPath() const { return m_folder + QStringLiteral("/QuillcastLite.ini"); }
    QString subtitles(const QString &name)
    {
        const QString path = m_folder + u'/' + name;
        writeFile(path, ThreeSubtitles);
        return path;
    }
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void TestSettings::initTestCase()
{
    // The offscreen platform warns about every raise it cannot do.
    static QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (!text.startsWith(QLatin1String("This plugin does not support")))
                previous(type, context, text);
        });
}

void TestSettings::init()
{
    // Each test gets a fresh empty folder, and reassigning the pointer removes the previous
    // temporary directory.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->path();
}

void TestSettings::firstStartWithoutSettings()
{
    Start start(m_folder);
    QWidget splash;
    // ErrorOwner is set before LoadSettings so the load error is owned by the splash window.
    start.settings->ErrorOwner = [&splash] { return &splash; };
    TFormQCMain &w = *start.window;
    start.settings->LoadSettings();

    // test.srt in the program's folder is missing: the error, owned by the splash window.
    QCOMPARE(start.dialogs.messages.size(), 1);
    const auto &message = start.dialogs.messages.first();
    QCOMPARE(message.owner, &splash);
    QCOMPARE(message.icon, IShellDialogs::Icon::Error);
    QCOMPARE(message.caption, QStringLiteral("Error"));
    QCOMPARE(message.text, QStringLiteral("File load error or unsupported file format"));
    QVERIFY(start.settings->LastLoadFailed());
    // A failed load leaves the document empty and Go disabled.
    QCOMPARE(w.Doc.Cnt1, 0);
    QVERIFY(w.Doc.StrListFile1.isEmpty());
    QVERIFY(!TFormQCMain::OwnEnabled(w.ButtonGo));

    // Centred by the right and bottom edges of the monitor, halves to the even neighbour; the
    // place is that of the client area.
    const MonitorRect monitor = w.GetMonitorRect();
    const QSize size = w.size();
    // std::nearbyint with the default rounding mode sends halves to the even neighbour, so (1024 -
    // 301) / 2 = 361.5 becomes 362.
    QCOMPARE(w.geometry().topLeft(), QPoint(int(std::nearbyint((monitor.right - size.width()) / 2.0)),
                             int(std::nearbyint((monitor.bottom - size.height()) / 2.0))));

    const SubtitleFont font = w.ExampleFont();
    QCOMPARE(font.Name, QStringLiteral("Tahoma"));
    QCOMPARE(font.Size, 22);
    QCOMPARE(font.Color, 0xFFFFFFu);
    QCOMPARE(font.Charset, 1);
    QVERIFY(!font.Bold && !font.Italic && !font.Underline && !font.StrikeOut);
    QCOMPARE(w.FontDialog1, font);
    QCOMPARE(w.LabelFont1->text(), QStringLiteral("Font: Tahoma / size: 22 / charset: Windows Default"));
    QCOMPARE(w.PanelColor(), 0xFF0000u);
    QCOMPARE(w.LabelExmp1->TextShadowColorValue(), 0x808080u);
    QCOMPARE(w.LabelExmp1->TextOutlineColorValue(), 263172u);
    QCOMPARE(w.ColorDialog1.Color, 0xFF0000u);
    QCOMPARE(w.ColorDialogSh1.Color, 0x808080u);
    QCOMPARE(w.ColorDialogOl1.Color, 263172u);
    // The view keys were skipped: the designed state.
    QCOMPARE(w.RadioPos1->ItemIndex(), 1);
    QVERIFY(w.CheckBlend1->isChecked() && w.CheckOutline1->isChecked() && w.CheckShadow1->isChecked());
    QVERIFY(w.CheckTask->isChecked());
    QVERIFY(w.MenuTask->isChecked());
    QCOMPARE(start.settings->Zoom1, 1.0);

    QVERIFY(start.launched.isEmpty());
    // ApplyOsd runs once for each LoadSettings, even without a settings file.
    QCOMPARE(start.appliedOsd.size(), 1);
    const OsdSettings osd = start.appliedOsd.first();
    QCOMPARE(osd.FontName, QStringLiteral("Tahoma"));
    QCOMPARE(osd.FontColor, 65535u);
    QCOMPARE(osd.Size, 24);
    QVERIFY(osd.Bold); // the dialog's designed font is bold, and a style is never taken away
    QCOMPARE(osd.BgColor, 0u);
    QVERIFY(osd.Show && !osd.TrnspBg);
    QCOMPARE(osd.Alpha(), 255);
    QCOMPARE(int(osd.Position), 6);

    // Nothing was written by reading.
    QVERIFY(!QFile::exists(iniPath()));
}

void TestSettings::firstStartOpensSample()
{
    // A test.srt in the program folder is what a first start opens.
    subtitles(QStringLiteral("test.srt"));
    Start start(m_folder);
    start.settings->LoadSettings();
    const TFormQCMain &w = *start.window;
    QVERIFY(start.dialogs.messages.isEmpty());
    QCOMPARE(w.Doc.Cnt1, 3);
    QCOMPARE(w.Doc.StrListFile1, m_folder + QStringLiteral("/test.srt"));
    QCOMPARE(w.EditFile1->text(), w.Doc.StrListFile1);
    QVERIFY(TFormQCMain::OwnEnabled(w.ButtonGo) && w.MenuGo->isEnabled());
    QCOMPARE(w.LabelSL1->text(), QStringLiteral("0:01:09"));
    // The start position begins at the first subtitle.
    QCOMPARE(w.ScrollStart1->value(), 1);
    QCOMPARE(w.EditStart1->text(), QStringLiteral("1"));
}

void TestSettings::everyChoiceComesBack()
{
    const QString film = subtitles(QStringLiteral("film.srt"));
    StoredSettings chosen;
    {
        // The inner block ends the first start, destroying its window and settings before the
        // second start reads the file.
        Start first(m_folder);
        first.settings->LoadSettings();
        TFormQCMain &w = *first.window;
        // Opened by hand, so remembered.
        QVERIFY(w.OpenSubtitleFile(film));
        w.setGeometry(QRect(QPoint(140, 95), w.size()));
        w.RadioPos1->SetItemIndex(0);
        w.CheckBlend1->setChecked(false);
        w.CheckOutline1->setChecked(false);
        w.CheckShadow1->setChecked(false);
        SubtitleFont font;
        font.Name = QStringLiteral("DejaVu Serif");
        font.Size = 30;
        font.Color = 0x00A0F0u;
        font.Charset = 204;
        font.Bold = font.Italic = font.Underline = font.StrikeOut = true;
        w.SetExampleFont(font);
        w.SetPanelColor(0x102030u);
        w.LabelExmp1->SetTextShadowColorValue(0x405060u);
        w.LabelExmp1->SetTextOutlineColorValue(0x708090u);
        w.CheckTask->setChecked(false);
        first.settings->Zoom1 = 1.75;
        // The path names no existing file, so the second start launches nothing.
        first.settings->Autostart = {QStringLiteral("/nowhere/player"), true};
        OsdSettings osd;
        osd.FontName = QStringLiteral("DejaVu Sans");
        osd.FontColor = 0x00FF00u;
        osd.Size = 18;
        osd.Bold = osd.Italic = osd.Underline = osd.StrikeOut = true;
        osd.BgColor = 0x202020u;
        osd.Show = false;
        osd.TrnspBg = true;
        // Blend 100 reads back as Alpha 155.
        osd.Blend = 100;
        osd.Position = 13;
        first.settings->Osd = osd;
        QVERIFY(first.settings->SaveSettings());
        chosen = first.settings->CurrentValues();
    }
    QCOMPARE(chosen.FileName, film);

    Start second(m_folder);
    second.settings->LoadSettings();
    QVERIFY(second.dialogs.messages.isEmpty());
    QCOMPARE(second.window->Doc.Cnt1, 3);
    // CurrentValues covers every stored key, so one comparison checks all the choices above.
    QCOMPARE(second.settings->CurrentValues(), chosen);
    QCOMPARE(second.window->FontDialog1, second.window->ExampleFont());
    QCOMPARE(second.window->LabelFont1->text(),
             QStringLiteral("Font: DejaVu Serif / size: 30 / charset: Cyrillic"));
    QCOMPARE(second.window->ColorDialog1.Color, 0x102030u);
    QCOMPARE(second.appliedOsd.size(), 1);
    QCOMPARE(second.appliedOsd.first().Alpha(), 155);
    QVERIFY(second.launched.isEmpty()); // the autostart path names no file
}

void TestSettings::placeOffEveryMonitorComesBack_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("kept");

    // Each row is the body of a [Position] section, with int extremes among them. Kept rows come
    // back unchanged, even partly off the screen, and the others must be moved.
    QTest::newRow("on the monitor") << QByteArray("Left=120\nTop=80") << true;
    QTest::newRow("partly off to the left") << QByteArray("Left=-200\nTop=80") << true;
    QTest::newRow("far right") << QByteArray("Left=2147483647\nTop=80") << false;
    QTest::newRow("far left and up") << QByteArray("Left=-2147483648\nTop=-2147483648") << false;
    QTest::newRow("below the monitor") << QByteArray("Left=100\nTop=90000") << false;
    QTest::newRow("caption above the monitor") << QByteArray("Left=100\nTop=-40") << false;
}

void TestSettings::placeOffEveryMonitorComesBack()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, kept);
    writeFile(iniPath(), "[Position]\n" + stored + "\n");
    Start start(m_folder);
    start.settings->LoadSettings();
    TFormQCMain &w = *start.window;
    // The primary screen's available area is what the moved place is checked against.
    const QRect monitor = QGuiApplication::primaryScreen()->availableGeometry();
    if (kept) {
        QCOMPARE(w.geometry().topLeft().x(), stored.contains("-200") ? -200 : 120);
        return;
    }
    // The top-left must be on the monitor, and the whole window inside it unless the window is
    // larger than the monitor.
    QVERIFY2(monitor.contains(w.geometry().topLeft()), qPrintable(QStringLiteral("%1,%2").arg(w.geometry().x()).arg(w.geometry().y())));
    QVERIFY(monitor.contains(w.geometry()) || w.geometry().size().width() > monitor.width()
            || w.geometry().size().height() > monitor.height());
    // The corrected place is the one the next close writes.
    QVERIFY(start.settings->SaveSettings());
    QCOMPARE(QPoint(start.settings->CurrentValues().Left, start.settings->CurrentValues().Top), w.geometry().topLeft());
}

void TestSettings::commandLineFileIsNotRemembered()
{
    const QString remembered = subtitles(QStringLiteral("remembered.srt"));
    const QString named = subtitles(QStringLiteral("named.srt"));
    // The settings file remembers one file while the command line names another together with
    // "/2".
    writeFile(iniPath(), "[File1]\nName=" + remembered.toUtf8() + "\n");
    {
        Start start(m_folder, ParseCommandLine({named, QStringLiteral("/2")}));
        start.settings->LoadSettings();
        QCOMPARE(start.window->Doc.StrListFile1, named);
        QCOMPARE(start.window->Doc.Cnt1, 3);
        QVERIFY(start.settings->SaveSettings());
    }
    // Saving keeps the remembered name rather than the file named on the command line.
    QVERIFY(readFile(iniPath()).contains("Name=" + remembered.toUtf8()));
    Start next(m_folder);
    next.settings->LoadSettings();
    QCOMPARE(next.window->Doc.StrListFile1, remembered);
}

void TestSettings::viewKeysFollowTheLoad_data()
{
    QTest::addColumn<bool>("loads");
    QTest::newRow("file loads: keys applied") << true;
    QTest::newRow("file fails: keys skipped") << false;
}

void TestSettings::viewKeysFollowTheLoad()
{
    QFETCH(bool, loads);
    // The failing row names a file that is never written.
    const QString film = loads ? subtitles(QStringLiteral("film.srt")) : m_folder + QStringLiteral("/gone.srt");
    // Every view key is set opposite to the designed state (position 1, boxes checked), so a key
    // that is applied shows up.
    writeFile(iniPath(), "[File1]\nName=" + film.toUtf8()
                             + "\nPosition=0\nBlend=0\nOutline=0\nShadow=0\n"
                               "[Background]\nColor1=255\n[Settings]\nTaskBar=0\n");
    Start start(m_folder);
    start.settings->LoadSettings();
    const TFormQCMain &w = *start.window;
    QCOMPARE(start.dialogs.messages.size(), loads ? 0 : 1);
    QCOMPARE(w.RadioPos1->ItemIndex(), loads ? 0 : 1);
    QCOMPARE(w.CheckBlend1->isChecked(), !loads);
    QCOMPARE(w.CheckOutline1->isChecked(), !loads);
    QCOMPARE(w.CheckShadow1->isChecked(), !loads);
    QCOMPARE(w.LabelExmp1->TextOutline(), !loads);
    QCOMPARE(w.MenuTransp1->isChecked(), !loads);
    // The other keys are read either way.
    QCOMPARE(w.PanelColor(), 255u);
    QVERIFY(!w.CheckTask->isChecked());
    // A failed load is forgotten: the next close writes no file name.
    QCOMPARE(start.settings->CurrentValues().FileName, loads ? film : QString());
}

void TestSettings::stylesAreAddedNotRemoved()
{
    // The first read turns on Bold in the subtitle font and Italic in the OSD.
    writeFile(iniPath(), "[Font1]\nBold=1\n[OSD]\nItalic=1\n");
    Start start(m_folder);
    start.settings->LoadSettings();
    QVERIFY(start.window->ExampleFont().Bold);
    QVERIFY(start.settings->Osd.Italic);

    // Read again in the same run (a hand-over): the file says no, the styles stay.
    writeFile(iniPath(), "[Font1]\nBold=0\nItalic=1\n[OSD]\nItalic=0\n");
    start.settings->LoadSettings();
    const SubtitleFont font = start.window->ExampleFont();
    QVERIFY(font.Bold);
    QVERIFY(font.Italic);
    QVERIFY(start.window->FontDialog1.Bold);
    QVERIFY(start.settings->Osd.Italic);
}

void TestSettings::colourClashComparesEarlierColours()
{
    const QString film = subtitles(QStringLiteral("film.srt"));
    // The stored background equals the designed outline colour of 263172.
    writeFile(iniPath(), "[File1]\nName=" + film.toUtf8() + "\n[Background]\nColor1=263172\n");
    Start start(m_folder);
    // At start-up the dialogs still hold their designed blue and 0x040404.
    start.settings->LoadSettings();
    QVERIFY(start.dialogs.messages.isEmpty());
    // Read again, the dialogs hold the stored colours, which are the same.
    start.window->ButtonClear1Click();
    start.settings->LoadSettings();
    // After ButtonClear1Click and a second read, the dialogs hold the stored colours, so the clash
    // is reported once, owned by the main window.
    QCOMPARE(start.dialogs.messages.size(), 1);
    QCOMPARE(start.dialogs.messages.first().caption, QStringLiteral("Important!"));
    QCOMPARE(start.dialogs.messages.first().owner, start.window.get());
}

void TestSettings::osdValues()
{
    // BgColor is written with a "$" prefix and reads back as 0x808080.
    writeFile(iniPath(), "[OSD]\nFontName=Serif\nFontColor=255\nSize=30\nBgColor=$808080\nShow=0\n"
                         "TrnspBg=1\nBlend=100\nPosition=11\n");
    Start start(m_folder);
    start.settings->LoadSettings();
    QCOMPARE(start.appliedOsd.size(), 1);
    // Starting from Designed means every key not in the file must keep its designed value.
    OsdSettings expected = OsdSettings::Designed();
    expected.FontName = QStringLiteral("Serif");
    expected.FontColor = 255;
    expected.Size = 30;
    expected.BgColor = 0x808080u;
    expected.Show = false;
    expected.TrnspBg = true;
    expected.Blend = 100;
    expected.Position = 11;
    QCOMPARE(start.appliedOsd.first(), expected);
    QCOMPARE(start.settings->Osd, expected);
    QCOMPARE(expected.Alpha(), 155);
}

void TestSettings::autostart_data()
{
    QTest::addColumn<QString>("name"); // relative to the folder; "" for none
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("launched");

    QTest::newRow("on, file exists") << "player" << true << true;
    QTest::newRow("on, through a link") << "link-to-player" << true << true;
    QTest::newRow("off") << "player" << false << false;
    QTest::newRow("on, missing file") << "missing" << true << false;
    QTest::newRow("on, a folder") << "folder" << true << false;
    QTest::newRow("on, no path") << "" << true << false;
}

void TestSettings::autostart()
{
    QFETCH(QString, name);
    QFETCH(bool, enable);
    QFETCH(bool, launched);
    // The script is never made executable, yet the "file exists" row expects a launch through the
    // hook. The link and the folder are made for their own rows, and nothing named "missing" is
    // created.
    writeFile(m_folder + QStringLiteral("/player"), "#!/bin/sh\n");
    QVERIFY(QFile::link(m_folder + QStringLiteral("/player"), m_folder + QStringLiteral("/link-to-player")));
    QVERIFY(QDir(m_folder).mkdir(QStringLiteral("folder")));
    const QString path = name.isEmpty() ? QString() : m_folder + u'/' + name;
    writeFile(iniPath(), "[Autostart]\nApplicationName=" + path.toUtf8() + "\nEnable=" + (enable ? "1" : "0") + "\n");

    Start start(m_folder);
    start.settings->LoadSettings();
    QCOMPARE(start.settings->Autostart, (AutostartSettings{path, enable}));
    QCOMPARE(start.launched, launched ? QStringList{path} : QStringList{});
    // Every reading starts it again (a hand-over reads the settings too).
    start.settings->LoadSettings();
    QCOMPARE(start.launched.size(), launched ? 2 : 0);
}

void TestSettings::launcherStartsAProgram()
{
    const QString marker = m_folder + QStringLiteral("/started");
    const QString program = m_folder + QStringLiteral("/player with blanks");
    // The real launch runs this script, which touches the marker. The path has blanks in it, and
    // the owner-execute bit is added so it can run.
    writeFile(program, "#!/bin/sh\ntouch \"" + QFile::encodeName(marker) + "\"\n");
    QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
    LaunchAutostartApplication(program);
    // QTRY_VERIFY polls until the marker appears or the timeout runs out, since the program runs
    // on its own.
    QTRY_VERIFY(QFile::exists(marker));
}

void TestSettings::zeroZoom()
{
    // A zoom of 0 is replaced by 1.0 and written back as "Zoom=1".
    writeFile(iniPath(), "[Font1]\nZoom=0\n");
    Start start(m_folder);
    start.settings->LoadSettings();
    QCOMPARE(start.settings->Zoom1, 1.0);
    QVERIFY(start.settings->SaveSettings());
    QVERIFY(readFile(iniPath()).contains("\nZoom=1\n"));
}

void TestSettings::unwritableFileStaysAsItWas_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("name taken by a folder") << false;
}

void TestSettings::unwritableFileStaysAsItWas()
{
    QFETCH(bool, readOnlyFolder);
    // The [Mine] section is not one the program writes, and after a failed save the file must
    // still hold it byte for byte.
    const QByteArray before = "[Position]\nLeft=7\nTop=9\n[Mine]\nKeep=1\n";
    QString path = iniPath();
    if (readOnlyFolder)
        writeFile(path, before);
    else
        QVERIFY(QDir(m_folder).mkdir(QStringLiteral("QuillcastLite.ini")));

    Start start(m_folder);
    start.settings->LoadSettings();
    start.window->setGeometry(QRect(QPoint(300, 200), start.window->size()));
    bool saved = true;
    if (readOnlyFolder) {
        const auto permissions = QFile::permissions(m_folder);
        // Owner read and execute only, so nothing can be created in the folder.
        QVERIFY(QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            const WithoutAccessOverride asUser;
            // If a probe file can still be opened for writing, the save is not attempted and saved
            // stays true, which leads to the skip.
            QFile probe(m_folder + QStringLiteral("/probe"));
            if (!probe.open(QIODevice::WriteOnly))
                saved = start.settings->SaveSettings();
        }
        // Permissions are restored before any skip or compare so the temporary folder can be
        // removed.
        QFile::setPermissions(m_folder, permissions);
        if (saved)
            QSKIP("this user can write into a read-only folder");
        QCOMPARE(readFile(path), before);
        // No leftover files, hidden ones included, may sit beside the settings file.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("QuillcastLite.ini")});
    } else {
        saved = start.settings->SaveSettings();
        // A folder under the settings file's name stays a folder.
        QVERIFY(QFileInfo(path).isDir());
    }
    // SaveSettings reports the failure in both rows.
    QVERIFY(!saved);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
