#pragma once

// Driving the real program from outside, as a user would, with xdotool.

#include <QProcess>
#include <QString>
#include <QStringList>

// Output of one xdotool command; empty when it failed or found nothing.
inline QString xdotool(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Ids of the visible windows whose name matches the pattern.
inline QStringList visibleWindows(const QString &pattern)
{
    const QString ids =
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
    return ids.isEmpty() ? QStringList{} : ids.split(u'\n');
}

// The first visible window whose name matches the pattern; empty when there is none.
inline QString findWindow(const QString &pattern)
{
    const QStringList ids = visibleWindows(pattern);
    return ids.isEmpty() ? QString() : ids.first();
}
