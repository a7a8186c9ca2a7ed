/*
 * Tests of how StoredSettings maps onto the keys of the settings file through ReadStoredSettings
 * and WriteStoredSettings. ReadStoredSettings takes an IniFile and the window's defaults and
 * returns every field, turning odd stored texts into values by clamping, keeping low bits or
 * falling back to the default. WriteStoredSettings puts all fields into an IniFile, writing the
 * file name only when its third argument is true, and returns false when a value cannot be stored.
 * The tests build files with writeBytes, read them back through fresh IniFile objects and compare
 * whole StoredSettings values or the exact bytes that would be saved.
 */
#include "IniFile.h"
#include "IniTestFiles.h"
#include "SettingsKeys.h"

#include <QTemporaryDir>
#include <QTest>

// Every key of the settings file: defaults, the forms values are read in, the order a fresh
// file is written in, and a round trip that loses nothing.

namespace {

// The defaults the window supplies.
StoredSettings windowDefaults()
{
    // Only Left, Top and FileName are set here; the rest keep the StoredSettings defaults, and
    // reading a missing file must give back exactly this.
    StoredSettings d;
    d.Left = 312;
    d.Top = 207;
    d.FileName = QStringLiteral("/opt/qc/test.srt");
    return d;
}

// Every field away from its default.
StoredSettings everyKeyChanged()
{
    // Each field differs from its default, so a key dropped in either direction breaks the round
    // trip.
    StoredSettings v;
    v.Left = -1500;
    v.Top = 40;
    // Non-ASCII letters and a space check that the name is encoded and kept whole.
    v.FileName = QStringLiteral("/home/ann/Фильмы/two words.srt");
    v.Position = 0;
    v.Blend = false;
    v.Outline = false;
    v.Shadow = false;
    v.FontName = QStringLiteral("DejaVu Sans");
    v.FontColor = 0x123456u;
    v.FontSize = 31;
    // Fits in a byte, so it survives the low-byte rule for charsets.
    v.FontCharset = 204;
    v.FontBold = true;
    v.FontItalic = true;
    v.FontUnderline = true;
    v.FontStrikeOut = true;
    // Has a fraction, so the file shows which decimal separator was used.
    v.Zoom = 1.25;
    v.BackgroundColor = 0x00FF00u;
    v.ShadowColor = 0x010203u;
    v.OutlineColor = 0xFF00000Fu; // a system colour constant: negative as an integer
    v.TaskBar = false;
    v.Autostart.ApplicationName = QStringLiteral("/usr/bin/mpv");
    v.Autostart.Enable = true;
    v.Osd.FontName = QStringLiteral("Liberation Serif");
    v.Osd.FontColor = 0x0000FFu;
    // Inside the 1 to 400 range that sizes are clamped to.
    v.Osd.Size = 40;
    v.Osd.Bold = true;
    v.Osd.Italic = true;
    v.Osd.Underline = true;
    v.Osd.StrikeOut = true;
    v.Osd.BgColor = 0x333333u;
    v.Osd.Show = false;
    v.Osd.TrnspBg = true;
    // Inside the 0 to 255 range that this slider is clamped to.
    v.Osd.Blend = 100;
    v.Osd.Position = 15;
    return v;
}

} // namespace

