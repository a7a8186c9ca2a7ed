// TFrameRC, the inside of the remote control.
#include "RemoteControlFrame.h"

#include "BevelPanel.h"
#include "InfoBox.h"
#include "RPopupMenu.h"
#include "RScrollBar.h"
#include "ShowClock.h"
#include "ShowGlyphs.h"
#include "SpeedButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

void TPaintBox::paintEvent(QPaintEvent *)
{
    // The painter lives only for this call, so OnPaint listeners must draw before they return,
    // through a direct connection.
    QPainter canvas(this);
    emit OnPaint(&canvas);
}

namespace {

// Width of Panel1: 105 minus 2 × 3 pixels of PanelRemote's margins, minus the 14-pixel bar, gives
// 85, so each button spans the tool panel.
constexpr int ButtonWidth = 85;
// PanelTool takes the rest of the 156-pixel inner height, 117 pixels, which is exactly where the
// close button (top 100, height 17) ends.
constexpr int InfoHeight = 39;
constexpr int ScrollWidth = 14;

QFont Tahoma9(bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(9);
    font.setBold(bold);
    return font;
}

// Only the widget's own palette changes; PaintInfoPaint reads this role as the text colour of the
// information box.
void SetTextColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    widget->setPalette(pal);
}

} // namespace

TFrameRC::TFrameRC(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameRC"));
    setFixedSize(FrameWidth, FrameHeight);
    QFont frameFont(QStringLiteral("Tahoma"));
    frameFont.setPixelSize(11);
    setFont(frameFont);
    // Both glyphs are kept so that PauseClick can swap them without drawing them again.
    Image1 = ShowGlyphPixmap(ShowGlyph::Play);
    Image2 = ShowGlyphPixmap(ShowGlyph::Pause);
    const QColor light3D = palette().color(QPalette::Midlight);

    PanelRemote = new TBevelPanel(this);
    PanelRemote->setObjectName(QStringLiteral("PanelRemote"));
    PanelRemote->SetBevels(TBevelPanel::Bevel::Raised, TBevelPanel::Bevel::Lowered, 1);
    PanelRemote->SetColor(light3D);
    auto *frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(PanelRemote);

    // Panel1 stacks the tool and information panels to the left of the navigation bar.
    Panel1 = new QWidget(PanelRemote);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ScrollPos = new TRScrollBar(Qt::Vertical, PanelRemote);
    ScrollPos->setObjectName(QStringLiteral("ScrollPos"));
    ScrollPos->setFixedWidth(ScrollWidth);
    ScrollPos->setCursor(Qt::PointingHandCursor);
    ScrollPos->setFocusPolicy(Qt::NoFocus);
    ScrollPos->setPageStep(10);
    ScrollPos->setRange(1, 1000);
    ScrollPos->setValue(1000);
    ScrollPos->SetMirrorPos(1);
    ScrollPos->SetMirrorDir(true);
    ScrollPos->setToolTip(QStringLiteral("Navigation\n<Ctrl+Up/Down>"));
    ScrollPos->setContextMenuPolicy(Qt::CustomContextMenu); // the frame's menu, not the bar's own
    auto *remoteLayout = new QHBoxLayout(PanelRemote);
    remoteLayout->setContentsMargins(0, 0, 0, 0); // the panel's own margins cover its edges
    remoteLayout->setSpacing(0);
    remoteLayout->addWidget(Panel1);
    remoteLayout->addWidget(ScrollPos);

    // PanelTool has no bevels and no layout.
    PanelTool = new TBevelPanel(Panel1);
    PanelTool->setObjectName(QStringLiteral("PanelTool"));
    PanelTool->SetColor(light3D);
    PanelTool->setFont(Tahoma9(false));
    SetTextColor(PanelTool, Qt::blue);
    PanelInfo = new TBevelPanel(Panel1);
    PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
    // Bevels without a gap leave 2-pixel margins, so PaintInfo gets 39 − 4 = 35 pixels of height.
    PanelInfo->SetBevels(TBevelPanel::Bevel::Raised, TBevelPanel::Bevel::Lowered);
    PanelInfo->setFixedHeight(InfoHeight);
    auto *panel1Layout = new QVBoxLayout(Panel1);
    panel1Layout->setContentsMargins(0, 0, 0, 0);
    panel1Layout->setSpacing(0);
    panel1Layout->addWidget(PanelTool);
    panel1Layout->addWidget(PanelInfo);

    PaintInfo = new TPaintBox(PanelInfo);
    PaintInfo->setObjectName(QStringLiteral("PaintInfo"));
    PaintInfo->setToolTip(QStringLiteral("Current information"));
    PaintInfo->setFont(Tahoma9(true));
    SetTextColor(PaintInfo, Qt::blue);
    auto *infoLayout = new QVBoxLayout(PanelInfo);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->addWidget(PaintInfo);
    // The frame draws the box itself, reading Clock at each paint.
    connect(PaintInfo, &TPaintBox::OnPaint, this, [this](QPainter *canvas) { PaintInfoPaint(*canvas); });

    // The tops and heights put the buttons one under another from 0 to 84; the gap from 84 to 100
    // sets the close button apart. The borders button gets no glyph.
    SpeedButtonPause = AddButton(0, 17, PauseCaption, QStringLiteral("Play/Pause\n<Ctrl+P>"));
    SpeedButtonPause->SetGlyph(Image2);
    SpeedButtonJump = AddButton(17, 17, QStringLiteral("&Jump"), QStringLiteral("+200ms jump\n<Ctrl+J>"));
    SpeedButtonJump->SetGlyph(ShowGlyphPixmap(ShowGlyph::Jump));
    SpeedButtonRew = AddButton(34, 17, QStringLiteral("Slo&wly"), QStringLiteral("Slowly \n<Ctrl+W>"));
    SpeedButtonRew->SetGlyph(ShowGlyphPixmap(ShowGlyph::Slower));
    SpeedButtonFF = AddButton(51, 17, QStringLiteral("&Quickly"), QStringLiteral("Quickly\n<Ctrl+Q>"));
    SpeedButtonFF->SetGlyph(ShowGlyphPixmap(ShowGlyph::Faster));
    SpeedButtonBorders = AddButton(68, 16, ShowBordersCaption,
                                   QStringLiteral("Show/hide window borders\n<Ctrl+B>"));
    SpeedButtonClose = AddButton(100, 17, QStringLiteral("&Close"), QStringLiteral("Close window\n<Ctrl+C>"));
    SpeedButtonClose->SetGlyph(ShowGlyphPixmap(ShowGlyph::Close));

    PopupMenu = new TRPopupMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // Menu keeps the items BuildShowMenu returns, and the window connects them to its handlers.
    Menu = BuildShowMenu(PopupMenu, false);
}

