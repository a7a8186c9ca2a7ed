// The show windows offscreen: captions, menus, buttons, the borders, transparency, outline and
// shadow toggles, the open-menu flag, the media key, and what closing leaves behind.
#include "BandFrame.h"
#include "tst_showwindows_doubles.h"

#include "BevelPanel.h"
#include "ColorKeyShaper.h"
#include "RPopupMenu.h"
#include "RScrollBar.h"
#include "ShowMenu.h"
#include "SpeedButton.h"
#include "SubtitleWindow.h"
#include "RemoteControlWindow.h"
#include "RemoteControlFrame.h"
#include "SubtitleViewFrame.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

// Each test builds a fresh ShowRig in init and drops it in cleanup, so no window state is carried
// between tests. The helpers reach the subtitle window, its view frame and the remote's frame
// through the rig's session.
class TestShowWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }
    void init() { rig = std::make_unique<ShowRig>(Platform::instance()); }
    void cleanup() { rig.reset(); }

    void menuItems_data();
    void menuItems();
    void remoteButtons_data();
    void remoteButtons();
    void designedState();
    void goSetsUpTheWindows_data();
    void goSetsUpTheWindows();
    void bordersCaptionsNameTheNextAction_data();
    void bordersCaptionsNameTheNextAction();
    void transparencyToggle();
    void outlineAndShadowTwins_data();
    void outlineAndShadowTwins();
    void menuOpenFlag_data();
    void menuOpenFlag();
    void transportFromButtonsAndMenus_data();
    void transportFromButtonsAndMenus();
    void closingAPausedShow_data();
    void closingAPausedShow();
    void endTextAgainInTheNextShow();

private:
    TForm1 *form() const { return rig->session->Form1(); }
    TFrameView *view() const { return form()->FrameView; }
    TFrameRC *remote() const { return rig->session->FormRC1()->FrameRC; }
    std::unique_ptr<ShowRig> rig;
};

void TestShowWindows::menuItems_data()
{
    QTest::addColumn<bool>("remoteMenu");
    QTest::newRow("subtitle window") << false;
    QTest::newRow("remote control") << true;
}

void TestShowWindows::menuItems()
{
    QFETCH(bool, remoteMenu);
    struct Row {
        const char *caption;
        const char *shortcut;
        bool checkable;
    };
    // An empty caption stands for a separator. The loop checks only the first actions.size() rows,
    // so the remote menu, one item shorter, must match every row but the last, "inf".
    const QList<Row> expected = {
        {"&Pause", "Ctrl+P", false},      {"+200ms &jump", "Ctrl+J", false}, {"Slo&wly", "Ctrl+W", false},
        {"&Quickly", "Ctrl+Q", false},
        {"Frame &rate", "", false},       {"", "", false},
        {"Show the &next subtitle now", "Ctrl+Right", false},
        {"Show the previous subtitle &again now", "Ctrl+Left", false},
        {"&Follow player", "", false},
        {"", "", false},                  {"&Transparent", "", true},
        {"Out&line", "", true},           {"&Shadow", "", true},             {"", "", false},
        {"Show &borders", "Ctrl+B", false}, {"", "", false},                 {"&Close", "Ctrl+C", false},
        {"inf", "Ctrl+I", false},
    };
    const QList<QAction *> actions = remoteMenu ? remote()->PopupMenu->actions() : view()->PopupMenu->actions();
    QCOMPARE(actions.size(), remoteMenu ? expected.size() - 1 : expected.size());
    for (int i = 0; i < actions.size(); ++i) {
        const QAction *a = actions[i];
        const Row &row = expected[i];
        QCOMPARE(a->isSeparator(), QByteArray(row.caption).isEmpty());
        QCOMPARE(a->text(), QString::fromUtf8(row.caption));
        QCOMPARE(a->shortcut().toString(), QString::fromUtf8(row.shortcut));
        QCOMPARE(a->isCheckable(), row.checkable);
        QCOMPARE(a->isVisible(), QByteArray(row.caption) != "inf");
    }
}