class TestSettingsKeys : public QObject {
    Q_OBJECT

private slots:
    void missingFileGivesDefaults();
    void roundTripOfEveryKey_data();
    void roundTripOfEveryKey();
    void freshFileLayout();
    void fileNameWrittenOnlyWhenRemembered();
    void readValues_data();
    void readValues();
    void zeroZoomIsWrittenBackAsOne();
    void unstorableValueKeepsOldKey();

private:
    // Each test uses its own file names in the shared folder; readValues reuses one name and
    // overwrites it on each row.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestSettingsKeys::missingFileGivesDefaults()
{
    const IniFile ini(path(QStringLiteral("missing.ini")), QStringLiteral("."));
    const StoredSettings v = ReadStoredSettings(ini, windowDefaults());
    QCOMPARE(v, windowDefaults());
    // The table's values, spelled out once.
    QCOMPARE(v.FontName, QStringLiteral("Tahoma"));
    QCOMPARE(v.FontColor, 16777215u);
    QCOMPARE(v.FontSize, 22);
    QCOMPARE(v.FontCharset, 1);
    QCOMPARE(v.BackgroundColor, 16711680u);
    QCOMPARE(v.ShadowColor, 8421504u);
    QCOMPARE(v.OutlineColor, 263172u);
    QCOMPARE(v.Position, 1);
    QVERIFY(v.Blend && v.Outline && v.Shadow && v.TaskBar);
    QCOMPARE(v.Autostart, AutostartSettings{});
    QCOMPARE(v.Osd.FontName, QStringLiteral("Tahoma"));
    QCOMPARE(v.Osd.FontColor, 65535u);
    QCOMPARE(v.Osd.Size, 24);
    QCOMPARE(v.Osd.BgColor, 0u);
    QVERIFY(v.Osd.Show && !v.Osd.TrnspBg && !v.Osd.Bold);
    QCOMPARE(v.Osd.Alpha(), 255);
    // Cast so that the comparison works on plain integers.
    QCOMPARE(int(v.Osd.Position), 6);
}

void TestSettingsKeys::roundTripOfEveryKey_data()
{
    QTest::addColumn<QString>("decimalSeparator");
    QTest::newRow("point") << QStringLiteral(".");
    QTest::newRow("comma") << QStringLiteral(",");
}

void TestSettingsKeys::roundTripOfEveryKey()
{
    QFETCH(QString, decimalSeparator);
    // The data tag in the name gives each separator its own file.
    const QString file = path(QStringLiteral("round-%1.ini").arg(QTest::currentDataTag()));
    const StoredSettings changed = everyKeyChanged();
    {
        IniFile ini(file, decimalSeparator);
        // True, so the file name is written as well.
        QVERIFY(WriteStoredSettings(ini, changed, true));
        QVERIFY(ini.save());
    }
    // A new object, so the values come from the saved file and not from memory.
    const IniFile again(file, decimalSeparator);
    QCOMPARE(ReadStoredSettings(again, windowDefaults()), changed);
    QVERIFY(readBytes(file).contains(decimalSeparator == u"," ? "Zoom=1,25" : "Zoom=1.25"));
}

void TestSettingsKeys::freshFileLayout()
{
    // Never saved; toBytes shows what save would write.
    IniFile ini(path(QStringLiteral("fresh.ini")), QStringLiteral("."));
    QVERIFY(WriteStoredSettings(ini, windowDefaults(), true));
    // Sections in a fixed order with a blank line between them and none after the last; a zoom of
    // 1 is written without a fraction.
    QCOMPARE(ini.toBytes(),
             QByteArray("[Position]\nLeft=312\nTop=207\n\n"
                        "[File1]\nName=/opt/qc/test.srt\nPosition=1\nBlend=1\nOutline=1\nShadow=1\n\n"
                        "[Font1]\nName=Tahoma\nColor=16777215\nSize=22\nCharset=1\nBold=0\nItalic=0\n"
                        "Underline=0\nStrikeOut=0\nZoom=1\n\n"
                        "[Background]\nColor1=16711680\n\n[Shadow]\nColor1=8421504\n\n"
                        "[Outline]\nColor1=263172\n\n[Settings]\nTaskBar=1\n\n"
                        "[Autostart]\nApplicationName=\nEnable=0\n\n"
                        "[OSD]\nFontName=Tahoma\nFontColor=65535\nSize=24\nBold=0\nItalic=0\nUnderline=0\n"
                        "StrikeOut=0\nBgColor=0\nShow=1\nTrnspBg=0\nBlend=0\nPosition=6\n"));
}

void TestSettingsKeys::fileNameWrittenOnlyWhenRemembered()
{
    const QString file = path(QStringLiteral("remember.ini"));
    writeBytes(file, "[File1]\nName=/films/remembered.srt\n");
    StoredSettings v = windowDefaults();
    v.FileName = QStringLiteral("/films/from-command-line.srt");
    {
        IniFile ini(file, QStringLiteral("."));
        // False, so the name from the command line is not written and the remembered one stays.
        QVERIFY(WriteStoredSettings(ini, v, false));
        QVERIFY(ini.save());
    }
    const IniFile again(file, QStringLiteral("."));
    QCOMPARE(ReadStoredSettings(again, windowDefaults()).FileName, QStringLiteral("/films/remembered.srt"));

    IniFile fresh(path(QStringLiteral("remember-new.ini")), QStringLiteral("."));
    QVERIFY(WriteStoredSettings(fresh, v, false));
    // The default comes back, so a fresh file gets no file name key at all.
    QCOMPARE(fresh.readString(QStringLiteral("File1"), QStringLiteral("Name"), QStringLiteral("<none>")), QStringLiteral("<none>"));
}

// How a stored text becomes a value; the field is named by "Section/Key".
void TestSettingsKeys::readValues_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("expected");

