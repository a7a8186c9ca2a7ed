#pragma once
// The command line and the hand-over text: what a start names (a subtitle file, a start number,
// "/play") and how a second copy passes its arguments to the copy that already runs.
// Plain functions over strings, tested without a window.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// What the command line or the last hand-over asked for.
struct CommandLineState {
    bool CLFlag = false;      // a subtitle file was named; it is opened instead of the remembered one
    QString CLFile1;          // that file
    int CLStartFrom1 = 1;     // start subtitle number; never negative
    bool CLStartFlag = false; // start the show at once ("/play")

    bool operator==(const CommandLineState &) const = default;
};

// The switch that starts the show at once; compared exactly, case included.
inline const QString PlaySwitch = QStringLiteral("/play");

// Reads argument 2 ("/play", or a start number after one leading character such as "/25" or
// "-25") and argument 3 ("/play" after a number) into state. An empty argument 2 names nothing.
// False when argument 2 is neither "/play" nor a number: the start number then stays 1 and
// nothing starts.
bool ReadStartArguments(CommandLineState &state, const QString &argument2, const QString &argument3);

// The state a start with these arguments (the program name left out) asks for. Without a first
// argument the others are ignored.
CommandLineState ParseCommandLine(const QStringList &arguments);

// Argument 1 "|" argument 2 "|" argument 3; missing arguments are empty.
QString BuildHandOverText(const QStringList &arguments);

// The three arguments of a hand-over text, whole (a Linux path reaches 4096 bytes). A text
// without "|" gives an empty first argument.
QStringList SplitHandOverText(const QString &text);

// The hand-over text as sent: UTF-16, little-endian, ending with a NUL.
QByteArray HandOverTextToBytes(const QString &text);
// The text in received bytes: whole UTF-16 units only (an odd last byte is dropped), up to the
// first NUL or the end of the bytes, whichever comes first.
QString HandOverTextFromBytes(QByteArrayView bytes);

// Whether the removal of the splash window starts the show: "/play" came with a file, and that
// file was loaded (Go is enabled).
inline bool StartsShowAtOnce(const CommandLineState &state, bool goEnabled)
{
    return state.CLFlag && state.CLStartFlag && goEnabled;
}

// The arguments as a second copy hands them over: a relative file name made absolute against
// the second copy's working folder, since the first copy's is another.
QStringList HandOverArguments(QStringList arguments, const QString &workingDir);

// What a start asks for before anything needs a display: the designed arguments, or help,
// the version, or an option not understood. Qt's own options (-platform, -display, -style and
// the rest, with one dash or two) are left for Qt and kept out of the designed arguments; "--"
// ends the options, so a file whose name starts with "--" can still be named.
struct ProgramOptions {
    enum class Action { Run, Help, Version, Unknown };
    Action action = Action::Run;
    QString unknown;       // the option not understood
    QStringList arguments; // file, start number, "/play"
    QString display;       // the value of Qt's -display, if given
    QString platform;      // the value of Qt's -platform, if given

    bool operator==(const ProgramOptions &) const = default;
};
ProgramOptions ParseProgramOptions(const QStringList &arguments);

// The text of --help, and of --version for this version number.
QString UsageText();
QString VersionText(const QString &version);

// In a Wayland session with an X server at hand (XWayland) the program runs on X11, which its
// colour key, hot keys and stacking need: "xcb" then, unless the user chose a platform
// (QT_QPA_PLATFORM or -platform). Empty: leave the choice to Qt.
QString PreferredPlatform(const QString &qpaPlatform, const QString &platformArgument, const QString &sessionType,
                          const QString &waylandDisplay, const QString &x11Display);

// The display the program will show on, as the single instance tells copies apart: the X
// display without its screen number (":0.0" and ":0" are one), "wayland:<name>" for a Wayland
// display, the platform's name for others (offscreen). Empty when no display is known.
QString InstanceDisplay(const QString &platform, const QString &x11Display, const QString &waylandDisplay);
