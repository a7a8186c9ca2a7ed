#include "CommandLine.h"

#include <QDir>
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
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return std::nullopt;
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
    const std::optional<int> number = parseDecimal(argument2.mid(1, StartNumberDigits));
    if (!number)
        return false;
    state.CLStartFrom1 = qMax(0, *number);
    state.CLStartFlag = argument3 == PlaySwitch;
    return true;
}

CommandLineState ParseCommandLine(const QStringList &arguments)
{
    CommandLineState state;
    const QString file = arguments.value(0);
    if (file.isEmpty())
        return state;
    state.CLFlag = true;
    state.CLFile1 = file;
    // A start number that is no number leaves the start at 1 and nothing starting.
    ReadStartArguments(state, arguments.value(1), arguments.value(2));
    return state;
}

QString BuildHandOverText(const QStringList &arguments)
{
    return arguments.value(0) + u'|' + arguments.value(1) + u'|' + arguments.value(2);
}

QStringList SplitHandOverText(const QString &text)
{
    QString cut = text.left(MaxHandOverLength);
    if (!cut.isEmpty() && cut.back().isHighSurrogate() && cut.size() < text.size())
        cut.chop(1);
    const qsizetype first = cut.indexOf(u'|');
    if (first < 0)
        return {QString(), QString(), QString()};
    const qsizetype second = cut.indexOf(u'|', first + 1);
    if (second < 0)
        return {cut.left(first), cut.mid(first + 1), QString()};
    return {cut.left(first), cut.mid(first + 1, second - first - 1), cut.mid(second + 1)};
}

QByteArray HandOverTextToBytes(const QString &text)
{
    QByteArray bytes((text.size() + 1) * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), bytes.data() + 2 * i);
    return bytes;
}

QString HandOverTextFromBytes(QByteArrayView bytes)
{
    QString text;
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
    if (!arguments.isEmpty() && !arguments.first().isEmpty())
        arguments.first() = QDir::cleanPath(QDir(workingDir).absoluteFilePath(arguments.first()));
    return arguments;
}
