#pragma once
// System-wide hot keys on X11: key grabs on the root window and the native event filter that
// reports their presses. Private to the X11 platform; free of Xlib headers.
#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

struct _XDisplay;

class X11HotKeys : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    X11HotKeys(_XDisplay *display, unsigned long root, QObject *parent = nullptr);
    ~X11HotKeys() override;

    bool registerKey(int id, int qtKey, Qt::KeyboardModifiers modifiers);
    void unregisterKey(int id);
    QList<int> grabbedIds() const;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void pressed(int id, int qtKey, Qt::KeyboardModifiers modifiers);

private:
    // A combination that we hold: every one of its keys is grabbed with every lock variant.
    struct Key {
        int id;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        unsigned int xModifiers = 0;
        QList<unsigned int> keycodes; // the key's own first, then its keypad twin
    };

    void readLockModifiers();
    // The keys that type a combination in the current keyboard map; empty when none does.
    QList<unsigned int> keycodesFor(const Key &key) const;
    bool isHeldElsewhere(unsigned int keycode, unsigned int xModifiers, const Key *except) const;
    bool grabKeycode(unsigned int keycode, unsigned int xModifiers);
    void ungrabKeycode(unsigned int keycode, unsigned int xModifiers);
    // Grabs the keys; false (nothing grabbed) when the combination's own key cannot be had.
    bool grab(Key &key);
    void ungrab(const Key &key);
    void regrabAll();
    void scheduleRegrab();

    _XDisplay *m_display;
    unsigned long m_root;
    // The one record of what we hold. A combination that cannot be grabbed is never entered (nor
    // tried again later), so releasing every entry lets go of everything.
    QList<Key> m_keys;
    QList<unsigned int> m_lockVariants{0u}; // lock-modifier combinations grabbed with each key
    unsigned int m_lockMask = 0;            // Caps, Num and Scroll Lock bits, ignored on presses
    int m_xkbEventBase = -1;
    bool m_regrabPending = false;
};
