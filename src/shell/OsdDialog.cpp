// TFormOSD, the OSD settings dialog.
#include "OsdDialog.h"

#include "ColorValue.h"
#include "HelpContext.h"
#include "LabelGeometry.h"
#include "MainWindow.h"
#include "OsdPlacement.h"
#include "OsdWindow.h"
#include "Platform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionButton>

namespace {

// Each place button has this fixed size, so the 20 x 9 marker drawn centred sits at x (40 - 20) /
// 2 = 10 and y (17 - 9) / 2 = 4.
constexpr int PosButtonWidth = 40;
constexpr int PosButtonHeight = 17;
// Any margin of at least the button's 40-pixel width makes GlyphVisible false, so BtnPos1Click
// hides the marker on every button but the one clicked.
constexpr int HiddenGlyphMargin = 200;
constexpr int ThumbLength = 15;
const QString HelpTitle = QStringLiteral("Quillcast Lite Help");

// The slider's thumb is 15 pixels long across the groove.
class ThumbLengthStyle final : public QProxyStyle {
public:
    // Only the thumb's thickness is replaced; every other metric comes from the wrapped style.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_SliderControlThickness)
            return ThumbLength;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The marker of the chosen place: a little dark message box with a yellow line of text.
QPixmap MarkerGlyph()
{
    // The pixmap starts transparent so only the box and its line cover the bevel; the 19 x 8
    // rectangle fills all 20 x 9 pixels because the pen's outline adds one pixel to the right and
    // bottom.
    QPixmap glyph(20, 9);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(16, 16, 16));
    p.drawRect(0, 0, 19, 8);
    p.fillRect(4, 3, 12, 3, QColor(255, 255, 0));
    return glyph;
}

// Sets the geometry in the dialog's fixed pixel layout and stores "HelpContext" only for a nonzero
// context; the control is returned so creating, placing and assigning fit one statement.
template <typename T>
T *placed(T *control, int x, int y, int w, int h, int helpContext = 0)
{
    control->setGeometry(x, y, w, h);
    if (helpContext)
        control->setProperty("HelpContext", helpContext);
    return control;
}

QWidget *findTopLevel(const QString &title)
{
    return TFormQCMain::FindTopLevel(title);
}

} // namespace

// Checkable, so the exclusive button group keeps exactly one place pressed; with no focus the
// buttons stay out of the tab order.
TOsdPosButton::TOsdPosButton(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFixedSize(PosButtonWidth, PosButtonHeight);
    setFocusPolicy(Qt::NoFocus);
}

void TOsdPosButton::SetGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    update();
}

// Repaints only on a real change, since BtnPos1Click sets the margin on all fifteen buttons at
// every click.
void TOsdPosButton::SetMargin(int margin)
{
    if (m_margin == margin)
        return;
    m_margin = margin;
    update();
}

bool TOsdPosButton::GlyphVisible() const
{
    // A margin of -1 counts as visible, because -1 is less than any width; 200 against a width of
    // 40 hides the glyph.
    return !m_glyph.isNull() && m_margin < width();
}

void TOsdPosButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionButton option;
    option.initFrom(this);
    // A pressed or checked button is drawn sunken and a checked one also gets State_On, so the
    // chosen place stays pushed in.
    option.state |= isDown() || isChecked() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (isChecked())
        option.state |= QStyle::State_On;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
    if (!GlyphVisible())
        return;
    const QSize size = m_glyph.deviceIndependentSize().toSize();
    // With margin -1 the glyph is centred: 20 pixels wide in a 40-pixel button gives x = 10.
    // deviceIndependentSize keeps a high-DPI pixmap at its logical size, and a sunken button
    // shifts it one pixel right and down.
    const int x = m_margin < 0 ? (width() - size.width()) / 2 : m_margin;
    const int y = (height() - size.height()) / 2;
    const int shift = isChecked() || isDown() ? 1 : 0;
    p.drawPixmap(x + shift, y + shift, m_glyph);
}