void TestShowWindows::remoteButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("glyph");
    // The buttons stack in one column 85 wide. The borders button at y 68 is 16 high, and the
    // close button starts at y 100, leaving a gap between the borders button and the close button.
    QTest::newRow("pause") << "SpeedButtonPause" << QRect(0, 0, 85, 17) << "&Pause" << "Play/Pause\n<Ctrl+P>" << true;
    QTest::newRow("jump") << "SpeedButtonJump" << QRect(0, 17, 85, 17) << "&Jump" << "+200ms jump\n<Ctrl+J>" << true;
    QTest::newRow("slower") << "SpeedButtonRew" << QRect(0, 34, 85, 17) << "Slo&wly" << "Slowly \n<Ctrl+W>" << true;
    QTest::newRow("faster") << "SpeedButtonFF" << QRect(0, 51, 85, 17) << "&Quickly" << "Quickly\n<Ctrl+Q>" << true;
    QTest::newRow("borders") << "SpeedButtonBorders" << QRect(0, 68, 85, 16) << "Show &borders"
                             << "Show/hide window borders\n<Ctrl+B>" << false;
    QTest::newRow("close") << "SpeedButtonClose" << QRect(0, 100, 85, 17) << "&Close" << "Close window\n<Ctrl+C>" << true;
}

void TestShowWindows::remoteButtons()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(bool, glyph);
    // value returns null for a name not in the map, which QVERIFY catches before any use.
    const QHash<QString, TSpeedButton *> buttons = {
        {"SpeedButtonPause", remote()->SpeedButtonPause}, {"SpeedButtonJump", remote()->SpeedButtonJump},
        {"SpeedButtonRew", remote()->SpeedButtonRew},     {"SpeedButtonFF", remote()->SpeedButtonFF},
        {"SpeedButtonBorders", remote()->SpeedButtonBorders}, {"SpeedButtonClose", remote()->SpeedButtonClose},
    };
    TSpeedButton *b = buttons.value(name);
    QVERIFY(b);
    QCOMPARE(b->geometry(), geometry);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->toolTip(), hint);
    QCOMPARE(!b->Glyph().isNull(), glyph);
    // With a glyph the caption starts at 34; without one CaptionLeft reports -1.
    QCOMPARE(b->CaptionLeft(), glyph ? 11 + 16 + 7 : -1);
    QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
}

