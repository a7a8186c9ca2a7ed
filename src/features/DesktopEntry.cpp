// DesktopEntryCommand: what starting a freedesktop desktop entry (.desktop file) runs.
#include "DesktopEntry.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// A desktop entry is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxEntrySize = 256 * 1024;

// The string escapes of a desktop entry value: \s \n \t \r \\.
QString unescapeValue(const QString &value)
{
    // Copies the value one character at a time, and a backslash takes the character after it with
    // it. For example, "a\sb" becomes "a b" and "x\\y" becomes "x\y".
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash that is the last character has nothing to pair with, so it is copied as it
        // stands.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': out += u' '; break;
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'r': out += u'\r'; break;
        case '\\': out += u'\\'; break;
        default: out += c; out += next; break; // kept for the Exec quoting rules
        }
    }
    return out;
}

// Only keys of the [Desktop Entry] group are collected. Each line is trimmed, and blank and '#'
// lines are skipped. Any later group header, such as an action group, switches collection off
// again. A localized key such as "Name[fr]" is its own key, because the key is whatever comes
// before the first '='.
QHash<QString, QString> readMainGroup(const QByteArray &content)
{
    QHash<QString, QString> keys;
    bool inMain = false;
    for (const QByteArray &rawLine : content.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMain)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // A result of -1 means the line has no '=', and 0 means the key is empty; both lines are
        // ignored.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (!keys.contains(key)) // the first of a repeated key counts
            keys.insert(key, line.mid(eq + 1).trimmed());
    }
    return keys;
}

bool isTrue(const QString &value) { return value == QLatin1String("true"); }

} // namespace

// Spaces and tabs end an argument outside quotes. Inside quotes, a backslash escapes only " ` $
// and \. A quoted part joins the text around it, and haveArgument keeps an empty "" as an
// argument. For example, a "b c" x"y" "" gives [a, b c, xy, ""], and runs of spaces add nothing.
QStringList SplitDesktopExec(const QString &exec)
{
    QStringList arguments;
    QString current;
    bool inQuotes = false;
    bool haveArgument = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            if (c == u'"') {
                inQuotes = false;
            } else if (c == u'\\' && i + 1 < exec.size()
                       && QStringLiteral("\"`$\\").contains(exec.at(i + 1))) {
                current += exec.at(++i);
            } else {
                current += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            haveArgument = true;
        } else if (c == u' ' || c == u'\t') {
            if (haveArgument || !current.isEmpty())
                arguments << current;
            current.clear();
            haveArgument = false;
        } else {
            current += c;
        }
    }
    // The empty list leaves ReadDesktopEntry with no program, so the command comes out invalid.
    if (inQuotes)
        return {};
    if (haveArgument || !current.isEmpty())
        arguments << current;
    return arguments;
}

DesktopEntryCommand ReadDesktopEntry(const QByteArray &content, const QString &entryPath)
{
    // valid stays false on every early return below, so each one gives an invalid command.
    DesktopEntryCommand command;
    const QHash<QString, QString> keys = readMainGroup(content);
    if (isTrue(keys.value(QStringLiteral("Hidden"))))
        return command;
    const QString type = keys.value(QStringLiteral("Type"));
    // A link entry leaves program empty, and LaunchDesktopEntry takes that as the sign to open the
    // URL instead.
    if (type == QLatin1String("Link")) {
        command.url = unescapeValue(keys.value(QStringLiteral("URL")));
        command.valid = !command.url.isEmpty();
        return command;
    }
    if (type != QLatin1String("Application"))
        return command;
    const QString tryExec = unescapeValue(keys.value(QStringLiteral("TryExec")));
    // TryExec passes when the name is found on PATH, or when it is an absolute path to an
    // executable file.
    if (!tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty()
        && !(QFileInfo(tryExec).isAbsolute() && QFileInfo(tryExec).isExecutable()))
        return command;

    const QString icon = unescapeValue(keys.value(QStringLiteral("Icon")));
    const QString name = unescapeValue(keys.value(QStringLiteral("Name")));
    QStringList arguments;
    for (const QString &argument : SplitDesktopExec(unescapeValue(keys.value(QStringLiteral("Exec"))))) {
        // Codes that stand for files or URLs: none are given, so the argument goes.
        static const QStringList listCodes = {QStringLiteral("%F"), QStringLiteral("%U")};
        if (listCodes.contains(argument))
            continue;
        // %i becomes two arguments, "--icon" and the icon name, or vanishes when the entry has no
        // Icon.
        if (argument == QLatin1String("%i")) {
            if (!icon.isEmpty())
                arguments << QStringLiteral("--icon") << icon;
            continue;
        }
        QString expanded;
        bool dropped = false;
        // Expands the field codes inside one argument. A '%' at the very end is kept literally,
        // and "%%" gives a single '%'.
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument.at(i) != u'%' || i + 1 == argument.size()) {
                expanded += argument.at(i);
                continue;
            }
            const QChar code = argument.at(++i);
            switch (code.unicode()) {
            case '%': expanded += u'%'; break;
            case 'c': expanded += name; break;
            case 'k': expanded += entryPath; break;
            case 'f': case 'u': case 'F': case 'U': case 'd': case 'D': case 'n': case 'N': case 'v': case 'm':
                dropped = true; // a file or URL field, or a deprecated one: nothing to put in
                break;
            default: break; // unknown codes are removed
            }
        }
        // An argument made only of file codes, such as "%f", is removed. "--file=%f" keeps
        // "--file=".
        if (dropped && expanded.isEmpty())
            continue;
        arguments << expanded;
    }
    // An empty Exec, or one holding only file codes, leaves nothing to run.
    if (arguments.isEmpty())
        return command;
    if (isTrue(keys.value(QStringLiteral("Terminal"))))
        arguments = QStringList{QStringLiteral("x-terminal-emulator"), QStringLiteral("-e")} + arguments;
    command.program = arguments.takeFirst();
    command.arguments = arguments;
    command.workingDirectory = unescapeValue(keys.value(QStringLiteral("Path")));
    command.valid = true;
    return command;
}

bool LaunchDesktopEntry(const QString &path)
{
    QFile file(path);
    // The size is checked before opening, and the read below is capped at the same limit. A
    // missing path or a directory fails isFile.
    if (!QFileInfo(path).isFile() || file.size() > kMaxEntrySize || !file.open(QIODevice::ReadOnly))
        return false;
    // The absolute path is passed so that %k expands to a full path even when path is relative.
    const DesktopEntryCommand command = ReadDesktopEntry(file.read(kMaxEntrySize), QFileInfo(path).absoluteFilePath());
    if (!command.valid)
        return false;
    // program is empty only for a link entry, which is valid only with a non-empty URL.
    if (command.program.isEmpty())
        return QDesktopServices::openUrl(QUrl(command.url));
    return QProcess::startDetached(command.program, command.arguments, command.workingDirectory);
}