TFormOSD::TFormOSD(TFormOSDWnd &osdWindow, IShellDialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_osd(osdWindow)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("FormOSD"));
    setWindowTitle(QStringLiteral("OSD options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setProperty("HelpContext", HelpContext);
    // The main window's form font, for which the controls are measured.
    setAttribute(Qt::WA_WindowPropagation);
    setModal(true);
    setFixedSize(268, 279);
    ShowHelp = ShowHelpContext;

    // The common dialogs as they are before the user or the settings choose.
    FontDialogOSD.Name = QStringLiteral("Arial");
    FontDialogOSD.Size = 26; // 35 pixels
    FontDialogOSD.Bold = true;
    FontDialogOSD.Color = 0x00FFFFu; // yellow
    ColorDialogOSD.Color = 0x00FFFFu;
    for (char c = 'A'; c <= 'P'; ++c)
        ColorDialogOSD.CustomColors.append(QStringLiteral("Color%1=FFFFFF").arg(QLatin1Char(c)));
    Image1 = MarkerGlyph();

    // Handlers are connected only after the controls exist and have their first values, so
    // setChecked(true) and setValue(100) in CreateControls run no handler; FormCreate then gives
    // every button the glyph.
    CreateControls();
    ConnectHandlers();
    FormCreate();
}

void TFormOSD::CreateControls()
{
    // The last number is the control's help context; labels, the group box, OK and Cancel get
    // none. Show OSD starts checked, so font, background and places start enabled.
    CheckShow = placed(new QCheckBox(QStringLiteral("&Show OSD"), this), 12, 11, 150, 20, 44700);
    CheckShow->setChecked(true);
    CheckTransp = placed(new QCheckBox(QStringLiteral("&Transparent background"), this), 12, 39, 166, 20, 44800);
    ButtonFnt = placed(new QPushButton(QStringLiteral("&Font"), this), 178, 8, 80, 25, 45000);
    ButtonBgrnd = placed(new QPushButton(QStringLiteral("&Background"), this), 178, 36, 80, 25, 44900);
    // Font and Background never become the default button, so Enter stays with OK.
    for (QPushButton *b : {ButtonFnt, ButtonBgrnd})
        b->setAutoDefault(false);

    LabelTransp = placed(new QLabel(QStringLiteral("Window transparence:  0%"), this), 12, 70, 244, 15);
    TrackTransp = placed(new QSlider(Qt::Horizontal, this), 12, 88, 244, 26, 45100);
    auto *thumb = new ThumbLengthStyle;
    // setStyle does not take ownership, so the style is parented to the slider and deleted with
    // it.
    thumb->setParent(TrackTransp);
    TrackTransp->setStyle(thumb);
    // The slider measures transparency, 0 to 255; the first value 100 would show 39% and give the
    // OSD window an alpha of 155. No handler runs here, so the label reads 0% until FormShow
    // rewrites it.
    TrackTransp->setRange(0, 255);
    TrackTransp->setPageStep(10);
    TrackTransp->setTickPosition(QSlider::NoTicks);
    TrackTransp->setValue(100);

    GroupPos = placed(new QGroupBox(QStringLiteral("Position on the screen"), this), 12, 120, 246, 116);
    PosGroup = new QButtonGroup(this);
    PosGroup->setExclusive(true);
    // Button n goes to column (n - 1) % 3 and row (n - 1) / 3, row by row: n = 8 lands at x 103, y
    // 22 + 2 * 18 = 58. Its group id is n, and the name "BtnPos<n>" is what BtnPos1Click reads
    // back.
    const int columnX[3] = {18, 103, 188};
    for (int n = 1; n <= 15; ++n) {
        auto *button = new TOsdPosButton(GroupPos);
        button->setObjectName(QStringLiteral("BtnPos%1").arg(n));
        button->move(columnX[(n - 1) % 3], 22 + (n - 1) / 3 * 18);
        PosGroup->addButton(button, n);
        BtnPos.append(button);
    }
    // PosID stays 0 here, and every button keeps margin -1 until BtnPos1Click or SelectPosition
    // first runs.
    BtnPos[5]->setChecked(true); // place 6 at first

    ButtonOK = placed(new QPushButton(QStringLiteral("&OK"), this), 102, 246, 75, 25);
    ButtonOK->setDefault(true);
    ButtonCncl = placed(new QPushButton(QStringLiteral("&Cancel"), this), 183, 246, 75, 25);
    ButtonCncl->setAutoDefault(false);
}

void TFormOSD::ConnectHandlers()
{
    connect(CheckShow, &QCheckBox::toggled, this, &TFormOSD::CheckShowClick);
    connect(CheckTransp, &QCheckBox::toggled, this, &TFormOSD::CheckTranspClick);
    connect(TrackTransp, &QSlider::valueChanged, this, &TFormOSD::TrackTranspChange);
    connect(ButtonFnt, &QPushButton::clicked, this, &TFormOSD::ButtonFntClick);
    connect(ButtonBgrnd, &QPushButton::clicked, this, &TFormOSD::ButtonBgrndClick);
    for (TOsdPosButton *button : BtnPos)
        connect(button, &QAbstractButton::clicked, this, [this, button] { BtnPos1Click(button); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        // The settings reach the OSD window before accept, so they are in force when exec returns.
        ButtonOKClick();
        accept();
    });
    // Cancel goes through the reject override, like Escape and the close box, so all three restore
    // through ButtonCnclClick.
    connect(ButtonCncl, &QPushButton::clicked, this, &TFormOSD::reject);
}

void TFormOSD::FormCreate()
{
    for (TOsdPosButton *button : BtnPos)
        button->SetGlyph(Image1);
}

QString TFormOSD::TransparenceText(int position)
{
    // Scales 0 to 255 onto 0 to 100: position 100 gives 39.2, shown as 39%; 128 gives 50.2, shown
    // as 50%; 255 gives 100%.
    return QStringLiteral("Window transparence:  %1%").arg(RoundHalfEven(position * 100.0 / 255.0));
}

void TFormOSD::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for centre the dialog and take the Cancel snapshot; a show
    // coming from the window system skips both.
    if (event->spontaneous())
        return;
    if (const QScreen *screen = this->screen())
        move(screen->geometry().center() - frameGeometry().center() + pos());
    FormShow();
}

