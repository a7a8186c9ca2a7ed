// TFormQCMain, the main window: its controls.
// The main window's controls: places, sizes, captions, hints and their state before a file is
// loaded. Positions are client coordinates of the parent, as designed for an 11-pixel font.

#include "MainWindow.h"

#include "BundledFonts.h"
#include "ColorValue.h"
#include "Glyphs.h"
#include "SubtitleLabel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Length labels share this dark blue.
const QColor lengthColor(48, 96, 148);

// Places a widget by its designed rectangle in the parent's client coordinates and returns it with
// its own type, so calls can chain on the result; a help context of 0 leaves the HelpContext
// property unset.
template <typename W>
W *place(W *widget, int x, int y, int w, int h, int helpContext = 0)
{
    PlaceDesigned(widget, QRect(x, y, w, h));
    if (helpContext)
        widget->setProperty("HelpContext", helpContext);
    return widget;
}

QLabel *lengthLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the Active and Inactive text colors change; the Disabled group keeps the palette's own
    // color, so these labels look disabled when SetFileControls turns them off.
    QPalette pal = label->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, lengthColor);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, lengthColor);
    label->setPalette(pal);
    return label;
}

} // namespace

// Builds every control of the client area; it has to run before CreateMenu, which copies
// CheckTask's state, and before ConnectHandlers, which connects these widgets.
void TFormQCMain::CreateControls()
{
    // The layout is measured for Tahoma; where it is missing, a face of similar width keeps the
    // captions inside their controls.
    UseBundledFonts();
    QFont formFont;
    // Families are tried in this order, so the first one installed draws the captions.
    formFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                          QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow"),
                          QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // A pixel size rather than a point size keeps the text at the 11 pixels the positions were
    // measured for.
    formFont.setPixelSize(11);
    setFont(formFont);

    auto *client = new QWidget(this);
    // The client area has one fixed size, so the designed positions never move.
    client->setFixedSize(423, 387);
    setCentralWidget(client);

    PnlMain = place(new QWidget(client), 8, 8, 418, 337);

    // Subtitle file
    GroupFile1 = place(new TGroupBox(QStringLiteral("Subtitle file"), PnlMain), 5, 2, 399, 56, 22000);
    // Read-only: the path only changes by opening a file or clearing the document.
    EditFile1 = place(new QLineEdit(GroupFile1), 8, 22, 354, 21, 40100);
    EditFile1->setReadOnly(true);
    ButtonFile1 = place(new QToolButton(GroupFile1), 368, 21, 23, 23, 40300);
    ButtonFile1->setIcon(OpenFileGlyph());
    ButtonFile1->setIconSize(QSize(16, 16));
    ButtonFile1->setToolTip(QStringLiteral("Open subtitle file\n<Ctrl+O>"));

    // View
    GroupView1 = place(new TGroupBox(QStringLiteral("View"), PnlMain), 4, 64, 399, 147, 23100);
    ButtonFont1 = place(new QPushButton(QStringLiteral("Font"), GroupView1), 8, 18, 81, 21, 41700);
    ButtonFont1->setToolTip(QStringLiteral("Font settings\n<Ctrl+F>"));
    ButtonBgr1 = place(new QPushButton(QStringLiteral("Background"), GroupView1), 8, 38, 81, 21, 41900);
    ButtonBgr1->setToolTip(QStringLiteral("Background color"));
    ButtonOutline1 = place(new QPushButton(QStringLiteral("Outline"), GroupView1), 8, 58, 81, 21, 42100);
    ButtonOutline1->setToolTip(QStringLiteral("Outline color"));
    ButtonShadow1 = place(new QPushButton(QStringLiteral("Shadow"), GroupView1), 8, 78, 81, 21, 42300);
    ButtonShadow1->setToolTip(QStringLiteral("Shadow color"));
    // None of these buttons may become a default button that Enter would press.
    for (QPushButton *b : {ButtonFont1, ButtonBgr1, ButtonOutline1, ButtonShadow1})
        b->setAutoDefault(false);

    PanelExmp1 = place(new QFrame(GroupView1), 99, 22, 292, 59);
    PanelExmp1->setAutoFillBackground(true);
    // The sample panel starts with the color dialog's current color as its background.
    SetPanelColor(ColorDialog1.Color);
    LabelExmp1 = new RSubtitleLabel2(PanelExmp1);
    auto *panelLayout = new QVBoxLayout(PanelExmp1);
    // No margins, so the sample label fills the whole panel.
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(LabelExmp1);
    QFont exampleFont(QStringLiteral("Tahoma"));
    exampleFont.setPixelSize(27);
    LabelExmp1->setFont(exampleFont);
    // The sample starts as white text with a black outline and a gray shadow, matching the Shadow
    // and Outline boxes checked below.
    LabelExmp1->SetFontColorValue(clWhite);
    LabelExmp1->SetTransparent(true);
    LabelExmp1->SetTextVAlignment(tlTop);
    LabelExmp1->SetTextWordWrap(false);
    LabelExmp1->SetTextShadow(true);
    LabelExmp1->SetTextOutline(true);
    LabelExmp1->SetTextOutlineColorValue(clBlack);
    LabelExmp1->SetTextShadowColorValue(clGray);
    LabelExmp1->SetTextCaption({QStringLiteral("AaBbCcDdEe 12345")});

    LabelFont1 = place(new QLabel(QStringLiteral("Font: Tahoma / Size: 22"), GroupView1), 98, 84, 292, 16);
    LabelFont1->setToolTip(QStringLiteral("Font attributes"));

    RadioPos1 = place(new TRadioGroup(QStringLiteral("Position"), {QStringLiteral("Top"), QStringLiteral("Bottom")},
                                      2, GroupView1),
                      8, 104, 135, 35, 40900);
    RadioPos1->setToolTip(QStringLiteral("Position on the screen"));
    // Index 1 is Bottom, matching the Bottom menu item created checked; ButtonGoClick reads index
    // 1 as Bottom.
    RadioPos1->SetItemIndex(1);
    CheckBlend1 = place(new TWrappedCheckBox(QStringLiteral("Transparent background"), GroupView1), 160, 108, 92,
                        34, 41100);
    CheckBlend1->setToolTip(QStringLiteral("<Ctrl+T>"));
    CheckShadow1 = place(new QCheckBox(QStringLiteral("Shadow"), GroupView1), 258, 118, 65, 13, 41300);
    CheckShadow1->setToolTip(QStringLiteral("<Ctrl+S>"));
    CheckOutline1 = place(new QCheckBox(QStringLiteral("Outline"), GroupView1), 336, 118, 56, 13, 41500);
    CheckOutline1->setToolTip(QStringLiteral("<Ctrl+L>"));
    // The cast gives the list one element type; the boxes are checked before ConnectHandlers
    // connects their toggled signals, so no handler runs here.
    for (QCheckBox *box : {static_cast<QCheckBox *>(CheckBlend1), CheckShadow1, CheckOutline1})
        box->setChecked(true);

    // Synchronization: the start point.
    GroupSynch1 = place(new TGroupBox(QStringLiteral("Synchronization"), PnlMain), 4, 220, 279, 110, 23300);
    LabelStart1 = place(new QLabel(QStringLiteral("Start from #:"), GroupSynch1), 8, 22, 68, 13);
    EditStart1 = place(new QLineEdit(QStringLiteral("1"), GroupSynch1), 78, 18, 48, 21, 40700);
    // At most five characters can be typed or pasted into the start number.
    EditStart1->setMaxLength(5);
    QFont boldFont = EditStart1->font();
    boldFont.setBold(true);
    EditStart1->setFont(boldFont);
    LabelTime1 = place(new QLabel(GroupSynch1), 134, 22, 80, 13);
    LabelPrew1 = place(new QLabel(GroupSynch1), 8, 44, 264, 32);
    LabelPrew1->setAlignment(Qt::AlignCenter);
    LabelPrew1->setWordWrap(true);
    QFont smallFont = formFont;
    smallFont.setPixelSize(10);
    LabelPrew1->setFont(smallFont);
    // Hidden until a file is loaded; SetFileControls shows it.
    LabelPrew1->hide();
    ScrollStart1 = place(new TNoPageScrollBar(Qt::Horizontal, GroupSynch1), 8, 82, 264, 17);
    ScrollStart1->setToolTip(QStringLiteral("Navigation in subtitle file"));
    ScrollStart1->setCursor(Qt::PointingHandCursor);
    // The range stays 0 to 0 until ListFile1Change sets the maximum to the subtitle count of a
    // loaded file.
    ScrollStart1->setRange(0, 0);
    ScrollStart1->setPageStep(10);
    // ListFile1Change shows the bar only while the document holds subtitles.
    ScrollStart1->hide();

    // Settings
    GroupSet = place(new TGroupBox(QStringLiteral("Settings"), PnlMain), 296, 220, 107, 78);
    // The ampersand makes D the button's mnemonic letter.
    ButtonOSD = place(new QPushButton(QStringLiteral("OS&D"), GroupSet), 9, 20, 90, 22, 43800);
    ButtonOSD->setToolTip(QStringLiteral("OSD settings\n<Shift+D>"));
    ButtonOSD->setAutoDefault(false);
    // Unchecked at first; CreateMenu builds the task bar item from this state.
    CheckTask = place(new QCheckBox(QStringLiteral("Hide Task bar"), GroupSet), 10, 50, 89, 17, 43900);

    LabelSL11 = place(lengthLabel(QStringLiteral("Total stream length:"), PnlMain), 306, 304, 97, 13);
    // Placeholder length; OpenSubtitleFile writes the loaded file's total length here.
    LabelSL1 = place(lengthLabel(QStringLiteral("0:00:00"), PnlMain), 354, 316, 49, 13);
    QFont lengthFont = formFont;
    lengthFont.setBold(true);
    LabelSL1->setFont(lengthFont);

    // Go belongs to the client, not PnlMain, so it sits below the panel, which ends at y 345.
    ButtonGo = place(new QPushButton(GoGlyph(), QStringLiteral("&Go"), client), 11, 351, 89, 25, 44200);
    ButtonGo->setToolTip(QStringLiteral("Start subtitles viewing\n<Shift+G>"));
    ButtonGo->setIconSize(QSize(16, 16));
    ButtonGo->setAutoDefault(false);

    // Captions and fonts are final: every control gets the room it needs to be drawn whole.
    FitDesignedControls(client);
}
