#pragma once
// Context help: a request for help on one control, made in Qt's "What's This" mode (entered by
// the title bar's help button, where the window manager shows one, or by Shift+F1 anywhere) and
// answered with the help topic of the control's context number (its "HelpContext" property, or
// that of the nearest enclosing widget that has one).

#include <QObject>

#include <functional>

class QWidget;

class ContextHelpFilter : public QObject {
    Q_OBJECT
public:
    // active: whether requests are taken now; handler: runs with the context number asked for.
    ContextHelpFilter(std::function<bool()> active, std::function<void(int context)> handler,
                      QObject *parent = nullptr);

    // The context number a widget carries itself; 0 when it has none.
    static int ContextOf(const QObject *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_active;
    std::function<void(int)> m_handler;
};
