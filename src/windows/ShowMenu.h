#pragma once
// The popup menu of the show windows: the subtitle window's and the remote control's menus hold
// the same items, the subtitle window's one also the hidden information item.

#include <QList>
#include <QString>

class QAction;
class QMenu;

inline const QString PauseCaption = QStringLiteral("&Pause");
inline const QString PlayCaption = QStringLiteral("&Play");
inline const QString ShowBordersCaption = QStringLiteral("Show &borders");
inline const QString HideBordersCaption = QStringLiteral("Hide &borders");

struct ShowMenuItems {
    QAction *MenuPause = nullptr;
    QAction *MenuJump = nullptr;
    QAction *MenuSlowly = nullptr;
    QAction *MenuQuickly = nullptr;
    // Speed factors for a file made for another frame rate; each item's data is its factor.
    QMenu *MenuFrameRate = nullptr;
    QList<QAction *> FrameRatePresets;
    QAction *N7 = nullptr;
    QAction *MenuSyncNext = nullptr;
    QAction *MenuSyncPrev = nullptr;
    // The players to follow; filled each time it opens.
    QMenu *MenuFollow = nullptr;
    QAction *N4 = nullptr;
    QAction *MenuTransparent = nullptr;
    QAction *MenuOutline = nullptr;
    QAction *MenuShadow = nullptr;
    QAction *N5 = nullptr;
    QAction *MenuBorders = nullptr;
    QAction *N6 = nullptr;
    QAction *MenuClose = nullptr;
    QAction *MenuInf = nullptr; // subtitle window only; never visible
};

inline const QString FollowMenuCaption = QStringLiteral("&Follow player");

// Fills an empty menu and hands it to the menu painter. The shortcuts are shown beside the items; during a show the same
// combinations arrive as system-wide hot keys.
ShowMenuItems BuildShowMenu(QMenu *menu, bool withInformation);

// The pause item's caption and picture: "&Play" while paused, "&Pause" otherwise.
void SetPauseItem(QAction *item, bool paused);

// A checkable item is flipped by Qt before its handler runs; the view handlers toggle both menus'
// twins themselves, so the item is put back first.
void UndoAutomaticCheck(QAction *item);
