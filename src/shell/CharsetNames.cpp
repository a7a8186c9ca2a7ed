/*
 * Maps font character-set numbers to display names, and builds the font dialog's ordered script
 * list from those names. The list is built once on the first call and then returned by reference.
 */
#include "CharsetNames.h"

void CharsetName(int charset, QString &name)
{
    const char *text = nullptr;
    switch (charset) {
    case 0: text = "Western"; break;
    case 1: text = "Windows Default"; break;
    case 2: text = "Symbol"; break;
    case 77: text = "Macintosh"; break;
    case 128: text = "Japanese"; break;
    case 129:
    case 130: text = "Korean"; break;
    case 134:
    case 136: text = "Chinese"; break;
    case 161: text = "Greek"; break;
    case 162: text = "Turkish"; break;
    case 163: text = "Vietnamese"; break;
    case 177: text = "Hebrew"; break;
    case 178: text = "Arabic"; break;
    case 186: text = "Baltic"; break;
    case 204: text = "Cyrillic"; break;
    case 222: text = "Thai"; break;
    case 238: text = "Central European"; break;
    case 255: text = "OEM/DOS"; break;
    // An unknown number returns before the assignment, so the caller's name stays as it was.
    default: return;
    }
    name = QString::fromLatin1(text);
}

const QList<ScriptChoice> &ScriptChoices()
{
    // A function-local static is initialised once, on the first call; C++ makes that
    // initialisation thread-safe.
    static const QList<ScriptChoice> choices = [] {
        // The scripts people pick most come first; the technical sets close the list.
        const int order[] = {0, 238, 204, 161, 162, 186, 177, 178, 163, 222,
                             128, 129, 130, 134, 136, 1, 2, 77, 255};
        QList<ScriptChoice> list;
        for (int charset : order) {
            QString name;
            CharsetName(charset, name);
            // 129 and 130 both name "Korean", and 134 and 136 both name "Chinese"; the suffix
            // tells them apart, e.g. 130 gives "Korean (Johab)" while 129 stays "Korean".
            if (charset == 130)
                name += QStringLiteral(" (Johab)");
            else if (charset == 134)
                name += QStringLiteral(" (Simplified)");
            else if (charset == 136)
                name += QStringLiteral(" (Traditional)");
            // Every number in order has a case in CharsetName, so every one of the 19 labels is
            // non-empty.
            list.append({charset, name});
        }
        return list;
    }();
    return choices;
}
