#pragma once

// Small helpers shared by the settings-file tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file made of a few short ASCII lines with a neighbour nobody asked for.
inline const QByteArray kSample = "; written by hand\n"
                           "[Position]\n"
                           "Left = 100\n"
                           "Top=200\n"
                           "\n"
                           "[Other]\n"
                           "Keep=  this  \n";
