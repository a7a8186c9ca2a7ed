// TXPMenu, the menu painter: the style through which Qt's menus reach it, and handing menus to it.
#include "XPMenu.h"

#include "MenuMetrics.h"
#include "RPopupMenu.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

const char *const ImagesProperty = "XPMenuImages";

// The width Qt adds to a menu for its shortcut column: the widest shortcut shown in it.
int ShortcutColumn(const QMenu *menu)
{
    const bool context = qobject_cast<const TRPopupMenu *>(menu) != nullptr;
    const QFontMetrics fm = menu->fontMetrics();
    int widest = 0;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const qsizetype tab = action->text().indexOf(u'\t');
        if (tab >= 0)
            widest = std::max(widest, fm.horizontalAdvance(action->text().mid(tab + 1)));
        else if (!action->shortcut().isEmpty() && (!context || action->isShortcutVisibleInContextMenu()))
            widest = std::max(widest, fm.horizontalAdvance(action->shortcut().toString(QKeySequence::NativeText)));
    }
    return widest;
}

TXPMenu::Item ItemOf(const QStyleOptionMenuItem &option, bool bar)
{
    TXPMenu::Item item;
    const qsizetype tab = option.text.indexOf(u'\t');
    item.Caption = tab >= 0 ? option.text.left(tab) : option.text;
    item.ShortCut = tab >= 0 ? option.text.mid(tab + 1) : QString();
    item.Image = option.icon;
    item.Separator = option.menuItemType == QStyleOptionMenuItem::Separator;
    item.Bar = bar;
    item.Checked = option.checkType != QStyleOptionMenuItem::NotCheckable && option.checked;
    item.Radio = option.checkType == QStyleOptionMenuItem::Exclusive;
    item.SubMenu = option.menuItemType == QStyleOptionMenuItem::SubMenu;
    return item;
}

// The painter's look for Qt's menus: Qt asks the style to measure and draw each item, the style
// hands the request to the painter. Everything else is the application style's.
class XPMenuStyle final : public QProxyStyle {
public:
    explicit XPMenuStyle(const TXPMenu &painter) : m_painter(painter) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_MenuPanelWidth: return 1;
        case PM_MenuHMargin: return 0;
        case PM_MenuVMargin: return 2;
        case PM_MenuBarPanelWidth: return 0;
        case PM_MenuBarItemSpacing: return 0;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // As on the system the look comes from, the mouse may rest on a disabled item.
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        const auto *mi = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (type == CT_MenuItem && mi) {
            const QSize images = TXPMenu::ImagesOf(widget);
            QSize measured = m_painter.MeasureItem(ItemOf(*mi, false), images);
            if (mi->menuItemType == QStyleOptionMenuItem::Separator)
                return {1, measured.height()};
            // Qt widens the whole menu by its widest shortcut afterwards; the measured width
            // already holds this item's shortcut.
            int width = measured.width() + MenuArrowRoom;
            if (const auto *menu = qobject_cast<const QMenu *>(widget))
                width -= ShortcutColumn(menu);
            return {std::max(1, width), measured.height()};
        }
        if (type == CT_MenuBarItem)
            // Room right of the item for the pushed item's shadow.
            return QProxyStyle::sizeFromContents(type, option, size, widget) + QSize(4, 0);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        switch (element) {
        case PE_PanelMenu:
            FillMenu(painter, option->rect, widget);
            return;
        case PE_FrameMenu:
            painter->save();
            painter->setPen(m_painter.ButtonShadow());
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return;
        case PE_PanelMenuBar:
            painter->fillRect(option->rect, m_painter.ButtonFace());
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *mi = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        switch (element) {
        case CE_MenuItem:
            if (mi) {
                // Items are drawn as in a menu's client area: the gutter starts at the left edge.
                painter->save();
                painter->translate(mi->rect.left(), 0);
                const QRect rect(0, mi->rect.top(), mi->rect.width(), mi->rect.height());
                m_painter.AdvancedDrawItem(*painter, ItemOf(*mi, false), rect, StateOf(*mi, false),
                                           TXPMenu::ImagesOf(widget));
                painter->restore();
                return;
            }
            break;
        case CE_MenuBarItem:
            if (mi) {
                // The item's own box ends 4 pixels before the slot Qt gives it; the pushed item's
                // shadow falls into them.
                const QRect rect = mi->rect.adjusted(0, 0, -4, 0);
                m_painter.AdvancedDrawItem(*painter, ItemOf(*mi, true), rect, StateOf(*mi, true), {});
                return;
            }
            break;
        case CE_MenuEmptyArea:
            FillMenu(painter, option->rect, widget);
            return;
        case CE_MenuBarEmptyArea:
            painter->fillRect(option->rect, m_painter.ButtonFace());
            return;
        default:
            break;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    static TXPMenu::States StateOf(const QStyleOptionMenuItem &option, bool bar)
    {
        TXPMenu::States state;
        const bool selected = option.state.testFlag(State_Selected);
        if (!option.state.testFlag(State_Enabled))
            state |= TXPMenu::Disabled;
        if (option.menuItemType == QStyleOptionMenuItem::DefaultItem)
            state |= TXPMenu::Default;
        if (bar) {
            // On the bar, Qt's selected item is the one under the mouse; it is pushed (its
            // drop-down open) when sunken.
            if (selected && option.state.testFlag(State_Sunken))
                state |= TXPMenu::Selected;
            else if (selected)
                state |= TXPMenu::Hot;
        } else if (selected) {
            state |= TXPMenu::Selected;
        }
        return state;
    }

    // The text area's colour with the gutter strip down the left, also beside the margins.
    void FillMenu(QPainter *painter, const QRect &rect, const QWidget *widget) const
    {
        painter->fillRect(rect, m_painter.MenuColor());
        const auto *menu = qobject_cast<const QMenu *>(widget);
        if (!menu)
            return;
        const int frame = pixelMetric(PM_MenuPanelWidth, nullptr, widget);
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            const QRect item = menu->actionGeometry(action);
            if (action->isSeparator() || !action->isVisible() || item.isEmpty())
                continue;
            TXPMenu::Item probe;
            const int gutter = m_painter.GutterEdge(probe, item.height(), TXPMenu::ImagesOf(widget));
            const QRect inside = menu->rect().adjusted(frame, frame, -frame, -frame);
            painter->fillRect(QRect(inside.left(), inside.top(), gutter, inside.height()) & rect,
                              m_painter.GutterColor());
            return;
        }
    }

    const TXPMenu &m_painter;
};

} // namespace

