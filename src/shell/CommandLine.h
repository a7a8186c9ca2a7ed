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

// Longest hand-over text the receiver looks at, in UTF-16 units.
inline constexpr qsizetype MaxHandOverLength = 256;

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

// The three arguments of a hand-over text, after cutting it to MaxHandOverLength units (a
// character cut in half goes too). A text without "|" gives an empty first argument.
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
