// TFormOSDWnd, the on-screen display window.
#include "OsdWindow.h"

#include "ColorKeyShaper.h"
#include "HotKeys.h"
#include "Platform.h"

#include <QKeyEvent>
#include <QLabel>

// Builds the label first, then sets its font, colour and caption so it takes its text size, and
// only then sizes the window to the label plus a border on each side; the platform prepares the
// window as an overlay last.
TFormOSDWnd::TFormOSDWnd(Platform &platform, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormOSDWnd"));
    setWindowTitle(QStringLiteral("Quillcast OSD"));
    setProperty("HelpContext", HelpContext);
    // Hiding it, or closing the last other window, never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    LblOSD = new QLabel(this);
    LblOSD->setObjectName(QStringLiteral("LblOSD"));
    LblOSD->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LblOSD->setAttribute(Qt::WA_TranslucentBackground); // the window's colour shows through
    LblOSD->setTextFormat(Qt::PlainText);
    LblOSD->move(BorderWidth, BorderWidth);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(32);
    SetLabelFont(font, Qt::yellow);
    SetColor(Qt::black);
    SetCaption(QStringLiteral("Quillcast OSD"));
    resize(LblOSD->width() + 2 * BorderWidth, LblOSD->height() + 2 * BorderWidth);

    FormCreate();
    platform.prepareOverlayWindow(this);
}

void TFormOSDWnd::FormCreate()
{
    id = 0;
}

void TFormOSDWnd::FormKeyUp(int key)
{
    if (IsMediaPlayPauseKey(key))
        emit PauseRequested();
}

void TFormOSDWnd::keyReleaseEvent(QKeyEvent *event)
{
    // The base handler runs first; auto-repeated releases are dropped so that a held key toggles
    // pause only once.
    QWidget::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        FormKeyUp(event->key());
}

void TFormOSDWnd::SetCaption(const QString &text)
{
    LblOSD->setText(text);
    // adjustSize fits the label to the new text; the window itself is not resized here.
    LblOSD->adjustSize();
}

QString TFormOSDWnd::Caption() const
{
    return LblOSD->text();
}

void TFormOSDWnd::SetLabelFont(const QFont &font, const QColor &color)
{
    LblOSD->setFont(font);
    QPalette pal = LblOSD->palette();
    pal.setColor(QPalette::WindowText, color);
    LblOSD->setPalette(pal);
    LblOSD->adjustSize();
}

QColor TFormOSDWnd::Color() const
{
    return palette().color(QPalette::Window);
}

void TFormOSDWnd::SetColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    // Without auto fill the window's background is not painted with the palette colour.
    setAutoFillBackground(true);
    // With the key on, the shaper gets the new colour so that the see-through pixels follow it.
    if (m_keyed)
        setWindowColorKey(this, true, color);
}

void TFormOSDWnd::SetColorKey(bool on)
{
    m_keyed = on;
    setWindowColorKey(this, on, Color());
}

void TFormOSDWnd::SetAlphaBlendValue(int alpha)
{
    // Clamped, so that 300 gives 255 (opaque) and -1 gives 0.
    m_alpha = qBound(0, alpha, 255);
    setWindowOpacity(m_alpha / 255.0);
}