TSpeedButton *TFrameRC::AddButton(int top, int height, const QString &caption, const QString &hint)
{
    auto *button = new TSpeedButton(PanelTool);
    // The geometry is relative to PanelTool, and no layout moves the buttons afterwards.
    button->setGeometry(0, top, ButtonWidth, height);
    button->setText(caption);
    button->setToolTip(hint);
    return button;
}

void TFrameRC::ShowRemote(bool mode)
{
    // Parent stays null until the window's FormCreate sets it; until then the call does nothing.
    if (Parent)
        Parent->setVisible(mode);
}

void TFrameRC::PaintInfoPaint(QPainter &canvas)
{
    // Without a clock nothing is drawn.
    if (!Clock)
        return;
    // The values are read anew at each paint, so the box shows the clock as it was at the last
    // repaint.
    InfoBoxValues values;
    values.spd = Clock->spd;
    values.speedText = Clock->SpeedText();
    values.cur = Clock->cur;
    values.streamTime = Clock->StreamTime();
    // The text and fill colours come from PaintInfo's palette: the WindowText set in the
    // constructor and its Window colour.
    PaintInfoBox(canvas, PaintInfo->rect(), PaintInfo->font(), PaintInfo->palette().color(QPalette::WindowText),
                 PaintInfo->palette().color(QPalette::Window), values);
}

void TFrameRC::PauseClick()
{
    // The caption holds the state. While it reads PlayCaption, a press switches to the pause glyph
    // and caption and passes false to SetPauseItem; otherwise it switches to play and passes true.
    if (SpeedButtonPause->text() == PlayCaption) {
        SpeedButtonPause->SetGlyph(Image2);
        SpeedButtonPause->setText(PauseCaption);
        SetPauseItem(Menu.MenuPause, false);
    } else {
        SpeedButtonPause->SetGlyph(Image1);
        SpeedButtonPause->setText(PlayCaption);
        SetPauseItem(Menu.MenuPause, true);
    }
}

void TFrameRC::MenuTransparentClick()
{
    // Flips the check mark only; nothing else changes here.
    Menu.MenuTransparent->setChecked(!Menu.MenuTransparent->isChecked());
}

void TFrameRC::MenuOutlineClick()
{
    Menu.MenuOutline->setChecked(!Menu.MenuOutline->isChecked());
}

void TFrameRC::MenuShadowClick()
{
    Menu.MenuShadow->setChecked(!Menu.MenuShadow->isChecked());
}

QList<QWidget *> TFrameRC::HintedControls() const
{
    // The eight widgets whose tool tips RemoteHints shows; TFormRC1 watches each of them.
    return {SpeedButtonPause, SpeedButtonJump, SpeedButtonRew, SpeedButtonFF, SpeedButtonBorders,
            SpeedButtonClose, ScrollPos, PaintInfo};
}
