/*
 * Translates between Qt's key and modifier values and the X core values that hot key grabs need. A
 * Qt key becomes one keysym, or two for navigation keys that also have a keypad twin, and letters
 * and digits can also be found by their position on a US keyboard. Modifier flags convert both
 * ways over the same four X masks. lockModifierVariants lists every combination of the lock bits,
 * so that a grab can be repeated once for each.
 */
#include "X11KeyMap.h"

#if __has_include(<X11/keysym.h>) && __has_include(<X11/XF86keysym.h>)
// Without these headers every key maps to 0, so keysymsForHotKey returns an empty list and no key
// can be grabbed.
#define QC_HAVE_KEYSYMS 1
#include <X11/X.h>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#endif

unsigned long keysymForQtKey(int qtKey)
{
#ifdef QC_HAVE_KEYSYMS
    // Printable Latin-1 keys share their codes with their keysyms; letters are taken in lower
    // case, the symbol of the unshifted key.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return XK_a + (qtKey - Qt::Key_A);
    // Qt gives these keys their ASCII codes, which are also their Latin-1 keysyms: Qt::Key_Comma,
    // 0x2c, is XK_comma, 0x2c.
    if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde)
        return static_cast<unsigned long>(qtKey);
    // Both ranges are contiguous, so F5 is XK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return XK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Up: return XK_Up;
    case Qt::Key_Down: return XK_Down;
    case Qt::Key_Left: return XK_Left;
    case Qt::Key_Right: return XK_Right;
    case Qt::Key_Home: return XK_Home;
    case Qt::Key_End: return XK_End;
    case Qt::Key_PageUp: return XK_Prior;
    case Qt::Key_PageDown: return XK_Next;
    case Qt::Key_Insert: return XK_Insert;
    case Qt::Key_Delete: return XK_Delete;
    case Qt::Key_Escape: return XK_Escape;
    case Qt::Key_Return: return XK_Return;
    // Qt's Enter is the keypad key; the main one is Return.
    case Qt::Key_Enter: return XK_KP_Enter;
    case Qt::Key_Tab: return XK_Tab;
    case Qt::Key_Backspace: return XK_BackSpace;
    case Qt::Key_Pause: return XK_Pause;
    case Qt::Key_Print: return XK_Print;
    case Qt::Key_MediaPlay:
    // Both Qt keys share one X keysym, so grabbing either one catches the same key.
    case Qt::Key_MediaTogglePlayPause: return XF86XK_AudioPlay;
    case Qt::Key_MediaPause: return XF86XK_AudioPause;
    case Qt::Key_MediaStop: return XF86XK_AudioStop;
    case Qt::Key_MediaNext: return XF86XK_AudioNext;
    case Qt::Key_MediaPrevious: return XF86XK_AudioPrev;
    default: return 0;
    }
#else
    Q_UNUSED(qtKey);
    return 0;
#endif
}

QList<unsigned long> keysymsForHotKey(int qtKey)
{
    // 0 means the key has no keysym here, and the result is then empty rather than {0}.
    const unsigned long keysym = keysymForQtKey(qtKey);
    if (!keysym)
        return {};
#ifdef QC_HAVE_KEYSYMS
    // The key's own keysym stays first; the caller relies on that order and needs only the first
    // one to succeed.
    switch (qtKey) {
    case Qt::Key_Up: return {keysym, XK_KP_Up};
    case Qt::Key_Down: return {keysym, XK_KP_Down};
    case Qt::Key_Left: return {keysym, XK_KP_Left};
    case Qt::Key_Right: return {keysym, XK_KP_Right};
    case Qt::Key_Home: return {keysym, XK_KP_Home};
    case Qt::Key_End: return {keysym, XK_KP_End};
    case Qt::Key_PageUp: return {keysym, XK_KP_Prior};
    case Qt::Key_PageDown: return {keysym, XK_KP_Next};
    case Qt::Key_Insert: return {keysym, XK_KP_Insert};
    case Qt::Key_Delete: return {keysym, XK_KP_Delete};
    default: break;
    }
#endif
    return {keysym};
}

// Upper and lower case share an entry because the position depends only on the letter.
const char *usKeyPosition(unsigned long keysym)
{
    // The rows of a US keyboard by their XKB names: AE digits, AD from Q, AC from A, AB from Z.
    static const char *const letters[26] = {
        "AC01", "AB05", "AB03", "AC03", "AD03", "AC04", "AC05", "AC06", "AD08", "AC07", "AC08", "AC09", "AB07",
        "AB06", "AD09", "AD10", "AD01", "AD04", "AC02", "AD05", "AD07", "AB04", "AD02", "AB02", "AD06", "AB01",
    };
    static const char *const digits[10] = {"AE10", "AE01", "AE02", "AE03", "AE04",
                                           "AE05", "AE06", "AE07", "AE08", "AE09"};
    if (keysym >= 'a' && keysym <= 'z')
        return letters[keysym - 'a'];
    if (keysym >= 'A' && keysym <= 'Z')
        return letters[keysym - 'A'];
    if (keysym >= '0' && keysym <= '9')
        return digits[keysym - '0'];
    // Any other keysym has no US position, so the caller falls back to nothing.
    return nullptr;
}

namespace {
// X protocol modifier masks (ShiftMask, ControlMask, Mod1Mask, Mod4Mask).
constexpr unsigned int shiftMask = 1u << 0;
constexpr unsigned int controlMask = 1u << 2;
constexpr unsigned int mod1Mask = 1u << 3;
constexpr unsigned int mod4Mask = 1u << 6;
} // namespace

// Only these four modifiers are carried over; others, such as the keypad flag, add no bit.
unsigned int x11ModifierMask(Qt::KeyboardModifiers modifiers)
{
    unsigned int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= shiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= controlMask;
    if (modifiers & Qt::AltModifier)
        mask |= mod1Mask;
    if (modifiers & Qt::MetaModifier)
        mask |= mod4Mask;
    return mask;
}

// Bits outside the four masks, such as locks or buttons, give no Qt modifier.
Qt::KeyboardModifiers qtModifiersFromX11(unsigned int state)
{
    Qt::KeyboardModifiers modifiers;
    if (state & shiftMask)
        modifiers |= Qt::ShiftModifier;
    if (state & controlMask)
        modifiers |= Qt::ControlModifier;
    if (state & mod1Mask)
        modifiers |= Qt::AltModifier;
    if (state & mod4Mask)
        modifiers |= Qt::MetaModifier;
    return modifiers;
}

// Builds every subset of the nonzero masks. Example: {2, 16, 0} starts at {0}, adding 2 gives
// {0,2}, adding 16 gives {0,2,16,18}, and the 0 is skipped. Masks that share bits produce no
// duplicate entries.
QList<unsigned int> lockModifierVariants(const QList<unsigned int> &lockMasks)
{
    QList<unsigned int> variants{0u};
    for (unsigned int lock : lockMasks) {
        if (lock == 0)
            continue;
        // The size is taken before the loop, so entries added for this lock are not combined with
        // it again.
        const qsizetype count = variants.size();
        for (qsizetype i = 0; i < count; ++i) {
            const unsigned int combined = variants[i] | lock;
            if (!variants.contains(combined))
                variants.append(combined);
        }
    }
    return variants;
}
