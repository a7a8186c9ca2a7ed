#include "ContextHelp.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWhatsThis>
#include <QWidget>

ContextHelpFilter::ContextHelpFilter(std::function<bool()> active, std::function<void(int)> handler,
                                     QObject *parent)
    : QObject(parent), m_active(std::move(active)), m_handler(std::move(handler))
{
}

int ContextHelpFilter::ContextOf(const QObject *widget)
{
    return widget ? widget->property("HelpContext").toInt() : 0;
}

bool ContextHelpFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::ShiftModifier && !QWhatsThis::inWhatsThisMode()
            && m_active()) {
            QWhatsThis::enterWhatsThisMode();
            return true;
        }
        return false;
    }
    // Qt asks the widget under the mouse, then its parents up to its window, until one accepts:
    // the first with a context number answers, so a control without one gets its group's topic.
    case QEvent::QueryWhatsThis:
    case QEvent::WhatsThis: {
        if (!watched->isWidgetType() || !m_active())
            return false;
        const int context = ContextOf(watched);
        if (context == 0)
            return false;
        event->accept();
        if (event->type() == QEvent::WhatsThis) {
            // Out of the mode first, so that the help window opens with the normal cursor.
            QWhatsThis::leaveWhatsThisMode();
            m_handler(context);
        }
        return true;
    }
    default:
        return false;
    }
}