    // A zoom of 0, a non-number, the other separator or an infinite value each read as 1.
    QTest::newRow("zoom 0 reads 1") << "Font1" << "Zoom" << "0" << QVariant(1.0);
    QTest::newRow("zoom not a number") << "Font1" << "Zoom" << "big" << QVariant(1.0);
    // The file is read with ".", so "1,5" is not a number.
    QTest::newRow("zoom other separator") << "Font1" << "Zoom" << "1,5" << QVariant(1.0);
    QTest::newRow("zoom") << "Font1" << "Zoom" << "0.5" << QVariant(0.5);
    // 460 is 256 + 204; only the low byte 204 is kept.
    QTest::newRow("charset keeps its low byte") << "Font1" << "Charset" << "460" << QVariant(204);
    // Text after the digits makes it no number, so the default 22 is used.
    QTest::newRow("size not a number") << "Font1" << "Size" << "22pt" << QVariant(22);
    // Sizes stay within what the font dialog offers.
    QTest::newRow("size at the top") << "Font1" << "Size" << "400" << QVariant(400);
    QTest::newRow("size above range") << "Font1" << "Size" << "2147483647" << QVariant(400);
    QTest::newRow("size 5000") << "Font1" << "Size" << "5000" << QVariant(400);
    QTest::newRow("size 0") << "Font1" << "Size" << "0" << QVariant(1);
    QTest::newRow("size negative") << "Font1" << "Size" << "-2147483648" << QVariant(1);
    // A 0x prefix is read as hexadecimal, and the result is clamped to 400.
    QTest::newRow("osd size above range") << "OSD" << "Size" << "0x7fffffff" << QVariant(400);
    QTest::newRow("osd size negative") << "OSD" << "Size" << "-30" << QVariant(1);
    QTest::newRow("zoom infinite") << "Font1" << "Zoom" << "1e999" << QVariant(1.0);
    // Only the low 24 bits stay: 0x12345678 gives 0x345678.
    QTest::newRow("colour beyond RGB") << "Background" << "Color1" << "0x12345678" << QVariant(0x345678u);
    QTest::newRow("bold any nonzero") << "Font1" << "Bold" << "7" << QVariant(true);
    QTest::newRow("bold empty is default") << "Font1" << "Bold" << "" << QVariant(false);
    // A "$" prefix is also hexadecimal: $0000FF gives 255.
    QTest::newRow("colour in hexadecimal") << "Background" << "Color1" << "$0000FF" << QVariant(255u);
    QTest::newRow("colour 0x") << "Shadow" << "Color1" << "0x00ff00" << QVariant(0xFF00u);
    // Position is clamped to -1 through 1: 5 gives 1 and -3 gives -1.
    QTest::newRow("position above range") << "File1" << "Position" << "5" << QVariant(1);
    QTest::newRow("position below range") << "File1" << "Position" << "-3" << QVariant(-1);
    QTest::newRow("blend 0 is off") << "File1" << "Blend" << "0" << QVariant(false);
    QTest::newRow("osd slider above range") << "OSD" << "Blend" << "300" << QVariant(255);
    QTest::newRow("osd slider below range") << "OSD" << "Blend" << "-4" << QVariant(0);
    // 263 is 256 + 7; the low byte gives place 7.
    QTest::newRow("osd position keeps its low byte") << "OSD" << "Position" << "263" << QVariant(7);
    // The outer quotes are removed; the spaces inside them stay.
    QTest::newRow("quoted name") << "Font1" << "Name" << "\" Arial \"" << QVariant(QStringLiteral(" Arial "));
    // 3000 characters are cut to the first 2047.
    QTest::newRow("file name cut at 2047")
        << "File1" << "Name" << QString(3000, u'x') << QVariant(QString(2047, u'x'));
    QTest::newRow("task bar off") << "Settings" << "TaskBar" << "0" << QVariant(false);
    QTest::newRow("autostart on") << "Autostart" << "Enable" << "1" << QVariant(true);
}

