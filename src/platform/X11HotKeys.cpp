#ifdef QC_HAVE_X11
#include "X11HotKeys_p.h"

#include "X11KeyMap.h"

#include <QCoreApplication>
#include <QTimer>

#include "X11Support_p.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

// Each combination is grabbed once per lock-modifier combination, because X matches the
// modifier state exactly: without the variants, Ctrl+P would stop working whenever Num Lock or
// Caps Lock is on. A combination that another client grabbed first fails with BadAccess; the
// variants already grabbed for that key are released again, so a key is either wholly ours or
// not at all, and the failure is otherwise silent.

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
        for (Key &key : m_keys)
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

bool X11HotKeys::grab(Key &key)
{
    key.grabbed = false;
    key.keycode = x11::keycodeForKeysym(m_display, keysymForQtKey(key.qtKey));
    key.xModifiers = x11ModifierMask(key.modifiers);
    if (!key.keycode)
        return false;
    for (const Key &other : std::as_const(m_keys)) {
        if (&other != &key && other.grabbed && other.keycode == key.keycode
            && other.xModifiers == key.xModifiers)
            return false; // one combination, one id
    }

    x11::ErrorTrap trap(m_display);
    for (unsigned int variant : std::as_const(m_lockVariants)) {
        if (variant & key.xModifiers)
            continue;
        XGrabKey(m_display, int(key.keycode), key.xModifiers | variant, m_root, True, GrabModeAsync,
                 GrabModeAsync);
    }
    if (trap.failed()) {
        for (unsigned int variant : std::as_const(m_lockVariants)) {
            if (!(variant & key.xModifiers))
                XUngrabKey(m_display, int(key.keycode), key.xModifiers | variant, m_root);
        }
        trap.failed();
        return false;
    }
    key.grabbed = true;
    return true;
}

void X11HotKeys::ungrab(Key &key)
{
    if (!key.grabbed)
        return;
    for (unsigned int variant : std::as_const(m_lockVariants)) {
        if (!(variant & key.xModifiers))
            XUngrabKey(m_display, int(key.keycode), key.xModifiers | variant, m_root);
    }
    key.grabbed = false;
}

bool X11HotKeys::registerKey(int id, int qtKey, Qt::KeyboardModifiers modifiers)
{
    unregisterKey(id);
    if (m_keys.isEmpty())
        readLockModifiers();
    m_keys.append(Key{id, qtKey, modifiers});
    return grab(m_keys.last());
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
    for (const Key &key : m_keys) {
        if (key.grabbed)
            ids.append(key.id);
    }
    return ids;
}

void X11HotKeys::regrabAll()
{
    m_regrabPending = false;
    if (m_keys.isEmpty())
        return;
    {
        x11::ErrorTrap trap(m_display);
        for (Key &key : m_keys)
            ungrab(key);
    }
    // A new layout can move keys and lock modifiers; keys that failed before get another chance.
    readLockModifiers();
    for (Key &key : m_keys)
        grab(key);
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
            if (grabbed.grabbed && grabbed.keycode == key->detail && grabbed.xModifiers == state) {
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
