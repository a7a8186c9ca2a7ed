/*
 * Shows the main window's tooltips for a fixed time, and over the file name box a hint with the
 * whole path when the text is wider than the box. One application-wide event filter handles both
 * and hides the path hint when the mouse leaves or presses the box; a single-shot timer hides it
 * after DisplayMs. InstallHintDelay swaps in a proxy style so that tooltips appear after DelayMs.
 */
#include "FileHint.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QToolTip>

namespace {

class HintDelayStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only the tooltip wake-up delay is changed; every other hint comes from the wrapped
        // style.
        if (hint == SH_ToolTip_WakeUpDelay)
            return MainWindowHints::DelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

std::optional<QPoint> FileHintPosition(int textWidth, int editWidth, const QPoint &editTopLeftOnScreen)
{
    // Example: with a 200-pixel box, text 198 wide fits and gives no hint; text 199 wide gets one.
    if (textWidth <= editWidth - 2)
        return std::nullopt;
    // The hint sits 1 pixel right of and 1 pixel above the box's content corner.
    return editTopLeftOnScreen + QPoint(1, -1);
}

MainWindowHints::MainWindowHints(QWidget *window, QLineEdit *edit)
    : QObject(window), m_window(window), m_edit(edit)
{
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(DisplayMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &MainWindowHints::HidePathHint);
    // The filter sees events of every widget; the window check in eventFilter limits tooltips to
    // the main window.
    qApp->installEventFilter(this);
}

void MainWindowHints::InstallHintDelay()
{
    // A second call finds the proxy already in place and leaves it.
    if (dynamic_cast<HintDelayStyle *>(QApplication::style()))
        return;
    // The proxy is built from the current style's name, so the look stays the same.
    QApplication::setStyle(new HintDelayStyle(QApplication::style()->name()));
}

bool MainWindowHints::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType() || !m_window)
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (m_edit && widget == m_edit
        && (event->type() == QEvent::Leave || event->type() == QEvent::MouseButtonPress))
        HidePathHint();
    if (event->type() != QEvent::ToolTip || widget->window() != m_window)
        return false;
    auto *help = static_cast<QHelpEvent *>(event);
    // When the text fits, the box falls through to its ordinary tooltip, if it has one.
    if (widget == m_edit && ShowFileHint())
        return true;
    if (widget->toolTip().isEmpty())
        return false;
    // The tooltip stays up for DisplayMs.
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, DisplayMs);
    return true;
}

bool MainWindowHints::ShowFileHint()
{
    const QString text = m_edit->text();
    // The width is measured with the window's font.
    const int textWidth = m_window->fontMetrics().horizontalAdvance(text);
    const QRect client = m_edit->contentsRect();
    const auto position = FileHintPosition(textWidth, m_edit->width(), m_edit->mapToGlobal(client.topLeft()));
    if (!position)
        return false;
    // The ordinary tooltip is hidden so that the two do not overlap.
    QToolTip::hideText();
    // The label is made on the first hint, as a tooltip window of the box, and reused afterwards.
    if (!m_pathHint) {
        m_pathHint = new QLabel(m_edit, Qt::ToolTip);
        m_pathHint->setForegroundRole(QPalette::ToolTipText);
        m_pathHint->setBackgroundRole(QPalette::ToolTipBase);
        m_pathHint->setPalette(QToolTip::palette());
        m_pathHint->setFont(QToolTip::font());
        m_pathHint->setFrameShape(QFrame::Box);
        m_pathHint->setMargin(1);
    }
    m_pathHint->setText(text);
    m_pathHint->adjustSize();
    m_pathHint->move(*position);
    m_pathHint->show();
    // Each hint restarts the timer, so it stays up for the full time from its latest showing.
    m_hideTimer.start();
    return true;
}

void MainWindowHints::HidePathHint()
{
    m_hideTimer.stop();
    if (m_pathHint)
        m_pathHint->hide();
}
