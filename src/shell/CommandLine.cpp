/*
 * Turns a start's arguments into what the program should do, and carries them from a second copy
 * to the copy already running. ParseProgramOptions first takes Qt's own options and
 * --help/--version out of the arguments; what remains goes to ParseCommandLine, which reads the
 * file, start number and "/play" through ReadStartArguments. A second copy makes its file name
 * absolute with HandOverArguments, joins the arguments with BuildHandOverText and encodes them
 * with HandOverTextToBytes; the receiver reverses this with HandOverTextFromBytes and
 * SplitHandOverText. PreferredPlatform and InstanceDisplay decide, from environment values passed
 * in, which platform to ask Qt for and which display a copy belongs to.
 */
#include "CommandLine.h"

#include <QDir>
#include <QSet>
#include <QtEndian>

#include <limits>
#include <optional>

namespace {

// At most this many characters after the leading one make up the start number.
constexpr qsizetype StartNumberDigits = 10;

// A decimal integer with an optional sign that fits 32 bits; nothing for anything else.
std::optional<int> parseDecimal(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    // A lone "+" or "-", like an empty text, leaves nothing to read and is refused just below.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return std::nullopt;
    // The limit is one higher for a negative number, so "-2147483648" gives the smallest int.
    // Since magnitude never exceeds the limit before it is multiplied, it stays far inside qint64.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return int(negative ? -magnitude : magnitude);
}

} // namespace

bool ReadStartArguments(CommandLineState &state, const QString &argument2, const QString &argument3)
{
    if (argument2.isEmpty())
        return true;
    if (argument2 == PlaySwitch) {
        state.CLStartFlag = true;
        return true;
    }
    // The first character is dropped whatever it is, so "/25" and "-25" both read "25" and give
    // 25; "/-5" gives -5, which becomes 0 below; "/" leaves "", which is refused. Past 10
    // characters the rest is ignored: "/123456789012" gives 1234567890.
    const std::optional<int> number = parseDecimal(argument2.mid(1, StartNumberDigits));
    if (!number)
        return false;
    state.CLStartFrom1 = qMax(0, *number);
    // "/play" counts only as argument 3 when argument 2 is a number; anything else there clears
    // the flag.
    state.CLStartFlag = argument3 == PlaySwitch;
    return true;
}

CommandLineState ParseCommandLine(const QStringList &arguments)
{
    CommandLineState state;
    const QString file = arguments.value(0);
    if (file.isEmpty())
        return state;
    // The file is taken even when the start arguments turn out to be invalid.
    state.CLFlag = true;
    state.CLFile1 = file;
    // A start number that is no number leaves the start at 1 and nothing starting.
    ReadStartArguments(state, arguments.value(1), arguments.value(2));
    return state;
}

QString BuildHandOverText(const QStringList &arguments)
{
    // Missing arguments give empty fields: ["a.srt"] becomes "a.srt||".
    return arguments.value(0) + u'|' + arguments.value(1) + u'|' + arguments.value(2);
}

QStringList SplitHandOverText(const QString &text)
{
    const QString &cut = text;
    const qsizetype first = cut.indexOf(u'|');
    // Without any bar all three fields are empty, even when the text is not.
    if (first < 0)
        return {QString(), QString(), QString()};
    const qsizetype second = cut.indexOf(u'|', first + 1);
    // Example: "a|b" gives ["a","b",""]. With two bars, everything after the second, further bars
    // included, is the third field: "a|b|c|d" gives third field "c|d".
    if (second < 0)
        return {cut.left(first), cut.mid(first + 1), QString()};
    return {cut.left(first), cut.mid(first + 1, second - first - 1), cut.mid(second + 1)};
}

QByteArray HandOverTextToBytes(const QString &text)
{
    // The extra unit stays zero and forms the NUL: "ab" gives the six bytes 61 00 62 00 00 00.
    QByteArray bytes((text.size() + 1) * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), bytes.data() + 2 * i);
    return bytes;
}

