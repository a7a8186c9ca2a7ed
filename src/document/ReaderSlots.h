#pragma once
// What both readers share: the stream a load appends, the making of a reader slot, and the two
// forms of each text (as read, and converted for the font's code page).

#include "SubtitleDocument.h"

#include <QString>
#include <QStringView>

#include <array>
#include <limits>

// Converts a line as read for display: Unicode text stays as it is, 8-bit text is re-read with
// the code page of the font's character set.
QString ConvertReadText(const QString &text, bool unicode, int codePage);

// Recomputes TextSub and txt of slots 0 .. count-1 from TextOrig and txtOrig for a new code page.
// Slots read as Unicode keep their text.
void ReconvertSubtitles(TSubtitleDocument &doc, int count, int codePage);

// What one subtitle keeps of its text: no more lines, nor longer ones, than a subtitle window can
// ever show; the rest of a block is read past and dropped.
constexpr qsizetype MaxSubtitleLines = 100;
constexpr qsizetype MaxSubtitleLineLength = 8192;

// Bytes of memory the text of a load may take, for a file of so many characters: a few times the
// text, which real subtitle files never reach, so that a file of millions of tiny lines cannot
// make the document a hundred times its size.
qint64 TextBudgetFor(qsizetype characters);

class StreamContext {
public:
    StreamContext(const TSubtitleDocument &doc, bool unicode, int codePage,
                  qint64 textBudget = std::numeric_limits<qint64>::max());

    int C0() const { return c0; }
    bool Unicode() const { return unicode; }
    qint32 StreamNo() const { return streamNo; }
    // How many slots this stream may add before the document is full.
    int Room() const { return TSubtitleDocument::MaxCount - c0; }

    // A fresh reader slot of the given dialect.
    TSub NewSlot(quint8 mode) const;
    // Sets the slot's times on the document's time line and its stream number.
    void SetTimes(TSub &sub, TTime show, TTime hide) const;
    // Appends one text line to a SubRip slot and its preview, within the bounds above.
    void AppendTextLine(TSub &sub, TPrew &prew, QStringView line) const;
    // Sets the single text line of a MicroDVD slot and its preview, within the bounds above.
    void SetText(TSub &sub, TPrew &prew, QStringView text) const;

    QString Convert(const QString &text) const { return ConvertReadText(text, unicode, codePage); }

private:
    int c0;
    bool unicode;
    int codePage;
    TTime offset = 0;
    qint32 streamNo = 1;
    mutable qint64 textBudget;
    // The last one-character string made for each low byte: files of one-letter lines keep one
    // string per letter instead of one per line.
    mutable std::array<QString, 256> singles;
    QString Share(QStringView text) const;
    // The line cut to the longest kept, as kept and converted; false, and nothing charged, when
    // the budget cannot take it.
    bool Keep(QStringView view, QString &line, QString &converted) const;
};

// Completes a slot once its last line is appended: drops what growing its lists and preview
// left spare, and shares TextSub with TextOrig and the preview with its converted twin when they
// are equal (ASCII and Unicode text). Called once per slot that AppendTextLine filled.
void Compact(TSub &sub, TPrew &prew);

// The text of a slot that holds no text: one space, so that playback can move past it.
const QStringList &SpaceText();
