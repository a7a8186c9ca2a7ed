// TFormQCMain, the main window: the view options.
// The view options: font and character set, background, outline and shadow colours with the
// colour clash warning, the check boxes and their menu twins, the screen position.

#include "MainWindow.h"

#include "BundledFonts.h"
#include "CharsetNames.h"
#include "CodePages.h"
#include "ColorValue.h"
#include "ReaderSlots.h"
#include "ShowSession.h"
#include "SubtitleLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

QString TFormQCMain::FontLabelText(const SubtitleFont &font)
{
    QString charsetName;
    CharsetName(font.Charset, charsetName);
    // The face that really draws the subtitles: a face the system lacks is replaced by another.
    return QStringLiteral("Font: %1 / size: %2 / charset: %3")
        .arg(DrawnFamily(font.Name))
        .arg(font.Size)
        .arg(charsetName);
}

void TFormQCMain::ButtonFont1Click()
{
    SubtitleFont chosen = FontDialog1;
    if (m_dialogs->RunFontDialog(this, chosen, [this](QWidget *dialog) { FontDialog1Show(dialog); })) {
        FontDialog1 = chosen;
        // 8-bit subtitle text is read again with the code page of the new script.
        ReconvertSubtitles(Doc, Doc.Cnt1, CharsetToCodePage(chosen.Charset));
        LabelFont1->setText(FontLabelText(chosen));
        SetExampleFont(chosen);
        LabelExmp1->SetTextShadowColorValue(ColorDialogSh1.Color);
    }
    // The preview shows the start subtitle as converted now; before the first subtitle it is empty.
    LabelPrew1->setText(PreviewText(ScrollStart1->value()));
}

void TFormQCMain::SetExampleFont(const SubtitleFont &font)
{
    LabelExmp1->setFont(font.ToQFont());
    LabelExmp1->SetFontColorValue(font.Color);
    LabelExmp1Charset = font.Charset;
}

SubtitleFont TFormQCMain::ExampleFont() const
{
    return SubtitleFont::FromQFont(LabelExmp1->font(), LabelExmp1->FontColorValue(), LabelExmp1Charset);
}

void TFormQCMain::SetPanelColor(TColor color)
{
    QPalette pal = PanelExmp1->palette();
    pal.setColor(QPalette::Window, ColorToQColor(color));
    PanelExmp1->setPalette(pal);
    m_panelColor = color;
}

void TFormQCMain::ButtonBgr1Click()
{
    if (m_dialogs->RunColorDialog(this, ColorDialog1, [this](QWidget *dialog) { ColorDialog1Show(dialog); }))
        SetPanelColor(ColorDialog1.Color);
    WarnColorClash(1);
}

void TFormQCMain::ButtonOutline1Click()
{
    if (m_dialogs->RunColorDialog(this, ColorDialogOl1, [this](QWidget *dialog) { ColorDialogOl1Show(dialog); })) {
        LabelExmp1->SetTextOutlineColorValue(ColorDialogOl1.Color);
        if (m_show)
            m_show->LabelSubt()->SetTextOutlineColorValue(ColorDialogOl1.Color);
    }
    WarnColorClash(1);
}

void TFormQCMain::ButtonShadow1Click()
{
    // The subtitle window takes the shadow colour at the next Go.
    if (m_dialogs->RunColorDialog(this, ColorDialogSh1, [this](QWidget *dialog) { ColorDialogSh1Show(dialog); }))
        LabelExmp1->SetTextShadowColorValue(ColorDialogSh1.Color);
}

void TFormQCMain::WarnColorClash(quint8 Kind)
{
    if (Kind != 1)
        return;
    // The colours the two dialogs hold are compared, not those of the preview.
    if (ColorDialog1.Color == ColorDialogOl1.Color && OwnEnabled(CheckOutline1) && CheckOutline1->isChecked())
        m_dialogs->ShowMessage(this, IShellDialogs::Icon::Warning, QStringLiteral("Important!"), ClashWarningText);
}

void TFormQCMain::CheckBlend1Click()
{
    MenuTransp1->setChecked(CheckBlend1->isChecked());
}

void TFormQCMain::CheckOutline1Click()
{
    const bool on = CheckOutline1->isChecked();
    MenuOutline1->setChecked(on);
    LabelExmp1->SetTextOutline(on);
    if (m_show)
        m_show->LabelSubt()->SetTextOutline(on);
}

void TFormQCMain::CheckShadow1Click()
{
    const bool on = CheckShadow1->isChecked();
    MenuShadow1->setChecked(on);
    LabelExmp1->SetTextShadow(on);
    if (m_show)
        m_show->LabelSubt()->SetTextShadow(on);
}

void TFormQCMain::CheckTaskClick()
{
    MenuTask->setChecked(CheckTask->isChecked());
}

void TFormQCMain::MenuTransp1Click()
{
    CheckBlend1->setChecked(MenuTransp1->isChecked());
}

void TFormQCMain::MenuOutline1Click()
{
    CheckOutline1->setChecked(MenuOutline1->isChecked());
}

void TFormQCMain::MenuShadow1Click()
{
    CheckShadow1->setChecked(MenuShadow1->isChecked());
}

void TFormQCMain::MenuTaskClick()
{
    CheckTask->setChecked(MenuTask->isChecked());
}

void TFormQCMain::MenuTop1Click()
{
    RadioPos1->SetItemIndex(0);
}

void TFormQCMain::MenuBottom1Click()
{
    RadioPos1->SetItemIndex(1);
}

void TFormQCMain::MenuExitClick()
{
    close();
}
