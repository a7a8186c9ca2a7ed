#ifdef QC_HAVE_X11
#include "X11HotKeys_p.h"

#include "X11KeyMap.h"

#include <QCoreApplication>
#include <QTimer>

#include "X11Support_p.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

// Each key is grabbed once per lock-modifier combination, because X matches the modifier state
// exactly: without the variants, Ctrl+P would stop working whenever Num Lock or Caps Lock is on.
// A combination that another client grabbed first fails with BadAccess; the variants already
// grabbed for that key are released again, so a key is either wholly ours or not at all, and the
// failure is otherwise silent. Such a combination is not entered in the record and never tried
// again: it belongs to the program that holds it.

X11HotKeys::X11HotKeys(_XDisplay *display, unsigned long root, QObject *parent)
    : QObject(parent)
    , m_display(display)
    , m_root(root)
{
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor))
        m_xkbEventBase = eventBase;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeys::~X11HotKeys()
{
    // While the application lives the display is open: release what we hold. At the
    // application's end the server drops the grabs with the connection.
    if (QCoreApplication::instance()) {
        x11::ErrorTrap trap(m_display);
        for (const Key &key : std::as_const(m_keys))
            ungrab(key);
    }
}

void X11HotKeys::readLockModifiers()
{
    const unsigned int numLock = x11::modifierMaskForKeysym(m_display, XK_Num_Lock);
    const unsigned int scrollLock = x11::modifierMaskForKeysym(m_display, XK_Scroll_Lock);
    m_lockVariants = lockModifierVariants({LockMask, numLock, scrollLock});
    m_lockMask = LockMask | numLock | scrollLock;
}

QList<unsigned int> X11HotKeys::keycodesFor(const Key &key) const
{
    QList<unsigned int> codes;
    const QList<unsigned long> keysyms = keysymsForHotKey(key.qtKey);
    for (qsizetype i = 0; i < keysyms.size(); ++i) {
        unsigned int code = x11::keycodeForKeysym(m_display, keysyms[i]);
        // A layout without Latin letters (Russian, Greek...): the letter's key is where it sits
        // on a US keyboard, as Ctrl+P is on the P key for the user's other programs.
        if (!code && i == 0) {
            if (const char *position = usKeyPosition(keysyms[i]))
                code = x11::keycodeForKeyName(m_display, position);
        }
        if (!code && i == 0)
            return {};
        if (code && !codes.contains(code))
            codes.append(code);
    }
    return codes;
}

bool X11HotKeys::isHeldElsewhere(unsigned int keycode, unsigned int xModifiers, const Key *except) const
{
    for (const Key &other : m_keys) {
        if (&other != except && other.xModifiers == xModifiers && other.keycodes.contains(keycode))
            return true; // one combination, one id
    }
    return false;
}

bool X11HotKeys::grabKeycode(unsigned int keycode, unsigned int xModifiers)
{
    x11::ErrorTrap trap(m_display);
    for (unsigned int variant : std::as_const(m_lockVariants)) {
        if (!(variant & xModifiers))
            XGrabKey(m_display, int(keycode), xModifiers | variant, m_root, True, GrabModeAsync, GrabModeAsync);
    }
    if (!trap.failed())
        return true;
    ungrabKeycode(keycode, xModifiers);
    trap.failed();
    return false;
}

void X11HotKeys::ungrabKeycode(unsigned int keycode, unsigned int xModifiers)
{
    // Releasing a variant that another client holds leaves that client's grab alone.
    for (unsigned int variant : std::as_const(m_lockVariants)) {
        if (!(variant & xModifiers))
            XUngrabKey(m_display, int(keycode), xModifiers | variant, m_root);
    }
}

bool X11HotKeys::grab(Key &key)
{
    key.xModifiers = x11ModifierMask(key.modifiers);
    key.keycodes.clear();
    const QList<unsigned int> codes = keycodesFor(key);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const bool taken = !isHeldElsewhere(codes[i], key.xModifiers, &key) && grabKeycode(codes[i], key.xModifiers);
        if (taken)
            key.keycodes.append(codes[i]);
        else if (i == 0)
            return false; // without its own key the combination is not ours; a twin may be missing
    }
    return !key.keycodes.isEmpty();
}

void X11HotKeys::ungrab(const Key &key)
{
    for (unsigned int code : key.keycodes)
        ungrabKeycode(code, key.xModifiers);
}

bool X11HotKeys::registerKey(int id, int qtKey, Qt::KeyboardModifiers modifiers)
{
    unregisterKey(id);
    if (m_keys.isEmpty())
        readLockModifiers();
    Key key{id, qtKey, modifiers};
    if (!grab(key))
        return false;
    m_keys.append(key);
    return true;
}

void X11HotKeys::unregisterKey(int id)
{
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i].id == id) {
            {
                x11::ErrorTrap trap(m_display);
                ungrab(m_keys[i]);
            }
            m_keys.removeAt(i);
            return;
        }
    }
}

QList<int> X11HotKeys::grabbedIds() const
{
    QList<int> ids;
    for (const Key &key : m_keys)
        ids.append(key.id);
    return ids;
}

void X11HotKeys::regrabAll()
{
    m_regrabPending = false;
    if (m_keys.isEmpty())
        return;
    x11::ErrorTrap trap(m_display);
    // A new layout can move keys and lock modifiers. Every combination moves with its keys, all
    // released first so that two of them may swap keys.
    for (const Key &key : std::as_const(m_keys))
        ungrab(key);
    for (Key &key : m_keys)
        key.keycodes.clear();
    readLockModifiers();
    // One that another program took meanwhile is no longer ours, as if it had been refused.
    for (qsizetype i = 0; i < m_keys.size();) {
        if (grab(m_keys[i]))
            ++i;
        else
            m_keys.removeAt(i);
    }
}

void X11HotKeys::scheduleRegrab()
{
    if (m_regrabPending || m_keys.isEmpty())
        return;
    m_regrabPending = true;
    // A layout change arrives as a burst of notifications; renew once, outside the filter.
    QTimer::singleShot(0, this, &X11HotKeys::regrabAll);
}

bool X11HotKeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || m_keys.isEmpty())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;

    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
        if (key->event != m_root)
            return false;
        const unsigned int state = key->state & 0xff & ~m_lockMask; // keys only, no buttons or locks
        for (const Key &grabbed : std::as_const(m_keys)) {
            if (grabbed.xModifiers == state && grabbed.keycodes.contains(key->detail)) {
                if (type == XCB_KEY_PRESS) {
                    // Copies: a handler may unregister keys (the close key ends the show).
                    const int id = grabbed.id;
                    const int qtKey = grabbed.qtKey;
                    emit pressed(id, qtKey, qtModifiersFromX11(state));
                }
                return true;
            }
        }
        return false;
    }

    if (type == XCB_MAPPING_NOTIFY) {
        const auto *mapping = reinterpret_cast<const xcb_mapping_notify_event_t *>(event);
        if (mapping->request != XCB_MAPPING_POINTER)
            scheduleRegrab();
    } else if (m_xkbEventBase >= 0 && type == m_xkbEventBase) {
        // XKB events share one type; the second byte tells which. Qt listens for these rather
        // than for the core notification.
        const uint8_t xkbType = reinterpret_cast<const uint8_t *>(event)[1];
        if (xkbType == XkbNewKeyboardNotify || xkbType == XkbMapNotify)
            scheduleRegrab();
    }
    return false;
}
#endif
