// TFormSplash, the splash window.
#pragma once
// TFormSplash: the small picture with the version that covers the start-up. Its timer takes it
// away once the main window is ready; whoever listens to Removed then starts a show that the
// command line asked for.

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

class TFormSplash : public QWidget {
    Q_OBJECT
public:
    // mainWindowReady: true once the main window is visible and enabled, its start-up done.
    explicit TFormSplash(std::function<bool()> mainWindowReady);
    ~TFormSplash() override;

    // The splash window while it exists; null once its timer has removed it.
    static TFormSplash *Current();

    QLabel *Image1 = nullptr;
    QLabel *LblVersion = nullptr;
    QLabel *LblAuthor = nullptr;
    // 100 ms, running from creation.
    QTimer Timer1;

    // Shows the window centred on the screen and paints it before anything else is built.
    void ShowAtOnce();
    // Does nothing until the main window is ready; then hides the splash for good.
    void Timer1Timer();

    static inline const QString MakerNotice = QStringLiteral("\u00A9 Quillcast team");

signals:
    // The splash is hidden and about to be destroyed.
    void Removed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_mainWindowReady;
};
