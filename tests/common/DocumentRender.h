#pragma once

// A document as short comparable lines, for reader tests.

#include "ReaderText.h"
#include "SubtitleDocument.h"

#include <QString>
#include <QStringList>

// One slot as "show-hide mMode text|lines «preview»", times in ms, preview breaks as "/".
inline QString render(const TSubtitleDocument &doc, int i)
{
    const TSub &s = doc.Subt1[i];
    QString preview = doc.Prew1[i].txt;
    preview.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
    return QStringLiteral("%1-%2 m%3 %4 «%5»")
        .arg(TimeToMilliseconds(s.Show))
        .arg(TimeToMilliseconds(s.Hide))
        .arg(s.Mode)
        .arg(s.TextSub.join(u'|'), preview);
}

inline QStringList renderAll(const TSubtitleDocument &doc)
{
    QStringList out;
    for (int i = 0; i < doc.Cnt1; ++i)
        out << render(doc, i);
    return out;
}
