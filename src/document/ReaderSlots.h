#pragma once
// What both readers share: the stream a load appends, the making of a reader slot, and the two
// forms of each text (as read, and converted for the font's code page).

#include "SubtitleDocument.h"

#include <QString>

// Converts a line as read for display: Unicode text stays as it is, 8-bit text is re-read with
// the code page of the font's character set.
QString ConvertReadText(const QString &text, bool unicode, int codePage);

// Recomputes TextSub and txt of slots 0 .. count-1 from TextOrig and txtOrig for a new code page.
// Slots read as Unicode keep their text.
void ReconvertSubtitles(TSubtitleDocument &doc, int count, int codePage);

class StreamContext {
public:
    StreamContext(const TSubtitleDocument &doc, bool unicode, int codePage);

    int C0() const { return c0; }
    bool Unicode() const { return unicode; }
    qint32 StreamNo() const { return streamNo; }
    // How many slots this stream may add before the document is full.
    int Room() const { return TSubtitleDocument::MaxCount - c0; }

    // A fresh reader slot of the given dialect.
    TSub NewSlot(quint8 mode) const;
    // Sets the slot's times on the document's time line and its stream number.
    void SetTimes(TSub &sub, TTime show, TTime hide) const;
    // Appends one text line to a SubRip slot and its preview.
    void AppendTextLine(TSub &sub, TPrew &prew, const QString &line) const;
    // Sets the single text line of a MicroDVD slot and its preview.
    void SetText(TSub &sub, TPrew &prew, const QString &text) const;

    QString Convert(const QString &text) const { return ConvertReadText(text, unicode, codePage); }

private:
    int c0;
    bool unicode;
    int codePage;
    TTime offset = 0;
    qint32 streamNo = 1;
};

// The text of a slot that holds no text: one space, so that playback can move past it.
const QStringList &SpaceText();
