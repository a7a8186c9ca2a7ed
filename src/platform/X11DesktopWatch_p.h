#pragma once
// What the show needs to know about the desktop without asking the X server at every tick: the
// stacking order of the root window's children and whether the pointer has moved. Both are
// learnt from events on a connection of our own (so that Qt's event selections on the root
// window stay untouched): structure notifications on the root keep a copy of the stacking order
// up to date, and XInput 2 raw motion events say that the pointer moved. Private: include only
// from .cpp files built with QC_HAVE_X11, after the Qt headers.
#include <QObject>
#include <QRect>

#include <vector>

#include <X11/Xlib.h>

class QSocketNotifier;

class X11DesktopWatch : public QObject
{
    Q_OBJECT
public:
    struct Entry {
        Window id = 0;
        bool overrideRedirect = false;
        bool mapped = false;
        bool inputOutput = true;
        QRect geometry; // border included
    };

    // Opens its connection to the named display; isValid() is false when it could not.
    explicit X11DesktopWatch(const char *displayName, QObject *parent = nullptr);
    ~X11DesktopWatch() override;
    bool isValid() const { return m_display != nullptr; }

    // The root's children in stacking order, bottom first, as the notices received so far tell
    // (the connection is read whenever it has data; a full read happens only when the copy is
    // unknown).
    const std::vector<Entry> &stack();
    // Counts the full reads of the stacking order, for tests and measurements.
    int fullReads() const { return m_fullReads; }
    // Grows with every change of the copy: an answer worked out from the copy stays true while
    // this stays the same (read it after stack()).
    quint64 generation() const { return m_generation; }

    // We asked the server to put `window` directly above `sibling`: take it into the copy now, so
    // that a question asked before the server's notice arrives gets the same answer.
    void noteRestackedAbove(Window window, Window sibling);

    // True when the pointer may have moved since the last call (always true without XInput 2).
    bool takePointerMoved();

signals:
    // The stacking order or the set of mapped windows changed.
    void stackingChanged();

private:
    void readEvents();
    void takeQueuedEvents();
    void handle(XEvent &event);
    void readWholeStack();
    qsizetype indexOf(Window window) const;
    void moveAbove(qsizetype from, Window sibling);

    Display *m_display = nullptr;
    Window m_root = 0;
    int m_xiOpcode = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::vector<Entry> m_stack;
    bool m_stackKnown = false;
    bool m_pointerMoved = true;
    int m_fullReads = 0;
    quint64 m_generation = 0;
};
