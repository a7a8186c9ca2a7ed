#pragma once
// Opening a subtitle file: which reader applies, and the load that appends one stream to the
// document. QtCore only: the open dialog and the error message belong to the main window.

#include "SubtitleDocument.h"
#include "TextLines.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// File kinds; the kind read from a file becomes the Mode of its subtitles.
enum : quint8 { KindUnsupported = 0, KindSubRip = 1, KindMicroDvd = 2 };

// ".srt" is SubRip; ".txt" and ".sub" are MicroDVD, except a ".sub" that starts with an MPEG pack
// header (00 00 01 BA: an image-based subtitle file). A ".sub" shorter than four bytes cannot be
// one and counts as MicroDVD. Anything else is unsupported.
quint8 DetectSubtitleKind(const QString &fileName);

// What a load found out besides success.
struct LoadReport {
    bool unicode = false; // the text was read as Unicode (the UFlag of its subtitles)
    QString error;        // why the file could not be read, when it could not
};

// Appends one stream read from the file. The font's character set decides the code page of 8-bit
// text. True when at least one subtitle was added.
bool LoadSubtitleFile(TSubtitleDocument &doc, quint8 kind, const QString &fileName, int fontCharset,
                      LoadReport *report = nullptr);

// The same load from the file's bytes.
bool LoadSubtitleBytes(TSubtitleDocument &doc, quint8 kind, QByteArrayView bytes, int fontCharset,
                       LoadReport *report = nullptr);

// The readers' part of a load: decoded lines to subtitles. The lines are taken, so that their
// text can go as soon as the readers are past it.
bool ReadSubtitleLines(TSubtitleDocument &doc, quint8 kind, TextLines lines, bool unicode, int codePage);
bool ReadSubtitleLines(TSubtitleDocument &doc, quint8 kind, const QStringList &lines, bool unicode,
                       int codePage);
