#pragma once
// Qt keys and modifiers in X11 terms (keysyms and modifier masks). No X11 headers here: the
// values are plain numbers of the X protocol.
#include <QList>
#include <Qt>

// The keysym of a Qt key, 0 for a key without one (or a build without X11).
unsigned long keysymForQtKey(int qtKey);

// The keysyms that type a hot key: the key's own first, then its twin on the numeric keypad
// (arrows, Home, End, Page Up and Down, Insert, Delete), if it has one. Empty without a keysym.
QList<unsigned long> keysymsForHotKey(int qtKey);

// Where a Latin letter or a digit sits on a US keyboard, as an XKB key name ("AD10" for p);
// nullptr for every other keysym.
const char *usKeyPosition(unsigned long keysym);

// Shift, Ctrl, Alt (Mod1) and Meta (Mod4) as an X modifier mask.
unsigned int x11ModifierMask(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiersFromX11(unsigned int state);

// Every combination of the given lock-modifier masks (0 included), each once.
QList<unsigned int> lockModifierVariants(const QList<unsigned int> &lockMasks);