void TestSettingsKeys::readValues()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QVariant, expected);

    const QString file = path(QStringLiteral("read.ini"));
    // A one-key file for the row's section, key and text, encoded as UTF-8.
    writeBytes(file, QStringLiteral("[%1]\n%2=%3\n").arg(section, key, stored).toUtf8());
    const StoredSettings v = ReadStoredSettings(IniFile(file, QStringLiteral(".")), windowDefaults());
    // Maps each Section/Key name to the field it fills; a row naming a key missing from this map
    // fails and shows the name.
    const QHash<QString, QVariant> fields{
        {"Font1/Zoom", v.Zoom},
        {"Font1/Charset", v.FontCharset},
        {"Font1/Size", v.FontSize},
        {"OSD/Size", v.Osd.Size},
        {"Font1/Bold", v.FontBold},
        {"Font1/Name", v.FontName},
        {"Background/Color1", v.BackgroundColor},
        {"Shadow/Color1", v.ShadowColor},
        {"File1/Position", v.Position},
        {"File1/Blend", v.Blend},
        {"File1/Name", v.FileName},
        {"OSD/Blend", v.Osd.Blend},
        {"OSD/Position", int(v.Osd.Position)},
        {"Settings/TaskBar", v.TaskBar},
        {"Autostart/Enable", v.Autostart.Enable},
    };
    const QString name = section + u'/' + key;
    QVERIFY2(fields.contains(name), qPrintable(name));
    QCOMPARE(fields.value(name), expected);
}

void TestSettingsKeys::zeroZoomIsWrittenBackAsOne()
{
    const QString file = path(QStringLiteral("zoom.ini"));
    writeBytes(file, "[Font1]\nZoom=0\n");
    // The comma separator cannot show in the output, because the value written back is a whole 1.
    IniFile ini(file, QStringLiteral(","));
    const StoredSettings v = ReadStoredSettings(ini, windowDefaults());
    // The 1 that was read is written back, not the stored 0.
    QVERIFY(WriteStoredSettings(ini, v, true));
    QVERIFY(ini.toBytes().contains("\nZoom=1\n"));
}

void TestSettingsKeys::unstorableValueKeepsOldKey()
{
    const QString file = path(QStringLiteral("newline.ini"));
    writeBytes(file, "[File1]\nName=/films/old.srt\n");
    StoredSettings v = everyKeyChanged();
    // A line break cannot be kept in one key's value.
    v.FileName = QStringLiteral("/films/line\nbreak.srt");
    IniFile ini(file, QStringLiteral("."));
    // Returns false, yet every other key is still written.
    QVERIFY(!WriteStoredSettings(ini, v, true));
    // Save still succeeds with the keys that could be stored.
    QVERIFY(ini.save());
    StoredSettings expected = v;
    expected.FileName = QStringLiteral("/films/old.srt");
    // Every field but the file name matches the changed settings; the name keeps its old stored
    // value.
    QCOMPARE(ReadStoredSettings(IniFile(file, QStringLiteral(".")), windowDefaults()), expected);
}

// Needs only a core application, with no GUI.
QTEST_GUILESS_MAIN(TestSettingsKeys)
#include "tst_settingskeys.moc"
