// StoredSettings, every key of the settings file with its default.
#include "SettingsKeys.h"

#include "IniFile.h"
#include "SubtitleFont.h"

namespace {

// Section names shared by the reader and the writer, so each key is read from the same section it
// is written to; the OSD section is spelled in capitals in the file.
const QString Position = QStringLiteral("Position");
const QString File1 = QStringLiteral("File1");
const QString Font1 = QStringLiteral("Font1");
const QString Background = QStringLiteral("Background");
const QString Shadow = QStringLiteral("Shadow");
const QString Outline = QStringLiteral("Outline");
const QString Settings = QStringLiteral("Settings");
const QString Autostart = QStringLiteral("Autostart");
const QString Osd = QStringLiteral("OSD");

// What a colour dialog can give: an RGB value, or one of the system colour constants that the
// defaults use.
TColor readColor(const IniFile &ini, const QString &section, const QString &key, TColor defaultValue)
{
    // The default goes through int and back, the same conversion Writer::color uses, so a colour
    // read back matches the integer that was written.
    const TColor value = TColor(ini.readInteger(section, key, int(defaultValue)));
    // A value whose top byte is all ones is returned whole; any other value loses its top byte, so
    // 0x12FFFFFF is read as 0xFFFFFF.
    return (value & 0xFF000000u) == 0xFF000000u ? value : value & 0xFFFFFFu;
}

int readFontSize(const IniFile &ini, const QString &section, const QString &key, int defaultValue)
{
    // A stored size outside the range is pulled to the nearer bound rather than replaced by the
    // default, and a default outside the range is clamped the same way when the key is missing.
    return qBound(MinFontSize, ini.readInteger(section, key, defaultValue), MaxFontSize);
}

// Collects whether every write went through, and goes on after one that did not.
class Writer {
public:
    explicit Writer(IniFile &ini) : m_ini(ini) {}
    void string(const QString &section, const QString &key, const QString &value)
    {
        // The write sits on the left of && so it still runs after an earlier failure; one failed
        // key keeps ok() false for good, but the remaining keys are still written.
        m_ok = m_ini.writeString(section, key, value) && m_ok;
    }
    void integer(const QString &section, const QString &key, int value)
    {
        m_ok = m_ini.writeInteger(section, key, value) && m_ok;
    }
    // Colours go out as a signed int, the form readColor reads back through readInteger.
    void color(const QString &section, const QString &key, TColor value) { integer(section, key, int(value)); }
    void boolean(const QString &section, const QString &key, bool value)
    {
        m_ok = m_ini.writeBool(section, key, value) && m_ok;
    }
    void real(const QString &section, const QString &key, double value)
    {
        m_ok = m_ini.writeFloat(section, key, value) && m_ok;
    }
    bool ok() const { return m_ok; }

private:
    IniFile &m_ini;
    // Starts true, so a Writer that has written nothing reports success.
    bool m_ok = true;
};

} // namespace

StoredSettings ReadStoredSettings(const IniFile &ini, const StoredSettings &d)
{
    // v starts from the struct's own initial values, but each field below is assigned from the
    // file with d as the fallback, so a missing key yields d's value, not the struct's.
    StoredSettings v;
    v.Left = ini.readInteger(Position, QStringLiteral("Left"), d.Left);
    v.Top = ini.readInteger(Position, QStringLiteral("Top"), d.Top);

    v.FileName = ini.readString(File1, QStringLiteral("Name"), d.FileName);
    // Out-of-range positions are clamped, not defaulted: 5 becomes 1, -7 becomes -1.
    v.Position = qBound(-1, ini.readInteger(File1, QStringLiteral("Position"), d.Position), 1);
    v.Blend = ini.readBool(File1, QStringLiteral("Blend"), d.Blend);
    v.Outline = ini.readBool(File1, QStringLiteral("Outline"), d.Outline);
    v.Shadow = ini.readBool(File1, QStringLiteral("Shadow"), d.Shadow);

    v.FontName = ini.readString(Font1, QStringLiteral("Name"), d.FontName);
    v.FontColor = readColor(ini, Font1, QStringLiteral("Color"), d.FontColor);
    v.FontSize = readFontSize(ini, Font1, QStringLiteral("Size"), d.FontSize);
    // The character set keeps only its low byte, wrapping rather than clamping: 300 is read as 44.
    v.FontCharset = ini.readInteger(Font1, QStringLiteral("Charset"), d.FontCharset) & 0xFF;
    v.FontBold = ini.readBool(Font1, QStringLiteral("Bold"), d.FontBold);
    v.FontItalic = ini.readBool(Font1, QStringLiteral("Italic"), d.FontItalic);
    v.FontUnderline = ini.readBool(Font1, QStringLiteral("Underline"), d.FontUnderline);
    v.FontStrikeOut = ini.readBool(Font1, QStringLiteral("StrikeOut"), d.FontStrikeOut);
    v.Zoom = ini.readFloat(Font1, QStringLiteral("Zoom"), d.Zoom);
    // Only an exact 0 is replaced, and by 1.0 rather than by d.Zoom, so a default of 0 cannot come
    // through either.
    if (v.Zoom == 0)
        v.Zoom = 1.0;

    // The three sections share one key name, Color1.
    v.BackgroundColor = readColor(ini, Background, QStringLiteral("Color1"), d.BackgroundColor);
    v.ShadowColor = readColor(ini, Shadow, QStringLiteral("Color1"), d.ShadowColor);
    v.OutlineColor = readColor(ini, Outline, QStringLiteral("Color1"), d.OutlineColor);
    v.TaskBar = ini.readBool(Settings, QStringLiteral("TaskBar"), d.TaskBar);

    v.Autostart.ApplicationName = ini.readString(Autostart, QStringLiteral("ApplicationName"), d.Autostart.ApplicationName);
    v.Autostart.Enable = ini.readBool(Autostart, QStringLiteral("Enable"), d.Autostart.Enable);

    v.Osd.FontName = ini.readString(Osd, QStringLiteral("FontName"), d.Osd.FontName);
    v.Osd.FontColor = readColor(ini, Osd, QStringLiteral("FontColor"), d.Osd.FontColor);
    v.Osd.Size = readFontSize(ini, Osd, QStringLiteral("Size"), d.Osd.Size);
    v.Osd.Bold = ini.readBool(Osd, QStringLiteral("Bold"), d.Osd.Bold);
    v.Osd.Italic = ini.readBool(Osd, QStringLiteral("Italic"), d.Osd.Italic);
    v.Osd.Underline = ini.readBool(Osd, QStringLiteral("Underline"), d.Osd.Underline);
    v.Osd.StrikeOut = ini.readBool(Osd, QStringLiteral("StrikeOut"), d.Osd.StrikeOut);
    v.Osd.BgColor = readColor(ini, Osd, QStringLiteral("BgColor"), d.Osd.BgColor);
    v.Osd.Show = ini.readBool(Osd, QStringLiteral("Show"), d.Osd.Show);
    v.Osd.TrnspBg = ini.readBool(Osd, QStringLiteral("TrnspBg"), d.Osd.TrnspBg);
    // The OSD blend is clamped while the OSD position below wraps: a blend of 300 reads as 255, a
    // position of 258 reads as 2.
    v.Osd.Blend = qBound(0, ini.readInteger(Osd, QStringLiteral("Blend"), d.Osd.Blend), 255);
    v.Osd.Position = quint8(ini.readInteger(Osd, QStringLiteral("Position"), d.Osd.Position) & 0xFF);
    return v;
}

