// TFormQCMain, the main window: its menu and wiring.
// The main window's menu and the wiring of every control and menu item to its handler.

#include "MainWindow.h"

#include "Glyphs.h"
#include "XPMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Adds a menu item; the default empty key sequence means the item has no shortcut.
QAction *item(QMenu *menu, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setShortcut(shortcut);
    // The window's menu shortcuts work wherever the focus is inside the window.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

// Same as item, but checkable and starting in the given state.
QAction *checkItem(QMenu *menu, const QString &caption, const QKeySequence &shortcut, bool checked)
{
    QAction *action = item(menu, caption, shortcut);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

// Builds the menu bar; CheckTask must already exist because the task bar item copies its state.
void TFormQCMain::CreateMenu()
{
    QMenuBar *bar = menuBar();

    MenuFile = bar->addMenu(QStringLiteral("&File"));
    MenuFirst = MenuFile->addMenu(QStringLiteral("&Subtitle file"));
    // Ctrl+O matches the shortcut shown in ButtonFile1's tooltip.
    MenuOpen1 = item(MenuFirst, QStringLiteral("&Add"), QKeySequence(Qt::CTRL | Qt::Key_O));
    MenuFirst->addSeparator();
    MenuPosition1 = MenuFirst->addMenu(QStringLiteral("&Position"));
    MenuTop1 = checkItem(MenuPosition1, QStringLiteral("&Top"), {}, false);
    MenuBottom1 = checkItem(MenuPosition1, QStringLiteral("&Bottom"), {}, true);
    auto *positions = new QActionGroup(this);
    // The exclusive group keeps at most one of Top and Bottom checked at a time; Bottom starts
    // checked, as RadioPos1 starts at index 1.
    positions->setExclusive(true);
    positions->addAction(MenuTop1);
    positions->addAction(MenuBottom1);
    // Ctrl+T, Ctrl+L and Ctrl+S repeat the shortcuts in the matching check boxes' tooltips, and
    // all three items start checked like those boxes.
    MenuTransp1 = checkItem(MenuFirst, QStringLiteral("&Transparent"), QKeySequence(Qt::CTRL | Qt::Key_T), true);
    MenuOutline1 = checkItem(MenuFirst, QStringLiteral("Out&line"), QKeySequence(Qt::CTRL | Qt::Key_L), true);
    MenuShadow1 = checkItem(MenuFirst, QStringLiteral("&Shadow"), QKeySequence(Qt::CTRL | Qt::Key_S), true);
    MenuFirst->addSeparator();
    MenuFont1 = item(MenuFirst, QStringLiteral("&Font"), QKeySequence(Qt::CTRL | Qt::Key_F));
    MenuBG1 = item(MenuFirst, QStringLiteral("&Background color"));
    MenuOut1 = item(MenuFirst, QStringLiteral("Outli&ne color"));
    MenuSh1 = item(MenuFirst, QStringLiteral("Shado&w color"));
    MenuFile->addSeparator();
    // Shift+G for Go is why FilterStartFieldKey passes letters on to the window's shortcuts.
    MenuGo = item(MenuFile, QStringLiteral("&Go"), QKeySequence(Qt::SHIFT | Qt::Key_G));
    MenuFile->addSeparator();
    MenuExit = item(MenuFile, QStringLiteral("&Exit"), QKeySequence(Qt::SHIFT | Qt::Key_E));

    MenuSet = bar->addMenu(QStringLiteral("&Settings"));
    // Follows the check box from the start, so the two never disagree.
    MenuTask = checkItem(MenuSet, QStringLiteral("Hide &task bar"), {}, CheckTask->isChecked());
    MenuSet->addSeparator();
    MenuAutostart = item(MenuSet, QStringLiteral("&Autostart"), QKeySequence(Qt::SHIFT | Qt::Key_A));
    MenuOSD = item(MenuSet, QStringLiteral("OS&D"), QKeySequence(Qt::SHIFT | Qt::Key_D));
    MenuSet->addSeparator();
    // The follow-player submenu is created empty here.
    MenuFollow = MenuSet->addMenu(QStringLiteral("&Follow player"));

    MenuHelp = bar->addMenu(QStringLiteral("&Help"));
    // F1 with no modifier opens help from anywhere in the window, given the window shortcut
    // context.
    MenuHlp = item(MenuHelp, QStringLiteral("Quillcast Lite &help"), QKeySequence(Qt::Key_F1));
    MenuHelp->addSeparator();
    MenuAbout = item(MenuHelp, QStringLiteral("&About Quillcast Lite"));
    MenuNewV = item(MenuHelp, QStringLiteral("&New version"));
    MenuHomepage = item(MenuHelp, QStringLiteral("Home &page"));

    // The buttons' pictures stand beside their menu twins; the painter draws the whole menu.
    MenuOpen1->setIcon(OpenFileGlyph());
    MenuGo->setIcon(GoGlyph());
    // The icons are set before the bar is handed over, with a 16 by 16 icon size.
    TXPMenu::Instance().Add(bar, QSize(16, 16));
}

// Connects each button and its menu twin to one shared handler, so both paths run the same code.
void TFormQCMain::ConnectHandlers()
{
    connect(ButtonFile1, &QToolButton::clicked, this, &TFormQCMain::ButtonFile1Click);
    connect(MenuOpen1, &QAction::triggered, this, &TFormQCMain::ButtonFile1Click);
    connect(ButtonFont1, &QPushButton::clicked, this, &TFormQCMain::ButtonFont1Click);
    connect(MenuFont1, &QAction::triggered, this, &TFormQCMain::ButtonFont1Click);
    connect(ButtonBgr1, &QPushButton::clicked, this, &TFormQCMain::ButtonBgr1Click);
    connect(MenuBG1, &QAction::triggered, this, &TFormQCMain::ButtonBgr1Click);
    connect(ButtonOutline1, &QPushButton::clicked, this, &TFormQCMain::ButtonOutline1Click);
    connect(MenuOut1, &QAction::triggered, this, &TFormQCMain::ButtonOutline1Click);
    connect(ButtonShadow1, &QPushButton::clicked, this, &TFormQCMain::ButtonShadow1Click);
    connect(MenuSh1, &QAction::triggered, this, &TFormQCMain::ButtonShadow1Click);

    // A check box's handler runs whenever its state changes, by a click or from code.
    connect(CheckBlend1, &QCheckBox::toggled, this, &TFormQCMain::CheckBlend1Click);
    connect(CheckOutline1, &QCheckBox::toggled, this, &TFormQCMain::CheckOutline1Click);
    connect(CheckShadow1, &QCheckBox::toggled, this, &TFormQCMain::CheckShadow1Click);
    connect(CheckTask, &QCheckBox::toggled, this, &TFormQCMain::CheckTaskClick);
    // A menu action's triggered signal fires only on the user's choice, not when code calls
    // setChecked, so syncing an item from code runs none of these handlers.
    connect(MenuTransp1, &QAction::triggered, this, &TFormQCMain::MenuTransp1Click);
    connect(MenuOutline1, &QAction::triggered, this, &TFormQCMain::MenuOutline1Click);
    connect(MenuShadow1, &QAction::triggered, this, &TFormQCMain::MenuShadow1Click);
    connect(MenuTask, &QAction::triggered, this, &TFormQCMain::MenuTaskClick);
    connect(MenuTop1, &QAction::triggered, this, &TFormQCMain::MenuTop1Click);
    // Top and Bottom handlers run only on a user's choice; changes of the radio group reach these
    // items through the connection below.
    connect(MenuBottom1, &QAction::triggered, this, &TFormQCMain::MenuBottom1Click);
    // The position items follow the radio group, whoever changes it.
    connect(RadioPos1, &TRadioGroup::ItemIndexChanged, this, [this](int index) {
        (index == 0 ? MenuTop1 : MenuBottom1)->setChecked(true);
    });

    // textChanged also fires on setText from code, which is how EditStart1Change reruns after
    // correcting the field and how TrackStart1Change reaches it.
    connect(EditStart1, &QLineEdit::textChanged, this, &TFormQCMain::EditStart1Change);
    // Key events of the start field pass through eventFilter, which hands them to
    // FilterStartFieldKey.
    EditStart1->installEventFilter(this);
    // QScrollBar emits valueChanged only when the value really changes, so EditStart1Change
    // setting the bar to its current value does not loop back.
    connect(ScrollStart1, &QScrollBar::valueChanged, this, &TFormQCMain::TrackStart1Change);

    connect(ButtonGo, &QPushButton::clicked, this, &TFormQCMain::ButtonGoClick);
    connect(MenuGo, &QAction::triggered, this, &TFormQCMain::ButtonGoClick);
    connect(MenuExit, &QAction::triggered, this, &TFormQCMain::MenuExitClick);

    // The button and its menu item only emit the OsdDialogRequested signal; the connection below
    // from that signal opens the dialog, so any other emitter does too.
    connect(ButtonOSD, &QPushButton::clicked, this, &TFormQCMain::OsdDialogRequested);
    connect(MenuOSD, &QAction::triggered, this, &TFormQCMain::OsdDialogRequested);
    // These two become the window's own signals, for whatever is connected to them.
    connect(MenuAutostart, &QAction::triggered, this, &TFormQCMain::AutostartDialogRequested);
    connect(MenuAbout, &QAction::triggered, this, &TFormQCMain::AboutRequested);
    connect(MenuHlp, &QAction::triggered, this, &TFormQCMain::MenuHlpClick);
    connect(MenuNewV, &QAction::triggered, this, &TFormQCMain::MenuNewVClick);
    connect(MenuHomepage, &QAction::triggered, this, &TFormQCMain::MenuHomepageClick);

    connect(&Timer5, &QTimer::timeout, this, &TFormQCMain::Timer5Timer);
    connect(this, &TFormQCMain::OsdDialogRequested, this, &TFormQCMain::ButtonOSDClick);
    // Each TimerOSD tick goes to TimerOSDTimer, which counts ticks in OSDFlg.
    connect(&TimerOSD, &QTimer::timeout, this, &TFormQCMain::TimerOSDTimer);
}