void TFormOSD::FormShow()
{
    // The state ButtonCnclClick puts back. The slider is not saved: it acts on the OSD window at
    // once and keeps its value after Cancel.
    Sh = CheckShow->isChecked();
    Tr = CheckTransp->isChecked();
    Ps = PosID;
    Fn = FontDialogOSD;
    Cl = ColorDialogOSD.Color;
    LabelTransp->setText(TransparenceText(TrackTransp->value()));
}

void TFormOSD::BtnPos1Click(TOsdPosButton *sender)
{
    for (TOsdPosButton *button : BtnPos)
        button->SetMargin(HiddenGlyphMargin);
    sender->SetMargin(-1);
    PosID = quint8(sender->objectName().mid(6).toInt());
}

void TFormOSD::CheckShowClick()
{
    const bool on = CheckShow->isChecked();
    ButtonFnt->setEnabled(on);
    CheckTransp->setEnabled(on);
    GroupPos->setEnabled(on);
    for (TOsdPosButton *button : BtnPos)
        button->setEnabled(on);
    // Background is enabled only while the OSD is shown and its background is not transparent, the
    // same rule CheckTranspClick applies.
    ButtonBgrnd->setEnabled(on && !CheckTransp->isChecked());
}

void TFormOSD::CheckTranspClick()
{
    ButtonBgrnd->setEnabled(CheckShow->isChecked() && !CheckTransp->isChecked());
}

void TFormOSD::TrackTranspChange()
{
    // The window's alpha runs opposite to the slider: position 0 gives 255, fully opaque, and 255
    // gives 0.
    m_osd.SetAlphaBlendValue(255 - TrackTransp->value());
    LabelTransp->setText(TransparenceText(TrackTransp->value()));
}

void TFormOSD::ButtonFntClick()
{
    // The stored font state is passed to the dialog runner; the OSD window sees the result only at
    // ButtonOKClick.
    m_dialogs.RunFontDialog(this, FontDialogOSD, [this](QWidget *dialog) { FontDialogOSDShow(dialog); });
}

void TFormOSD::ButtonBgrndClick()
{
    m_dialogs.RunColorDialog(this, ColorDialogOSD, [this](QWidget *dialog) { ColorDialogOSDShow(dialog); });
}

void TFormOSD::FontDialogOSDShow(QWidget *dialog)
{
    // Called with the common dialog once it opens; it is lifted above topmost windows, and a null
    // dialog is skipped.
    if (dialog)
        Platform::instance().raiseTopmost(dialog);
}

void TFormOSD::ColorDialogOSDShow(QWidget *dialog)
{
    if (dialog)
        Platform::instance().raiseTopmost(dialog);
}

