// TFormSplash, the splash window.
#include "SplashWindow.h"

#include "AppVersion.h"
#include "Platform.h"

#include <QChildEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

// Resources of a static library are linked only when something names them.
static void initShellPictures()
{
    // Called from the constructor, so the picture at :/pictures/splash.png can be loaded as soon
    // as the splash builds itself.
    Q_INIT_RESOURCE(shellpictures);
}

namespace {

// A QPointer, so Current() reads null once the splash is destroyed by any path, not only after its
// timer clears it.
QPointer<TFormSplash> g_current;

// A label placed at a fixed spot over the picture, in 9-pixel Tahoma with coloured text; its
// background is not filled, so the splash picture shows through around the letters.
QLabel *splashLabel(QWidget *parent, const QRect &place, bool bold)
{
    auto *label = new QLabel(parent);
    label->setGeometry(place);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(9);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 64, 128));
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    return label;
}

} // namespace

// The readiness callback is polled from the timer started here, so polling begins even before
// ShowAtOnce. The picture label is created first, so the text labels made later lie above it.
TFormSplash::TFormSplash(std::function<bool()> mainWindowReady) : m_mainWindowReady(std::move(mainWindowReady))
{
    initShellPictures();
    setObjectName(QStringLiteral("FormSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(200, 110);

    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 200, 110);
    Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/splash.png")));

    LblVersion = splashLabel(this, QRect(98, 70, 88, 11), true);
    LblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblVersion->setText(AppVersion());

    LblAuthor = splashLabel(this, QRect(74, 83, 120, 11), false);
    LblAuthor->setText(MakerNotice);

    g_current = this;
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &TFormSplash::Timer1Timer);
    Timer1.start();
}

TFormSplash::~TFormSplash() = default;

TFormSplash *TFormSplash::Current()
{
    return g_current;
}

void TFormSplash::ShowAtOnce()
{
    // With no primary screen the window keeps its position and is shown anyway.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    // Paints now rather than on the next event-loop pass; main builds the application right after
    // this, before any loop runs.
    repaint();
}

void TFormSplash::Timer1Timer()
{
    // Without a callback the splash never removes itself; main then deletes whatever Current()
    // still returns after exec.
    if (!m_mainWindowReady || !m_mainWindowReady())
        return;
    hide();
    Timer1.stop();
    // Cleared only if it still points here, so a splash created later is not forgotten.
    if (g_current == this)
        g_current = nullptr;
    // Destroyed once this timer event has returned.
    deleteLater();
    // Still safe to emit: deleteLater only destroys the object after control returns to the event
    // loop.
    emit Removed();
}

bool TFormSplash::event(QEvent *event)
{
    // A message box the splash owns (the load error at start-up) must not end up behind it.
    if (event->type() == QEvent::ChildAdded) {
        // Message boxes parented to the splash arrive here as children, so they get the filter
        // before they are first shown.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWidget::event(event);
}

bool TFormSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
        auto *window = static_cast<QWidget *>(watched);
        // Child widgets inside the splash are skipped; only separate windows are raised. The
        // timer's context is the window, so the call is dropped if the window is destroyed first.
        if (window->isWindow()) {
            // Once the window system has it: the box is being shown now.
            QTimer::singleShot(0, window, [window] { Platform::instance().raiseTopmost(window); });
        }
    }
    // Never consumes the event; the watched window still handles it normally.
    return QWidget::eventFilter(watched, event);
}