TXPMenu::~TXPMenu()
{
    delete m_style;
}

TXPMenu &TXPMenu::Instance()
{
    // Lives as long as the application; menus hold its style through a guarded pointer.
    static QPointer<TXPMenu> instance;
    if (!instance)
        instance = new TXPMenu(qApp);
    return *instance;
}

QStyle *TXPMenu::Style() const
{
    if (!m_style)
        const_cast<TXPMenu *>(this)->m_style = new XPMenuStyle(*this);
    return m_style;
}

QSize TXPMenu::ImagesOf(const QWidget *menu)
{
    return menu ? menu->property(ImagesProperty).toSize() : QSize();
}

void TXPMenu::Add(QMenuBar *Menu, QSize images)
{
    if (Menu)
        Register(Menu, images);
}

void TXPMenu::Add(QMenu *Menu, QSize images)
{
    if (Menu)
        Register(Menu, images);
}

void TXPMenu::Register(QWidget *menu, QSize images)
{
    menu->setProperty(ImagesProperty, images);
    // The bar's items are written in the menu font too, as the system's bar is.
    if (qobject_cast<QMenuBar *>(menu))
        menu->setFont(FFont);
    if (menu->style() != Style())
        menu->setStyle(Style());
    menu->removeEventFilter(this);
    menu->installEventFilter(this);
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions)
        if (QMenu *sub = action->menu())
            Register(sub, images);
    menu->update();
}

bool TXPMenu::eventFilter(QObject *watched, QEvent *event)
{
    // A submenu added later joins the look of its menu.
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged) {
        auto *menu = static_cast<QWidget *>(watched);
        if (QAction *action = static_cast<QActionEvent *>(event)->action())
            if (QMenu *sub = action->menu(); sub && sub->style() != Style())
                Register(sub, ImagesOf(menu));
    }
    return QObject::eventFilter(watched, event);
}
