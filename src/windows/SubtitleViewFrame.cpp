// TFrameView, the inside of the subtitle window.
#include "SubtitleViewFrame.h"

#include "RPopupMenu.h"
#include "SubtitleLabel.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

// A pixel size, not a point size, so the text is 11 pixels high whatever the screen's dpi.
QFont Tahoma11()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}

} // namespace

TFrameView::TFrameView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameView"));
    PanelText = new QWidget(this);
    PanelText->setObjectName(QStringLiteral("PanelText"));
    PanelText->setFont(Tahoma11());
    auto *frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(PanelText);

    // The label fills the text panel with no margins, so the panel's size is the label's size.
    LabelSubt = new RSubtitleLabel2(PanelText);
    LabelSubt->setObjectName(QStringLiteral("LabelSubt"));
    // The window's own background shows through: it is the colour key or the chosen colour.
    LabelSubt->SetTransparent(true);
    LabelSubt->SetTextVAlignment(tlBottom);
    LabelSubt->SetTextShadow(true);
    LabelSubt->setFont(Tahoma11());
    LabelSubt->SetFontColorValue(clWhite);
    auto *panelLayout = new QVBoxLayout(PanelText);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(LabelSubt);
    // The filter reports the panel's resizes as PanelTextResized, so the window can react without
    // subclassing the panel.
    PanelText->installEventFilter(this);

    PopupMenu = new TRPopupMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // Passing true adds the hidden information item, which only this window's menu has.
    Menu = BuildShowMenu(PopupMenu, true);
}

bool TFrameView::eventFilter(QObject *watched, QEvent *event)
{
    // Only the text panel's resizes are reported. Every event is still passed on, so nothing is
    // swallowed.
    if (watched == PanelText && event->type() == QEvent::Resize)
        emit PanelTextResized();
    return QWidget::eventFilter(watched, event);
}
