#pragma once
// Font character sets: the names the main window shows for them, and the scripts the font
// dialog offers. Qt fonts carry no character set, so the chosen one travels beside the font and
// decides the code page of 8-bit subtitle files.

#include <QList>
#include <QString>

// Sets name to the display name of a character set; a set without a name leaves it unchanged.
void CharsetName(int charset, QString &name);

// One entry of the font dialog's "Script" box.
struct ScriptChoice {
    int charset;
    QString label; // distinguishes sets that share a display name (two Korean, two Chinese)
};

// Every named character set, in the order the font dialog lists them.
const QList<ScriptChoice> &ScriptChoices();