void TFormOSD::SelectPosition(quint8 posId)
{
    // Numbers outside 1 to 15, 0 included, change nothing.
    if (posId < 1 || posId > 15)
        return;
    TOsdPosButton *button = BtnPos[posId - 1];
    // Acts as a click, moving the marker and setting PosID from the button's name, then checks the
    // button, which the exclusive group makes the only checked one.
    BtnPos1Click(button);
    button->setChecked(true);
}

void TFormOSD::ButtonOKClick()
{
    // Puts the buttons back in line with PosID (0 leaves them as they are), then hands the font,
    // background colour and colour-key mode to the OSD window.
    SelectPosition(PosID);
    m_osd.SetLabelFont(FontDialogOSD.ToQFont(), ColorToQColor(FontDialogOSD.Color));
    m_osd.SetColor(ColorToQColor(ColorDialogOSD.Color));
    m_osd.SetColorKey(CheckTransp->isChecked());
}

void TFormOSD::ButtonCnclClick()
{
    // Setting the check boxes runs their handlers, so the controls are enabled or disabled again
    // to match.
    CheckShow->setChecked(Sh);
    CheckTransp->setChecked(Tr);
    PosID = Ps;
    FontDialogOSD = Fn;
    ColorDialogOSD.Color = Cl;
    // The buttons show the place in force again, not the one cancelled (0 and others mean 6).
    SelectPosition(ValidOsdPosition(Ps));
    // SelectPosition sets PosID from the button it checked, which is 6 for an invalid Ps; this
    // keeps the stored value, so Ps 0 stays 0 while button 6 shows.
    PosID = Ps;
}

void TFormOSD::reject()
{
    // Cancel, Escape and the close box all leave the settings as they were.
    ButtonCnclClick();
    QDialog::reject();
}

void TFormOSD::FormKeyUp(int key)
{
    if (key != Qt::Key_F1)
        return;
    // F1 opens the help at this dialog's context, then lifts the help window, found by its title,
    // above topmost windows.
    if (ShowHelp)
        ShowHelp(HelpContext);
    if (QWidget *help = findTopLevel(HelpTitle))
        Platform::instance().raiseTopmost(help);
}

void TFormOSD::keyReleaseEvent(QKeyEvent *event)
{
    QDialog::keyReleaseEvent(event);
    // Auto-repeated releases are skipped, so holding F1 opens the help only once.
    if (!event->isAutoRepeat())
        FormKeyUp(event->key());
}

void TFormOSD::FormActivate()
{
    // Each time the dialog becomes active, the help window is lifted above topmost windows if it
    // is open; otherwise the dialog itself is.
    QWidget *target = findTopLevel(HelpTitle);
    Platform::instance().raiseTopmost(target ? target : this);
}

void TFormOSD::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

OsdSettings TFormOSD::Values() const
{
    OsdSettings v;
    v.FontName = FontDialogOSD.Name;
    v.FontColor = FontDialogOSD.Color;
    v.Size = FontDialogOSD.Size;
    v.Bold = FontDialogOSD.Bold;
    v.Italic = FontDialogOSD.Italic;
    v.Underline = FontDialogOSD.Underline;
    v.StrikeOut = FontDialogOSD.StrikeOut;
    v.BgColor = ColorDialogOSD.Color;
    v.Show = CheckShow->isChecked();
    v.TrnspBg = CheckTransp->isChecked();
    v.Blend = TrackTransp->value();
    // Position is 0 while the dialog keeps its designed state and no place has been chosen.
    v.Position = PosID;
    return v;
}

void TFormOSD::ApplySettings(const OsdSettings &osd)
{
    FontDialogOSD.Name = osd.FontName;
    FontDialogOSD.Color = osd.FontColor;
    FontDialogOSD.Size = osd.Size;
    FontDialogOSD.Bold = osd.Bold;
    FontDialogOSD.Italic = osd.Italic;
    FontDialogOSD.Underline = osd.Underline;
    FontDialogOSD.StrikeOut = osd.StrikeOut;
    ColorDialogOSD.Color = osd.BgColor;
    CheckShow->setChecked(osd.Show);
    CheckTransp->setChecked(osd.TrnspBg);
    // setValue runs TrackTranspChange only when the value changes, so the alpha is also set
    // directly for a stored value equal to the current one.
    TrackTransp->setValue(osd.Blend);
    m_osd.SetAlphaBlendValue(255 - TrackTransp->value());
    PosID = osd.Position;
    // Sends the font, colour and colour-key mode to the OSD window; a Position outside 1 to 15
    // leaves the buttons as they were.
    ButtonOKClick();
}
