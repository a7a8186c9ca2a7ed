// TFormOSDWnd, the on-screen display window.
#pragma once
// TFormOSDWnd: a small borderless overlay that shows a short report of a show (speed, pause,
// time, information) over the film. Like the subtitle window it stays above a focused
// full-screen player without ever taking its focus, and with a transparent background its
// background colour is keyed out so that only the lettering shows. The main window fills and
// places it (ShowGo) and hides it again (TimerOSD).

#include <QWidget>

class Platform;
class QLabel;

class TFormOSDWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContext = 500;
    static constexpr int BorderWidth = 5; // around the label on every side

    explicit TFormOSDWnd(Platform &platform, QWidget *parent = nullptr);

    // Right-aligned text on the window's background, sized to its text (one line per line).
    QLabel *LblOSD = nullptr;
    // Message id of the text on display; 0 when the next report may not be joined to it.
    quint8 id = 0;

    void FormCreate();
    void FormKeyUp(int key);

    // The label's text; the label takes the size of its text at once.
    void SetCaption(const QString &text);
    QString Caption() const;
    // The label's font and colour.
    void SetLabelFont(const QFont &font, const QColor &color);
    QColor Color() const;
    // Background colour; with the colour key on, pixels of exactly this colour are see-through.
    void SetColor(const QColor &color);
    void SetColorKey(bool on);
    bool ColorKeyOn() const { return m_keyed; }
    // Opacity, 0 (invisible) to 255 (opaque). It needs a compositor to be seen; without one the
    // window stays opaque.
    void SetAlphaBlendValue(int alpha);
    int AlphaBlendValue() const { return m_alpha; }

signals:
    // The media play/pause key went up over this window.
    void PauseRequested();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool m_keyed = false;
    int m_alpha = 255;
};
