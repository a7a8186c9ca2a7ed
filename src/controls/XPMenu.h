#pragma once
// TXPMenu: the painter of every menu of the program, in a flat style: a light gutter strip on the
// left that carries check marks and item images, a lighter text area, a highlight-bordered box
// around the selected item, and raised, faded or silhouetted images depending on the item's state.
//
// Qt menus have no owner-draw events, so the painter reaches them through a style of its own
// (a proxy of the application style) that it sets on the menus handed to Add, never on the whole
// application. The style turns Qt's menu drawing and measuring requests into MeasureItem and
// AdvancedDrawItem.

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSize>

class QMenu;
class QMenuBar;
class QPainter;
class QStyle;
class QWidget;

class TXPMenu : public QObject {
    Q_OBJECT
public:
    // One item as the painter sees it.
    struct Item {
        QString Caption;  // with "&" before the accelerator letter
        QString ShortCut; // the shortcut's text; empty without one
        QIcon Image;      // null: no image (an image index below 0)
        bool Separator = false;
        bool Bar = false; // sits directly on a menu bar
        bool Checked = false;
        bool Radio = false;
        bool SubMenu = false;
    };
    enum StateFlag { Selected = 1, Disabled = 2, Default = 4, Hot = 8 };
    Q_DECLARE_FLAGS(States, StateFlag)

    explicit TXPMenu(QObject *parent = nullptr);
    ~TXPMenu() override;

    // The program-wide painter that every window hands its menus to.
    static TXPMenu &Instance();

    // Hands a menu bar with every menu below it, or a menu with its submenus, to the painter.
    // images: size of the menu's image list (its items' icons are drawn at that size); an
    // invalid size means the menu has no image list. Submenus added later are drawn too.
    void Add(QMenuBar *Menu, QSize images = {});
    void Add(QMenu *Menu, QSize images = {});
    // The image list size that Add gave a menu (invalid: none).
    static QSize ImagesOf(const QWidget *menu);

    // Width and height of an item that is not on a menu bar.
    QSize MeasureItem(const Item &item, QSize images) const;
    // Draws an item into ARect (its right and bottom edges exclusive).
    void AdvancedDrawItem(QPainter &canvas, const Item &item, const QRect &ARect, States state, QSize images) const;
    // The x coordinate where the gutter of an item of height itemHeight ends.
    int GutterEdge(const Item &item, int itemHeight, QSize images) const;

    QColor MenuColor() const { return FMenuColor; }
    void SetMenuColor(const QColor &value) { FMenuColor = value; }
    QColor GutterColor() const { return FGutterColor; }
    void SetGutterColor(const QColor &value) { FGutterColor = value; }
    QColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(const QColor &value);
    QFont Font() const { return FFont; }
    void SetFont(const QFont &value) { FFont = value; }
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int value);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int value) { FMinWidth = value; }

    // Colours the drawing reads beside the properties.
    QColor GutterCheckColor() const { return FGutterCheckColor; }
    QColor SelLightColor() const { return FSelLightColor; }
    QColor ShadowColor() const { return FShadow; }
    QColor ButtonFace() const { return m_btnFace; }
    QColor ButtonShadow() const { return m_btnShadow; }
    QColor TextColor() const { return m_text; }

    // The style that the painter sets on its menus.
    QStyle *Style() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Register(QWidget *menu, QSize images);
    void DrawImage(QPainter &canvas, const QIcon &image, QSize images, int x, int y) const;
    void DrawFaded(QPainter &canvas, const QIcon &image, QSize images, int x, int y) const;
    void DrawSilhouette(QPainter &canvas, const QIcon &image, QSize images, const QColor &color, int x, int y) const;
    void DrawHotBarItem(QPainter &canvas, int L, int T, int R, int B) const;
    void DrawPushedBarItem(QPainter &canvas, int L, int T, int R, int B) const;
    void DrawText(QPainter &canvas, const QString &text, const QRect &rect, Qt::Alignment align) const;

    QFont FFont;
    QColor FGutterColor;
    QColor FGutterCheckColor;
    QColor FMenuColor;
    QColor FSelectedColor;
    QColor FSelLightColor;
    QColor FMainMenuCheckColor;
    int FMinWidth = 0;
    int FMinHeight = 18;
    QColor FShadow;
    QColor FRect;
    QColor FRect1;
    QColor FRect2;
    // The system colours, resolved once.
    QColor m_btnFace;
    QColor m_btnShadow;
    QColor m_text;

    QStyle *m_style = nullptr; // owned
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TXPMenu::States)
