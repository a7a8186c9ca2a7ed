#pragma once
// The subtitle document: every subtitle of the open file, in file order, with its preview text.
// The main window owns one instance; the loader and the reconversion write it, everything else
// only reads it by index.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

// Subtitle and clock times count days: one millisecond is 1/86400000.
using TTime = double;

constexpr double MsPerDay = 86400000.0;
constexpr TTime OneSecond = 1.0 / 86400.0;

// Markup dialect of a subtitle's text; also the subtitle label's text type.
enum : quint8 { ModeFiller = 0, ModeSubRip = 1, ModeMicroDvd = 2 };

// One subtitle.
struct TSub {
    TTime Show = 0;
    TTime Hide = 0;
    quint8 Mode = 0;
    qint32 StreamNo = 0;
    qint32 StreamFrom = 0;
    QStringList TextSub;  // display text, converted for the font's character set, markup kept
    QStringList TextOrig; // the same lines as decoded from the file
    bool UFlag = false;   // the text was read as Unicode and is never converted
};

// Markup-free preview of one subtitle, lines joined by CR LF.
struct TPrew {
    QString txt;
    QString txtOrig;
};

class TSubtitleDocument {
public:
    // The most subtitles a document holds (its count is 16 bits wide).
    static constexpr int MaxCount = 65535;

    std::vector<TSub> Subt1;
    std::vector<TPrew> Prew1;
    quint16 Cnt1 = 0;
    QString StrListFile1;

    // The document side of clearing: no subtitles and no file afterwards.
    void Clear();

    // Hide of the last slot minus Show of slot 0; 0 for an empty document.
    TTime TotalLength() const;
};
