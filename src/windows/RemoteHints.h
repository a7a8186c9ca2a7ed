// The remote control's hints.
#pragma once
// The remote control is never the active window (the video player keeps the keyboard), and Qt
// shows tool tips only for the active window. So the remote shows its controls' hints itself, in
// a hint window of its own: after the cursor rests on a control for the hint delay, for the hint
// display time, the way the main window's hints behave. Only the remote's own controls are
// watched; Qt's tool tips of the rest of the program stay as they are.

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <functional>

// A tool-tip window that never takes the focus and lets the mouse through.
class HintWindow : public QLabel {
    Q_OBJECT
public:
    HintWindow();

protected:
    void paintEvent(QPaintEvent *event) override;
};

class RemoteHints : public QObject {
    Q_OBJECT
public:
    static constexpr int HintPause = 300;      // ms the cursor rests before a hint appears
    static constexpr int HintHidePause = 5000; // ms a hint stays

    // `place` turns the cursor's position (screen coordinates) into the hint's top-left.
    explicit RemoteHints(std::function<QPoint(const QPoint &cursor)> place, QObject *parent = nullptr);
    ~RemoteHints() override;

    void watch(QWidget *control);
    // The hint window, visible while a hint is shown.
    const HintWindow *window() const { return m_window.get(); }
    void hideHint();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showHint();

    std::function<QPoint(const QPoint &)> m_place;
    std::unique_ptr<HintWindow> m_window;
    QPointer<QWidget> m_control; // the control under the cursor
    QPoint m_cursor;             // its last position there, screen coordinates
    bool m_spent = false;        // the control's hint has been shown; again only after leaving it
    QTimer m_pause;
    QTimer m_hidePause;
};
