#pragma once

#include <QByteArray>
#include <QString>

// One line of an INI file as it sits on disk, with what it means to a reader.
// The bytes are kept as read so that lines nobody rewrites go back to disk unchanged.
struct IniLine
{
    enum Kind {
        Blank,    // empty, or only whitespace
        Comment,  // starts with ';'
        Other,    // neither a section nor a key: kept, never read
        Section,  // "[name]"
        Key,      // "name=value"
    };

    QByteArray raw;     // the line's bytes without its line end
    QByteArray ending;  // "\r\n", "\n", or empty for a last line without one
    Kind kind = Blank;
    QString name;       // section or key name, trimmed
    QString value;      // key value, trimmed, quotes still on

    // Classifies `raw` the way the Windows profile functions read a line.
    static IniLine parse(QByteArray raw, QByteArray ending);
};

// Text of one line: UTF-8 when the bytes are valid UTF-8, else Windows-1252 (files written by the
// Windows version of the program, or by hand in an old editor). Deciding per line keeps a file
// readable when lines of both kinds end up in it.
QString decodeIniText(const QByteArray &bytes);

// Strips the whitespace the profile functions ignore around names and values.
QString trimIniSpace(const QString &text);
