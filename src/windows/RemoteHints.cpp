// The remote control's hints.
#include "RemoteHints.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolTip>

HintWindow::HintWindow()
    : QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setObjectName(QStringLiteral("RemoteHint"));
    // The hint appears without activating anything, so the active window and the keyboard stay
    // where they were.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    // Uses the palette and font of Qt's own tool tips, so the hints look the same.
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    // Hint texts are shown exactly as typed, never read as markup.
    setTextFormat(Qt::PlainText);
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setFrameStyle(QFrame::NoFrame);
    setIndent(1);
}

void HintWindow::paintEvent(QPaintEvent *event)
{
    QStylePainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
    // The style painter must end before QLabel opens its own painter on the widget to draw the
    // text.
    painter.end();
    QLabel::paintEvent(event);
}

RemoteHints::RemoteHints(std::function<QPoint(const QPoint &)> place, QObject *parent)
    : QObject(parent)
    , m_place(std::move(place))
    , m_window(std::make_unique<HintWindow>())
{
    // m_pause shows the hint once HintPause ms pass without a restart; m_hidePause hides it
    // HintHidePause ms after it appears.
    m_pause.setSingleShot(true);
    m_pause.setInterval(HintPause);
    connect(&m_pause, &QTimer::timeout, this, &RemoteHints::showHint);
    m_hidePause.setSingleShot(true);
    m_hidePause.setInterval(HintHidePause);
    connect(&m_hidePause, &QTimer::timeout, this, &RemoteHints::hideHint);
}

RemoteHints::~RemoteHints() = default;

void RemoteHints::watch(QWidget *control)
{
    control->setMouseTracking(true); // moves without a button pressed keep the hint's place
    control->installEventFilter(this);
}

void RemoteHints::hideHint()
{
    m_pause.stop();
    m_hidePause.stop();
    m_window->hide();
}

void RemoteHints::showHint()
{
    // The QPointer becomes null if the control was deleted. In that case, or for a hidden control
    // or one without a tool tip, nothing is shown.
    if (!m_control || !m_control->isVisible() || m_control->toolTip().isEmpty())
        return;
    m_window->setText(m_control->toolTip());
    // The window is sized to the new text before it is placed and shown.
    m_window->adjustSize();
    m_window->move(m_place(m_cursor));
    m_window->show();
    m_window->raise(); // above the show windows, which sit above the film
    // Once the hint is spent, moves on this control no longer restart m_pause until the cursor
    // enters a control again.
    m_spent = true;
    m_hidePause.start();
}

bool RemoteHints::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        m_control = control;
        m_spent = false;
        m_cursor = static_cast<QEnterEvent *>(event)->globalPosition().toPoint();
        if (m_window->isVisible()) {
            // Moving from one control to the next shows the next hint at once.
            showHint();
        } else {
            m_pause.start();
        }
        break;
    case QEvent::MouseMove:
        // Moves over any control other than the current one are ignored.
        if (control == m_control) {
            m_cursor = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            // Each move restarts the single-shot timer, so the hint appears 300 ms after the last
            // move.
            if (!m_spent)
                m_pause.start(); // the hint waits for the cursor to rest
        }
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        if (control == m_control) {
            m_control = nullptr;
            hideHint();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Any click or wheel on any watched control hides the hint and keeps it away until the
        // cursor enters a control again.
        m_spent = true;
        hideHint();
        break;
    case QEvent::ToolTip:
        return true; // the hint window above stands in for Qt's tool tip
    default:
        break;
    }
    // Returning false lets every other event reach the control as usual.
    return false;
}
