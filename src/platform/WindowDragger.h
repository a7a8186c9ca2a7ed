#pragma once
// Moves or resizes a window with the mouse while the left button stays down, for windows that the
// window manager cannot move (override-redirect overlays ignore system move and resize requests).
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QWidget;

class WindowDragger : public QObject
{
    Q_OBJECT
public:
    // Starts a drag of `window` from the press at `pressGlobal` (screen coordinates). With no
    // edges the drag moves the window; with edges it moves those edges (a resize), never making
    // the window smaller than its minimum size. The drag follows every mouse move of the
    // application and ends at the release of the left button.
    static WindowDragger *start(QWidget *window, const QPoint &pressGlobal, Qt::Edges edges = {});

    // The drag in progress, if any.
    static WindowDragger *active();

    // The rectangle after moving `edges` of `start` by `delta`, at least `minimum` in size; the
    // opposite edges stay where they are.
    static QRect resized(const QRect &start, Qt::Edges edges, const QPoint &delta, const QSize &minimum);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowDragger(QWidget *window, const QPoint &pressGlobal, Qt::Edges edges);
    ~WindowDragger() override;
    void finish();

    QPointer<QWidget> m_window;
    QPoint m_pressGlobal;
    QPoint m_startPos; // of the frame
    QRect m_start;     // of the client area
    Qt::Edges m_edges;
};
