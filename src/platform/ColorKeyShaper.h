#pragma once
// Keeps a window's shape equal to the pixels of its picture that are not the key colour, so
// that key-coloured pixels are neither drawn nor hit by the mouse (they show what lies below).
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRegion>

#include <functional>
#include <vector>

class QWidget;
class QWindow;

class ColorKeyShaper : public QObject
{
    Q_OBJECT
public:
    // The shaper is a child of the window and lives as long as it.
    explicit ColorKeyShaper(QWidget *window);

    // The shaper of a window, created on first request.
    static ColorKeyShaper *of(QWidget *window);

    void setKeyColor(const QColor &key);
    QColor keyColor() const { return m_key; }

    // Off: the window is shown whole again.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // For a window with per-pixel alpha under a compositor: the transparent pixels already let
    // the film show, so the shape only takes the mouse input (clicks on them reach what lies
    // below), and its region is that of the pixels that are not fully transparent. Off: the
    // colour key shapes what is drawn and hit.
    void setInputOnly(bool inputOnly);
    bool isInputOnly() const { return m_inputOnly; }

    // Recomputes the shape from the window's present picture. Called by itself after every
    // paint of the window or of a child widget painted inside it (not of child windows such as
    // popup menus, which are shaped by nobody); a window may also call it right after changing
    // what it shows.
    void refresh();

    // A widget inside the window that knows which of its pixels are not the key colour (in its
    // own coordinates). Once one is known, the shape is the union of what the known widgets say,
    // without grabbing or scanning the window: everything else in it must be the key colour.
    void setKnownShape(QWidget *painter, std::function<QRegion()> region);

    // How many shapes were computed so far; lets tests see which paints cost a new shape.
    int refreshCount() const { return m_refreshCount; }

    // The visible region last applied, in window coordinates (empty: nothing visible).
    QRegion visibleRegion() const { return m_visible; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);
    void scheduleRefresh();
    void apply(const QRegion &visible);
    void clearShape();

    QWidget *m_window;
    QColor m_key;
    bool m_enabled = false;
    bool m_inputOnly = false;
    bool m_grabbing = false;
    bool m_refreshPending = false;
    QRegion m_visible;
    struct KnownShape {
        QPointer<QWidget> painter;
        std::function<QRegion()> region;
    };
    std::vector<KnownShape> m_known;
    int m_refreshCount = 0;
    QPointer<QWindow> m_shapedWindow; // the native window that carries the shape now
    WId m_shapedId = 0;
};

// The colour key of a window in one call: on with the given key colour, or off.
void setWindowColorKey(QWidget *window, bool enabled, const QColor &key = QColor());
