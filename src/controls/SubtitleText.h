#pragma once
// The styled-text records of the subtitle label: what a caption becomes once its markup has been read.
// Plain value records (QtCore only) so that the parser can be tested and fuzzed without a display.

#include <QString>
#include <QtGlobal>
#include <vector>

// A colour laid out $00BBGGRR (red in the low byte); a high byte of $FF marks a system colour.
using TColor = quint32;

// One parsed character with the markup flags that the parser put on it.
struct TSubCharT {
    QChar Ch;
    bool Bb = false, Be = false; // bold: begins / ends here (tags); line / subtitle scope (braces)
    bool Ib = false, Ie = false; // italic, the same
    bool Ub = false, Ue = false; // underline, the same
    bool Sb = false, Se = false; // strike-out, the same
    bool Fb = false, Fe = false; // font override begins / ends (tags); face of line / subtitle scope
    bool Le = false;             // last character of a display line
    bool Cb = false, Ce = false; // colour of line / subtitle scope (braces only)
    bool Zb = false, Ze = false; // size of line / subtitle scope (braces only)
    QString FName;               // face carried by a font flag; empty when none
    qint32 FSize = -1;           // points carried by a font or size flag; -1 when none
    TColor FColor = 0;           // colour carried by a font or colour flag
    bool FColFlg = false;        // FColor is valid (tag font override)
};

// Style bits of TFnt::Style.
enum : quint8 { StyleBold = 1, StyleItalic = 2, StyleUnderline = 4, StyleStrikeOut = 8 };

// The font override of one displayed character.
struct TFnt {
    QString Name;       // empty = the base font's face
    qint32 Size = -1;   // points; -1 = the base size
    TColor Color = 0;   // applies only when ColFlg
    quint8 Style = 0;   // StyleBold | StyleItalic | ...; 0 = the base font's style
    bool ColFlg = false;

    bool operator==(const TFnt&) const = default;
};

// One displayed character.
struct TSubCharS {
    QChar Ch;
    TFnt Fn;
    bool Le = false;
};

struct TSubStrT {
    qint32 Cnt = 0;
    std::vector<TSubCharT> Str;
};

// Read in order and cut after every character whose Le is set, the characters give the display
// lines; the last character always has Le, and no display line is empty.
struct TSubStrS {
    qint32 Cnt = 0;
    std::vector<TSubCharS> Str;
};

// The label's list of pre-parsed subtitles.
struct TSubStream {
    qint32 Cnt = 0;
    std::vector<TSubStrS> Str;
};