QString HandOverTextFromBytes(QByteArrayView bytes)
{
    QString text;
    // Integer division drops an odd last byte: 5 bytes give 2 units.
    const qsizetype units = bytes.size() / 2;
    text.reserve(units);
    for (qsizetype i = 0; i < units; ++i) {
        const quint16 unit = qFromLittleEndian<quint16>(bytes.data() + 2 * i);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

QStringList HandOverArguments(QStringList arguments, const QString &workingDir)
{
    // Only a non-empty first argument is changed. An absolute name stays as it is; cleanPath
    // removes ".." steps, so "sub/../a.srt" in "/home/u" gives "/home/u/a.srt".
    if (!arguments.isEmpty() && !arguments.first().isEmpty())
        arguments.first() = QDir::cleanPath(QDir(workingDir).absoluteFilePath(arguments.first()));
    return arguments;
}

namespace {

// Qt's own command-line options (QGuiApplication, QApplication and the X11 platform), which
// Qt takes out of the arguments before the program sees them.
const QSet<QString> &qtOptionsWithValue()
{
    static const QSet<QString> options{
        "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
        "qwindowtitle", "title", "qwindowicon", "icon", "display", "name", "session", "style",
        "stylesheet", "visual", "ncols", "cmap"};
    return options;
}

const QSet<QString> &qtFlags()
{
    static const QSet<QString> flags{"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    return flags;
}

} // namespace

ProgramOptions ParseProgramOptions(const QStringList &arguments)
{
    ProgramOptions options;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // After "--", and for a lone "-" or any word without a dash, the argument is kept as is.
        if (optionsEnded || !argument.startsWith(u'-') || argument == u"-") {
            options.arguments.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        const bool doubleDash = argument.startsWith(u"--");
        const QString name = argument.mid(doubleDash ? 2 : 1);
        // A Qt option with a value takes the next argument with it. Given last, with no value
        // after it, it falls through: with one dash it is kept as an argument, with two dashes it
        // becomes the unknown option.
        if (qtOptionsWithValue().contains(name) && i + 1 < arguments.size()) {
            const QString value = arguments[++i];
            if (name == u"display")
                options.display = value;
            else if (name == u"platform")
                options.platform = value;
            continue;
        }
        // The QML debugger option carries its value after "=" in the same argument, so it is
        // matched by prefix.
        if (qtFlags().contains(name) || name.startsWith(u"qmljsdebugger="))
            continue;
        if (!doubleDash) {
            options.arguments.append(argument); // a start number such as -25, or a file's name
            continue;
        }
        // Example: "--version --help" gives Version; an unknown option also blocks every later
        // one.
        if (options.action != ProgramOptions::Action::Run)
            continue; // the first option decides
        if (name == u"help") {
            options.action = ProgramOptions::Action::Help;
        } else if (name == u"version") {
            options.action = ProgramOptions::Action::Version;
        } else {
            options.action = ProgramOptions::Action::Unknown;
            options.unknown = argument;
        }
    }
    return options;
}

QString UsageText()
{
    return QStringLiteral(
        "Usage: quillcast-lite [FILE [/N] [/play]]\n"
        "       quillcast-lite --help | --version\n"
        "\n"
        "Shows the subtitles of FILE (SubRip .srt, MicroDVD .sub or .txt) over whatever else is on\n"
        "the screen, while the film plays in another program.\n"
        "\n"
        "  FILE       the subtitle file to open instead of the one opened last\n"
        "  /N         start from subtitle number N (any one leading character: /25 or -25)\n"
        "  /play      start the show at once\n"
        "  --help     print this text and exit\n"
        "  --version  print the version and exit\n"
        "  --         end of options: a FILE after it may start with \"--\"\n"
        "\n"
        "While a copy runs on the same display, a new start with a FILE hands the FILE, N and\n"
        "/play to that copy and ends.\n");
}

QString VersionText(const QString &version)
{
    return QStringLiteral("Quillcast Lite %1\n").arg(version);
}

QString PreferredPlatform(const QString &qpaPlatform, const QString &platformArgument, const QString &sessionType,
                          const QString &waylandDisplay, const QString &x11Display)
{
    // An explicit choice of platform, or no X display to run on, leaves the choice to Qt.
    if (!qpaPlatform.isEmpty() || !platformArgument.isEmpty() || x11Display.isEmpty())
        return {};
    // Either a session type of "wayland" in any letter case or a non-empty Wayland display counts
    // as a Wayland session.
    const bool wayland = sessionType.compare(u"wayland", Qt::CaseInsensitive) == 0 || !waylandDisplay.isEmpty();
    return wayland ? QStringLiteral("xcb") : QString();
}

QString InstanceDisplay(const QString &platform, const QString &x11Display, const QString &waylandDisplay)
{
    // "xcb:option=..." and the like name the platform before the colon.
    const QString name = platform.section(u':', 0, 0).toLower();
    const auto x11 = [&x11Display] {
        // host:display.screen: one copy per display, whatever the screen.
        const qsizetype colon = x11Display.lastIndexOf(u':');
        // The dot is looked for only after the last colon, so a dot in the host name stays:
        // "h.x:1.2" gives "h.x:1". Without a colon, or without a dot after it, the value is
        // returned whole.
        const qsizetype dot = x11Display.indexOf(u'.', colon < 0 ? 0 : colon);
        return colon >= 0 && dot > colon ? x11Display.left(dot) : x11Display;
    };
    const auto wayland = [&waylandDisplay] {
        // Without a named Wayland display, "wayland-0" is used.
        return QStringLiteral("wayland:") + (waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay);
    };
    if (name == u"xcb")
        return x11();
    if (name.startsWith(u"wayland"))
        return wayland();
    // Any other platform name stands as it is, e.g. "offscreen".
    if (!name.isEmpty())
        return name;
    // No platform given: an X display wins over a Wayland display.
    if (!x11Display.isEmpty())
        return x11();
    return waylandDisplay.isEmpty() ? QString() : wayland();
}
