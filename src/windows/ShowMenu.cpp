/*
 * Builds the popup menu that both show windows share. Item and CheckItem add plain and checkable
 * actions. BuildShowMenu lays the items out in a fixed order with separators, gives the frame-rate
 * presets their factors and returns every action in a ShowMenuItems record, so the window classes
 * can connect to them. SetPauseItem keeps the pause item's caption and picture matched.
 * UndoAutomaticCheck reverses Qt's own toggle so that a handler can flip the item itself.
 */
#include "ShowMenu.h"

#include "ShowGlyphs.h"
#include "XPMenu.h"

#include <QAction>
#include <QMenu>

namespace {

// Without a shortcut (an empty sequence, the default) the action gets no shortcut and no shortcut
// context.
QAction *Item(QMenu *menu, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // Shown in the menu; active only within the open menu, never beside the hot keys.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return action;
}

QAction *CheckItem(QMenu *menu, const QString &caption)
{
    QAction *action = Item(menu, caption);
    action->setCheckable(true);
    return action;
}

} // namespace

ShowMenuItems BuildShowMenu(QMenu *menu, bool withInformation)
{
    ShowMenuItems m;
    // The item starts with the pause caption; SetPauseItem below gives it the picture that
    // matches.
    m.MenuPause = Item(menu, PauseCaption, QKeySequence(Qt::CTRL | Qt::Key_P));
    m.MenuJump = Item(menu, QStringLiteral("+200ms &jump"), QKeySequence(Qt::CTRL | Qt::Key_J));
    m.MenuSlowly = Item(menu, QStringLiteral("Slo&wly"), QKeySequence(Qt::CTRL | Qt::Key_W));
    m.MenuQuickly = Item(menu, QStringLiteral("&Quickly"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    m.MenuFrameRate = menu->addMenu(QStringLiteral("Frame &rate"));
    // "file -> film": stream time = film time x film rate / file rate.
    const struct {
        const char *caption;
        double factor;
    } presets[] = {
        {"25 -> 23.976 fps", 24000.0 / 1001 / 25},
        {"23.976 -> 25 fps", 25 / (24000.0 / 1001)},
        {"24 -> 25 fps", 25.0 / 24},
        {"25 -> 24 fps", 24.0 / 25},
        {"&Normal speed", 1.0},
    };
    // Each preset becomes an action in table order, with its factor stored as the action's data;
    // "24 -> 25 fps" stores 25 / 24, about 1.0417.
    for (const auto &preset : presets) {
        QAction *action = m.MenuFrameRate->addAction(QString::fromLatin1(preset.caption));
        action->setData(preset.factor);
        m.FrameRatePresets.append(action);
    }
    m.N7 = menu->addSeparator();
    m.MenuSyncNext = Item(menu, QStringLiteral("Show the &next subtitle now"), QKeySequence(Qt::CTRL | Qt::Key_Right));
    m.MenuSyncPrev = Item(menu, QStringLiteral("Show the previous subtitle &again now"),
                          QKeySequence(Qt::CTRL | Qt::Key_Left));
    m.MenuFollow = menu->addMenu(FollowMenuCaption);
    m.N4 = menu->addSeparator();
    m.MenuTransparent = CheckItem(menu, QStringLiteral("&Transparent"));
    m.MenuOutline = CheckItem(menu, QStringLiteral("Out&line"));
    m.MenuShadow = CheckItem(menu, QStringLiteral("&Shadow"));
    m.N5 = menu->addSeparator();
    m.MenuBorders = Item(menu, ShowBordersCaption, QKeySequence(Qt::CTRL | Qt::Key_B));
    m.N6 = menu->addSeparator();
    m.MenuClose = Item(menu, QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_C));
    // The remote control's button pictures, drawn by the menu painter in the gutter.
    SetPauseItem(m.MenuPause, false);
    m.MenuJump->setIcon(ShowGlyphPixmap(ShowGlyph::Jump));
    m.MenuSlowly->setIcon(ShowGlyphPixmap(ShowGlyph::Slower));
    m.MenuQuickly->setIcon(ShowGlyphPixmap(ShowGlyph::Faster));
    m.MenuClose->setIcon(ShowGlyphPixmap(ShowGlyph::Close));
    // Without the information item, MenuInf stays nullptr.
    if (withInformation) {
        m.MenuInf = Item(menu, QStringLiteral("inf"), QKeySequence(Qt::CTRL | Qt::Key_I));
        m.MenuInf->setVisible(false);
    }
    // The menu reaches the painter only after every item and icon is in place, with square glyph
    // cells of ShowGlyphSize.
    TXPMenu::Instance().Add(menu, QSize(ShowGlyphSize, ShowGlyphSize));
    return m;
}

// The caption and the icon always change together, so the item never pairs "&Play" with the pause
// picture.
void SetPauseItem(QAction *item, bool paused)
{
    item->setText(paused ? PlayCaption : PauseCaption);
    item->setIcon(ShowGlyphPixmap(paused ? ShowGlyph::Play : ShowGlyph::Pause));
}

void UndoAutomaticCheck(QAction *item)
{
    item->setChecked(!item->isChecked());
}