void TestShowWindows::designedState()
{
    TFormRC1 *rc = rig->session->FormRC1();
    QCOMPARE(form()->windowTitle(), QStringLiteral("Quillcast"));
    // The designed client area; the frame the window draws lies around it.
    QCOMPARE(form()->size().shrunkBy(BandFrame::Insets()), QSize(772, 185));
    QVERIFY(form()->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(form()->HasBorders());
    QCOMPARE(rc->size(), QSize(105, 162));
    QVERIFY(rc->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(rc->windowFlags() & Qt::WindowStaysOnTopHint);
    // Panels inside the edges: the buttons' column and the bar share the inner width.
    rc->show();
    QCOMPARE(remote()->PanelTool->width(), 85);
    QCOMPARE(remote()->PanelInfo->height(), 39);
    QCOMPARE(remote()->ScrollPos->width(), 14);
    QCOMPARE(remote()->PaintInfo->toolTip(), QStringLiteral("Current information"));
    QCOMPARE(remote()->ScrollPos->toolTip(), QStringLiteral("Navigation\n<Ctrl+Up/Down>"));
    // Mirrored bar as loaded: position 1000 shows subtitle 1.
    QCOMPARE(remote()->ScrollPos->value(), 1000);
    QCOMPARE(remote()->ScrollPos->MirrorPos(), 1);
    QCOMPARE(remote()->ScrollPos->pageStep(), 10);
    // No timer runs and no menu is open until Go.
    QVERIFY(!rig->session->Timer1().isActive());
    QVERIFY(!view()->IsMenuOpen);
}

void TestShowWindows::goSetsUpTheWindows_data()
{
    QTest::addColumn<bool>("blend");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<bool>("task");
    QTest::newRow("transparent, all on") << true << true << true << false;
    QTest::newRow("coloured, bare text") << false << false << false << true;
    QTest::newRow("transparent, outline only") << true << true << false << true;
}

void TestShowWindows::goSetsUpTheWindows()
{
    QFETCH(bool, blend);
    QFETCH(bool, outline);
    QFETCH(bool, shadow);
    QFETCH(bool, task);
    // The host's choices are set before Go because Go reads them to set up the menus, label and
    // window colour.
    rig->host.blend = blend;
    rig->host.outline = outline;
    rig->host.shadow = shadow;
    rig->host.task = task;
    // Go(2) starts at the second subtitle, and Clock().cur counts from zero, so it reads 1.
    // MirrorPos gives the subtitle number 2 on the bar, whose maximum is 3.
    rig->Go(2);

    QVERIFY(!rig->host.mainVisible);
    QVERIFY(form()->isVisible());
    QVERIFY(rig->session->FormRC1()->isVisible());
    QVERIFY(rig->session->Timer1().isActive());
    QCOMPARE(rig->session->Timer1().interval(), 100);
    QCOMPARE(rig->session->Timer1().timerType(), Qt::PreciseTimer);
    QCOMPARE(rig->session->Clock().cur, quint16(1));
    QCOMPARE(remote()->ScrollPos->maximum(), 3);
    QCOMPARE(remote()->ScrollPos->MirrorPos(), 2);
    // Both menus must mirror the host's choices, not only the one in the window.
    for (const ShowMenuItems *m : {&view()->Menu, &remote()->Menu}) {
        QCOMPARE(m->MenuTransparent->isChecked(), blend);
        QCOMPARE(m->MenuOutline->isChecked(), outline);
        QCOMPARE(m->MenuShadow->isChecked(), shadow);
    }
    RSubtitleLabel2 *label = rig->session->LabelSubt();
    QCOMPARE(label->TextOutline(), outline);
    QCOMPARE(label->TextShadow(), shadow);
    QCOMPARE(label->FontPointSize(), 24);
    QCOMPARE(form()->HasBorders(), !blend); // transparency takes the borders away; colour keeps them
    QCOMPARE(form()->Color(), blend ? label->TranspColor() : rig->host.panelColor);
    // The colour-key shaper is enabled only in transparent mode, and it keys on the label's
    // transparent colour.
    QCOMPARE(ColorKeyShaper::of(form())->isEnabled(), blend);
    if (blend)
        QCOMPARE(ColorKeyShaper::of(form())->keyColor(), label->TranspColor());
    // The first tick shows subtitle 2 at once: the clock stands 432 ms into it.
    QCOMPARE(rig->TickAfter(0), QStringLiteral("<i>Second</i> subtitle"));
}

void TestShowWindows::bordersCaptionsNameTheNextAction_data()
{
    QTest::addColumn<QString>("via");
    QTest::newRow("double click") << "dblclick";
    QTest::newRow("menu") << "menu";
    QTest::newRow("remote button") << "button";
    QTest::newRow("remote menu") << "remotemenu";
    QTest::newRow("hot key") << "hotkey";
}

void TestShowWindows::bordersCaptionsNameTheNextAction()
{
    QFETCH(QString, via);
    rig->host.blend = false; // keeps the designed borders
    rig->Go();
    // The three places that name the borders action must always agree.
    auto captions = [this] {
        return QStringList{view()->Menu.MenuBorders->text(), remote()->Menu.MenuBorders->text(),
                           remote()->SpeedButtonBorders->text()};
    };
    // Toggles through one of five routes; any other value of via means the Ctrl+B hot key.
    auto toggle = [&] {
        if (via == "dblclick")
            QTest::mouseDClick(view()->LabelSubt, Qt::LeftButton);
        else if (via == "menu")
            view()->Menu.MenuBorders->trigger();
        else if (via == "button")
            QTest::mouseClick(remote()->SpeedButtonBorders, Qt::LeftButton);
        else if (via == "remotemenu")
            remote()->Menu.MenuBorders->trigger();
        else
            form()->WMHotKey(Qt::Key_B, Qt::ControlModifier);
    };
    // While the borders are shown, every caption offers to hide them, and the other way round.
    const QStringList hide(3, HideBordersCaption);
    const QStringList show(3, ShowBordersCaption);
    QVERIFY(form()->HasBorders());
    QCOMPARE(captions(), hide);
    // Three toggles, off, on and off, show that the state flips each time and the window stays
    // visible throughout.
    for (bool expectBorders : {false, true, false}) {
        toggle();
        QCOMPARE(form()->HasBorders(), expectBorders);
        QVERIFY(form()->isVisible());
        QCOMPARE(captions(), expectBorders ? hide : show);
    }
}

void TestShowWindows::transparencyToggle()
{
    rig->Go();
    RSubtitleLabel2 *label = rig->session->LabelSubt();
    ColorKeyShaper *shaper = ColorKeyShaper::of(form());
    QVERIFY(shaper->isEnabled());

    // Turning transparency off from one menu must update the other menu, the host, the window
    // colour and the shaper together.
    remote()->Menu.MenuTransparent->trigger(); // off, from the remote's menu
    QVERIFY(!view()->Menu.MenuTransparent->isChecked());
    QVERIFY(!remote()->Menu.MenuTransparent->isChecked());
    QVERIFY(!rig->host.blend);
    QCOMPARE(form()->Color(), rig->host.panelColor);
    QVERIFY(!shaper->isEnabled());

    view()->Menu.MenuTransparent->trigger(); // on again, from the window's own menu
    QVERIFY(view()->Menu.MenuTransparent->isChecked());
    QVERIFY(remote()->Menu.MenuTransparent->isChecked());
    QVERIFY(rig->host.blend);
    QCOMPARE(form()->Color(), label->TranspColor());
    QVERIFY(shaper->isEnabled());
    QCOMPARE(shaper->keyColor(), label->TranspColor());
}

void TestShowWindows::outlineAndShadowTwins_data()
{
    QTest::addColumn<bool>("shadowItem");
    QTest::addColumn<bool>("fromRemote");
    QTest::newRow("outline, window menu") << false << false;
    QTest::newRow("outline, remote menu") << false << true;
    QTest::newRow("shadow, window menu") << true << false;
    QTest::newRow("shadow, remote menu") << true << true;
}

void TestShowWindows::outlineAndShadowTwins()
{
    QFETCH(bool, shadowItem);
    QFETCH(bool, fromRemote);
    rig->Go();
    // Picks the outline or the shadow item of a given menu, so one loop covers both twins.
    auto item = [&](const ShowMenuItems &m) { return shadowItem ? m.MenuShadow : m.MenuOutline; };
    auto hostValue = [&] { return shadowItem ? rig->host.shadow : rig->host.outline; };
    auto labelValue = [&] {
        return shadowItem ? rig->session->LabelSubt()->TextShadow() : rig->session->LabelSubt()->TextOutline();
    };
    // The rig starts with the item on, so the first trigger turns it off and the second turns it
    // back on. Each time both menus, the host and the label must agree.
    for (bool expected : {false, true}) {
        item(fromRemote ? remote()->Menu : view()->Menu)->trigger();
        QCOMPARE(item(view()->Menu)->isChecked(), expected);
        QCOMPARE(item(remote()->Menu)->isChecked(), expected);
        QCOMPARE(hostValue(), expected);
        QCOMPARE(labelValue(), expected);
    }
}

void TestShowWindows::menuOpenFlag_data()
{
    QTest::addColumn<bool>("fromRemote");
    QTest::addColumn<bool>("choose");
    QTest::newRow("window menu, dismissed") << false << false;
    QTest::newRow("window menu, item chosen") << false << true;
    QTest::newRow("remote menu, dismissed") << true << false;
    QTest::newRow("remote menu, item chosen") << true << true;
}

void TestShowWindows::menuOpenFlag()
{
    QFETCH(bool, fromRemote);
    QFETCH(bool, choose);
    rig->Go();
    QWidget *target = fromRemote ? static_cast<QWidget *>(remote()->PaintInfo) : view()->LabelSubt;
    TRPopupMenu *menu = fromRemote ? remote()->PopupMenu : view()->PopupMenu;
    QSignalSpy hidden(menu, &TRPopupMenu::OnHide);
    // Stands for another program's window, so the stacking order can be checked after each tick.
    QWidget other; // another program's window, for the stacking order
    other.show();
    // A context-menu event on the target opens the popup, which sets the view's menu-open flag
    // whichever frame it came from.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &event);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(view()->IsMenuOpen);
    // While it is open the tick leaves the stacking order alone.
    Platform::instance().raiseTopmost(&other);
    // While the menu is open, a tick shows the next subtitle but does not raise the show windows
    // over the other window.
    QCOMPARE(Platform::instance().topWindow(), other.internalWinId());
    QCOMPARE(rig->TickAfter(1000), QStringLiteral("First subtitle"));
    QCOMPARE(Platform::instance().topWindow(), other.internalWinId());
    QVERIFY(menu->isVisible());
    // Choosing clicks the second item, the jump; otherwise Escape dismisses the menu. Either way
    // the hidden signal fires once and the flag clears.
    if (choose)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(1)).center());
    else
        QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_COMPARE(hidden.count(), 1);
    QVERIFY(!view()->IsMenuOpen);
    // After the menu closes, the next tick puts the remote back on top.
    rig->TickAfter(100); // closed: the remote goes back on top
    QCOMPARE(Platform::instance().topWindow(), rig->session->FormRC1()->internalWinId());
    if (choose) // the jump item's report
        QTRY_VERIFY(rig->host.LastReport().startsWith(QStringLiteral("1|0:00:0")));
}

