#pragma once
// Hints of the main window: shown after 300 ms and kept for 5 s, and the file box's hint, which
// lays the whole path over the box when the path is wider than the box.

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <optional>

class QLineEdit;

// Where the whole-path hint goes (top-left corner, screen coordinates), or nothing when the
// text fits and the ordinary hint serves.
std::optional<QPoint> FileHintPosition(int textWidth, int editWidth, const QPoint &editTopLeftOnScreen);

class MainWindowHints : public QObject {
    Q_OBJECT
public:
    static constexpr int DelayMs = 300;
    static constexpr int DisplayMs = 5000;

    // Watches the hints of every widget of window; edit is the file box.
    MainWindowHints(QWidget *window, QLineEdit *edit);

    // The hint laid over the file box, while it is up (for tests).
    const QLabel *PathHint() const { return m_pathHint; }

    // Makes the application show hints after DelayMs; idempotent.
    static void InstallHintDelay();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ShowFileHint();
    void HidePathHint();

    QPointer<QWidget> m_window;
    QPointer<QLineEdit> m_edit;
    QPointer<QLabel> m_pathHint;
    QTimer m_hideTimer;
};