bool WriteStoredSettings(IniFile &ini, const StoredSettings &v, bool rememberFile)
{
    Writer w(ini);
    w.integer(Position, QStringLiteral("Left"), v.Left);
    w.integer(Position, QStringLiteral("Top"), v.Top);

    // Without rememberFile the Name key is left untouched, so a file name stored earlier stays in
    // the file rather than being cleared.
    if (rememberFile)
        w.string(File1, QStringLiteral("Name"), v.FileName);
    // Values are written as they stand; the range rules apply only when they are read back.
    w.integer(File1, QStringLiteral("Position"), v.Position);
    w.boolean(File1, QStringLiteral("Blend"), v.Blend);
    w.boolean(File1, QStringLiteral("Outline"), v.Outline);
    w.boolean(File1, QStringLiteral("Shadow"), v.Shadow);

    w.string(Font1, QStringLiteral("Name"), v.FontName);
    w.color(Font1, QStringLiteral("Color"), v.FontColor);
    w.integer(Font1, QStringLiteral("Size"), v.FontSize);
    w.integer(Font1, QStringLiteral("Charset"), v.FontCharset);
    w.boolean(Font1, QStringLiteral("Bold"), v.FontBold);
    w.boolean(Font1, QStringLiteral("Italic"), v.FontItalic);
    w.boolean(Font1, QStringLiteral("Underline"), v.FontUnderline);
    w.boolean(Font1, QStringLiteral("StrikeOut"), v.FontStrikeOut);
    // A zoom of 0 is written as 0; ReadStoredSettings turns it into 1.0 on the next read.
    w.real(Font1, QStringLiteral("Zoom"), v.Zoom);

    w.color(Background, QStringLiteral("Color1"), v.BackgroundColor);
    w.color(Shadow, QStringLiteral("Color1"), v.ShadowColor);
    w.color(Outline, QStringLiteral("Color1"), v.OutlineColor);
    w.boolean(Settings, QStringLiteral("TaskBar"), v.TaskBar);

    w.string(Autostart, QStringLiteral("ApplicationName"), v.Autostart.ApplicationName);
    w.boolean(Autostart, QStringLiteral("Enable"), v.Autostart.Enable);

    w.string(Osd, QStringLiteral("FontName"), v.Osd.FontName);
    w.color(Osd, QStringLiteral("FontColor"), v.Osd.FontColor);
    w.integer(Osd, QStringLiteral("Size"), v.Osd.Size);
    w.boolean(Osd, QStringLiteral("Bold"), v.Osd.Bold);
    w.boolean(Osd, QStringLiteral("Italic"), v.Osd.Italic);
    w.boolean(Osd, QStringLiteral("Underline"), v.Osd.Underline);
    w.boolean(Osd, QStringLiteral("StrikeOut"), v.Osd.StrikeOut);
    w.color(Osd, QStringLiteral("BgColor"), v.Osd.BgColor);
    w.boolean(Osd, QStringLiteral("Show"), v.Osd.Show);
    w.boolean(Osd, QStringLiteral("TrnspBg"), v.Osd.TrnspBg);
    w.integer(Osd, QStringLiteral("Blend"), v.Osd.Blend);
    w.integer(Osd, QStringLiteral("Position"), v.Osd.Position);
    // True only when every write above succeeded.
    return w.ok();
}