void TestShowWindows::transportFromButtonsAndMenus_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("via");
    // Sixteen rows, one per command and route, named like "pause button".
    for (const char *via : {"button", "remotemenu", "menu", "hotkey"}) {
        for (const char *command : {"pause", "jump", "slower", "faster"})
            QTest::addRow("%s %s", command, via) << command << via;
    }
}

void TestShowWindows::transportFromButtonsAndMenus()
{
    QFETCH(QString, command);
    QFETCH(QString, via);
    rig->Go();
    // The position of the command picks the matching button, menu item and key from lists kept in
    // the same order.
    const int index = QStringList{"pause", "jump", "slower", "faster"}.indexOf(command);
    const QList<TSpeedButton *> buttons = {remote()->SpeedButtonPause, remote()->SpeedButtonJump,
                                           remote()->SpeedButtonRew, remote()->SpeedButtonFF};
    const QList<Qt::Key> keys = {Qt::Key_P, Qt::Key_J, Qt::Key_W, Qt::Key_Q};
    auto items = [index](const ShowMenuItems &m) {
        return QList<QAction *>{m.MenuPause, m.MenuJump, m.MenuSlowly, m.MenuQuickly}.at(index);
    };
    ShowClock &clock = rig->session->Clock();
    const TTime tmBefore = clock.tm;
    if (via == "button")
        QTest::mouseClick(buttons[index], Qt::LeftButton);
    else if (via == "remotemenu")
        items(remote()->Menu)->trigger();
    else if (via == "menu")
        items(view()->Menu)->trigger();
    else
        form()->WMHotKey(keys[index], Qt::ControlModifier);

    // Pause stops the clock and the timer and reports the paused state. Jump moves tm back by
    // JumpStep. Slower and faster each report a speed one step from 100%.
    switch (index) {
    case 0:
        QVERIFY(!clock.IsRunning());
        QVERIFY(!rig->session->Timer1().isActive());
        QVERIFY(rig->host.LastReport().startsWith(QStringLiteral("1|<Pause> - ")));
        break;
    case 1:
        QCOMPARE(clock.tm, tmBefore - JumpStep);
        break;
    case 2:
        QCOMPARE(rig->host.LastReport(), QStringLiteral("1|Speed: 99.9%"));
        break;
    case 3:
        QCOMPARE(rig->host.LastReport(), QStringLiteral("1|Speed: 100.1%"));
        break;
    }
}

