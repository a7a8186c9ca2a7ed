#pragma once
// Moves a window with the mouse while the left button stays down, for windows that the
// window manager cannot move (override-redirect overlays ignore system move requests).
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

class WindowDragger : public QObject
{
    Q_OBJECT
public:
    // Starts a drag of `window` from the press at `pressGlobal` (screen coordinates). The drag
    // follows every mouse move of the application and ends at the release of the left button.
    static WindowDragger *start(QWidget *window, const QPoint &pressGlobal);

    // The drag in progress, if any.
    static WindowDragger *active();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowDragger(QWidget *window, const QPoint &pressGlobal);
    ~WindowDragger() override;
    void finish();

    QPointer<QWidget> m_window;
    QPoint m_pressGlobal;
    QPoint m_startPos;
};
