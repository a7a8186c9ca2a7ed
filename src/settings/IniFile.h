#pragma once

#include "IniLine.h"

#include <QList>
#include <QString>

// The settings file as the Windows profile functions see it, held in memory.
//
// Reads give the default for anything missing or unreadable. Writes change only the line of
// their key (appending a new key to the end of its section and a new section to the end of the
// file); every other line, with its own bytes and line end, goes back to disk untouched.
// Section and key names compare without regard to case. Where a name occurs twice, the first
// section of that name and the first key in it count, for reading and writing alike.
class IniFile
{
public:
    // Reads `fileName` now; a missing file is an empty one, and a file that is not this user's
    // own regular file of at most 1 MiB is an unreadable one (see SettingsFileIo). `decimalSeparator` is the one the
    // user's locale writes numbers with (QLocale().decimalPoint() in the program).
    explicit IniFile(QString fileName, QString decimalSeparator);

    QString fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    double readFloat(const QString &section, const QString &key, double defaultValue) const;

    // False, with nothing changed, for an empty or padded name, or a name or value that would
    // break the line structure (line breaks, NUL; '=' or a leading ';' or '[' in a key name).
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool writeFloat(const QString &section, const QString &key, double value);

    // Replaces the file with the text in memory, atomically: a new file beside it is renamed
    // over it, so a failure leaves the old file as it was. An existing file keeps its mode and
    // group; a new one is readable and writable by its owner only. Nothing is written when
    // nothing changed. Refuses to replace a file that exists but could not be read, and
    // whatever SettingsFileIo::replace refuses.
    bool save();

    // "Unable to write to <path>" after a failed save, else empty.
    QString errorString() const { return m_error; }

    // The whole file as it would be saved.
    QByteArray toBytes() const;

private:
    void load();
    qsizetype findKey(const QString &section, const QString &key) const;
    qsizetype findSection(const QString &section) const;
    qsizetype sectionEnd(qsizetype header) const;
    void insertLine(qsizetype at, const QString &text);

    QString m_fileName;
    QString m_decimalSeparator;
    QList<IniLine> m_lines;
    QByteArray m_bom;               // a UTF-8 byte-order mark the file started with, kept
    QByteArray m_newLineEnding;     // for lines we add: the file's own, LF for a new file
    bool m_readFailed = false;
    bool m_modified = false;
    QString m_error;
};