void TestShowWindows::closingAPausedShow_data()
{
    QTest::addColumn<QString>("via");
    QTest::newRow("close button") << "button";
    QTest::newRow("window menu") << "menu";
    QTest::newRow("hot key") << "hotkey";
    QTest::newRow("window close") << "close"; // close box or window manager
}

// The show is paused first, so its captions read Play and its glyph is Image1. Every close route
// must then hide both windows, stop the timer, clear the label and bring back the main window
// once. It must also restore the Pause captions and the Image2 glyph.
void TestShowWindows::closingAPausedShow()
{
    QFETCH(QString, via);
    rig->Go(1);
    rig->TickAfter(0);
    QVERIFY(!rig->session->LabelSubt()->TextCaption().isEmpty());
    remote()->SpeedButtonPause->click();
    QCOMPARE(view()->Menu.MenuPause->text(), PlayCaption);
    QCOMPARE(remote()->Menu.MenuPause->text(), PlayCaption);
    QCOMPARE(remote()->SpeedButtonPause->text(), PlayCaption);
    QVERIFY(remote()->SpeedButtonPause->Glyph().toImage() == remote()->Image1.toImage());

    if (via == "button")
        QTest::mouseClick(remote()->SpeedButtonClose, Qt::LeftButton);
    else if (via == "menu")
        view()->Menu.MenuClose->trigger();
    else if (via == "hotkey")
        form()->WMHotKey(Qt::Key_C, Qt::ControlModifier);
    else
        form()->close();

    QVERIFY(!form()->isVisible());
    QVERIFY(!rig->session->FormRC1()->isVisible());
    QVERIFY(!rig->session->Timer1().isActive());
    QVERIFY(!rig->session->Clock().IsShowActive());
    QVERIFY(rig->session->LabelSubt()->TextCaption().isEmpty());
    QVERIFY(rig->host.mainVisible);
    QCOMPARE(rig->host.releasesSeen, 1);
    QCOMPARE(rig->host.foregrounds, 1);
    QCOMPARE(view()->Menu.MenuPause->text(), PauseCaption);
    QCOMPARE(remote()->Menu.MenuPause->text(), PauseCaption);
    QCOMPARE(remote()->SpeedButtonPause->text(), PauseCaption);
    QVERIFY(remote()->SpeedButtonPause->Glyph().toImage() == remote()->Image2.toImage());
}

// Two shows in a row check that the end text comes back in the second show as well. Go(9) starts
// past the rig's three subtitles, and the label stays empty until the first tick.
void TestShowWindows::endTextAgainInTheNextShow()
{
    // Both shows start past the last subtitle, so the end text is the first thing each one shows.
    for (int show = 0; show < 2; ++show) {
        rig->Go(9);
        QVERIFY(rig->session->LabelSubt()->TextCaption().isEmpty());
        rig->TickAfter(100);
        QVERIFY2(rig->session->LabelSubt()->TextCaption().value(0).startsWith(QStringLiteral("Quillcast Lite v1.0")),
                 qPrintable(QString::number(show)));
        // Closes the show so the next round's Go starts a new one.
        form()->FrameViewCloseClick();
    }
}

QTEST_MAIN(TestShowWindows)
#include "tst_showwindows.moc"
