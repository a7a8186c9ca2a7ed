/*
 * Holds a settings file in memory as a list of parsed lines and maps section and key reads and
 * writes onto them. The constructor loads once: the bytes are split at each LF, a CR just before
 * it is kept as part of that line's ending, and each piece is classified by IniLine::parse. Reads
 * find the first matching section header, then the first matching key before the next header, and
 * decode its value through IniValue. Writes edit or insert lines and set m_modified, and save
 * joins every line's raw bytes and ending back together for SettingsFileIo::replace.
 */
#include "IniFile.h"

#include "IniValue.h"
#include "SettingsFileIo.h"

#include <QDir>

namespace {

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Text that would end a line early, or that a reader would take for something else.
bool breaksLine(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar(0));
}

bool validSectionName(const QString &name)
{
    return !name.isEmpty() && trimIniSpace(name) == name && !breaksLine(name);
}

bool validKeyName(const QString &name)
{
    return validSectionName(name) && !name.contains(u'=') && !name.startsWith(u';')
        && !name.startsWith(u'[');
}

} // namespace

IniFile::IniFile(QString fileName, QString decimalSeparator)
    : m_fileName(std::move(fileName)), m_decimalSeparator(std::move(decimalSeparator))
{
    load();
}

void IniFile::load()
{
    SettingsFileIo::ReadResult read = SettingsFileIo::read(m_fileName);
    // Only Refused counts: a Missing file leaves this false so a new file can be saved, while an
    // existing file that could not be read blocks every save.
    m_readFailed = read.status == SettingsFileIo::ReadStatus::Refused;
    QByteArray data = std::move(read.bytes);
    // The mark is removed before splitting so the first line parses without it, and kept in m_bom
    // so toBytes writes it back first.
    if (data.startsWith(kUtf8Bom)) {
        m_bom = kUtf8Bom;
        data.remove(0, kUtf8Bom.size());
    }
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype newline = data.indexOf('\n', start);
        // A last line without LF gets an empty ending; data that ends in LF adds no extra empty
        // line, because the loop stops when start reaches the size.
        if (newline < 0) {
            m_lines.append(IniLine::parse(data.mid(start), {}));
            break;
        }
        qsizetype end = newline;
        QByteArray ending("\n");
        // end > start stops an empty line from looking back at the previous line's last byte.
        if (end > start && data[end - 1] == '\r') {
            --end;
            ending = "\r\n";
        }
        // The first line end in the file decides the ending of every line added later.
        if (m_newLineEnding.isEmpty())
            m_newLineEnding = ending;
        m_lines.append(IniLine::parse(data.mid(start, end - start), ending));
        start = newline + 1;
    }
    if (m_newLineEnding.isEmpty())
        m_newLineEnding = "\n";
}

qsizetype IniFile::findSection(const QString &section) const
{
    if (section.isEmpty())
        return -1;  // keys above the first section belong to no name
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == IniLine::Section && sameName(m_lines[i].name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    // The section's body runs from the line after its header up to the next header, or to the end
    // of the file.
    qsizetype i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != IniLine::Section)
        ++i;
    return i;
}

qsizetype IniFile::findKey(const QString &section, const QString &key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return -1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == IniLine::Key && sameName(m_lines[i].name, key))
            return i;
    }
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype at = findKey(section, key);
    return at >= 0 ? IniValue::stringFromStored(m_lines[at].value) : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const qsizetype at = findKey(section, key);
    if (at < 0)
        return defaultValue;
    // A value that is not wholly a number, such as "12abc", gives the default rather than 12.
    return IniValue::parseInteger(IniValue::stringFromStored(m_lines[at].value)).value_or(defaultValue);
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any nonzero number reads as true; a non-numeric value falls back to the default through
    // readInteger.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString &section, const QString &key, double defaultValue) const
{
    const qsizetype at = findKey(section, key);
    if (at < 0)
        return defaultValue;
    return IniValue::parseFloat(IniValue::stringFromStored(m_lines[at].value), m_decimalSeparator)
        .value_or(defaultValue);
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!validSectionName(section) || !validKeyName(key) || breaksLine(value))
        return false;
    const QString stored = IniValue::storedFromString(value);
    if (const qsizetype at = findKey(section, key); at >= 0) {
        IniLine &line = m_lines[at];
        // An unchanged value keeps its line as the user wrote it.
        if (line.value == stored || IniValue::stringFromStored(line.value) == value)
            return true;
        // line.name is reused rather than key, so the name keeps the spelling and case it has in
        // the file, and the line keeps its own ending.
        line = IniLine::parse((line.name + u'=' + stored).toUtf8(), line.ending);
    } else if (const qsizetype header = findSection(section); header >= 0) {
        // After the section's last entry, so blank lines and remarks before the next section
        // stay with it.
        qsizetype at = sectionEnd(header);
        // Example: lines [A], x=1, blank, ;note, [B]. sectionEnd gives the index of [B], the loop
        // steps back over ;note and the blank, and the new key lands right after x=1.
        while (at - 1 > header
               && (m_lines[at - 1].kind == IniLine::Blank || m_lines[at - 1].kind == IniLine::Comment))
            --at;
        insertLine(at, key + u'=' + stored);
    } else {
        // A blank line separates the new section from what comes before it, unless the file
        // already ends in one.
        if (!m_lines.isEmpty() && m_lines.last().kind != IniLine::Blank)
            insertLine(m_lines.size(), QString());
        insertLine(m_lines.size(), u'[' + section + u']');
        insertLine(m_lines.size(), key + u'=' + stored);
    }
    m_modified = true;
    return true;
}

void IniFile::insertLine(qsizetype at, const QString &text)
{
    // A last line read without a line end gets one first; otherwise the new line would join it on
    // disk.
    if (at > 0 && m_lines[at - 1].ending.isEmpty())
        m_lines[at - 1].ending = m_newLineEnding;
    m_lines.insert(at, IniLine::parse(text.toUtf8(), m_newLineEnding));
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeFloat(const QString &section, const QString &key, double value)
{
    return writeString(section, key, IniValue::formatFloat(value, m_decimalSeparator));
}

QByteArray IniFile::toBytes() const
{
    // Each line goes out as raw bytes plus its own ending, so mixed CRLF and LF ends survive.
    QByteArray bytes = m_bom;
    for (const IniLine &line : m_lines)
        bytes += line.raw + line.ending;
    return bytes;
}

bool IniFile::save()
{
    m_error.clear();
    if (!m_modified)
        return true;
    // A file we could not read would lose the user's other entries if we wrote over it.
    if (m_readFailed || !SettingsFileIo::replace(m_fileName, toBytes())) {
        m_error = QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(m_fileName));
        return false;
    }
    // Cleared only after a successful replace, so a failed save can be tried again.
    m_modified = false;
    return true;
}
