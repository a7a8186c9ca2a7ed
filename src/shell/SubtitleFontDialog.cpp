/*
 * Edits one SubtitleFont. The constructor fills each control from the given font, each change to
 * face, size, style or colour reruns UpdateSample, and SelectedFont reads all the controls back
 * into a new SubtitleFont. The colour and script boxes keep their values as item data, so reading
 * back needs no lookup. A colour or charset missing from the lists gets an extra item, so it
 * survives a round trip unchanged.
 */
#include "SubtitleFontDialog.h"

#include "CharsetNames.h"
#include "ColorValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QIcon swatch(TColor color)
{
    // A 16 × 12 pixmap; the 1-pixel grey outline drawn at (0, 0, 15, 11) falls on its outermost
    // pixels.
    QPixmap pixmap(16, 12);
    pixmap.fill(ColorToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

// Indexed with the same i as BasicColors(), so both lists must keep the same length and order.
const char *const basicColorNames[] = {"Black", "Maroon", "Green", "Olive", "Navy", "Purple",
                                       "Teal", "Gray", "Silver", "Red", "Lime", "Yellow",
                                       "Blue", "Fuchsia", "Aqua", "White"};

} // namespace

// A function-local static, built on the first call and shared by every dialog.
const QList<TColor> &SubtitleFontDialog::BasicColors()
{
    // $00BBGGRR, in the order of the names above.
    static const QList<TColor> colors = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                         0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                         0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return colors;
}

SubtitleFontDialog::SubtitleFontDialog(const SubtitleFont &font, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Font"));

    m_face = new QFontComboBox(this);
    m_face->setCurrentFont(QFont(font.Name));
    m_size = new QSpinBox(this);
    // The range is set before the value, so a stored size outside it is clamped: 0 shows as 1, 999
    // as 400.
    m_size->setRange(MinFontSize, MaxFontSize);
    m_size->setValue(font.Size);

    auto *styles = new QGroupBox(tr("Style and effects"), this);
    m_bold = new QCheckBox(tr("&Bold"), styles);
    m_italic = new QCheckBox(tr("&Italic"), styles);
    m_underline = new QCheckBox(tr("&Underline"), styles);
    m_strikeOut = new QCheckBox(tr("Stri&keout"), styles);
    m_bold->setChecked(font.Bold);
    m_italic->setChecked(font.Italic);
    m_underline->setChecked(font.Underline);
    m_strikeOut->setChecked(font.StrikeOut);
    auto *styleLayout = new QHBoxLayout(styles);
    for (QCheckBox *box : {m_bold, m_italic, m_underline, m_strikeOut})
        styleLayout->addWidget(box);

    m_color = new QComboBox(this);
    for (int i = 0; i < BasicColors().size(); ++i)
        m_color->addItem(swatch(BasicColors()[i]), tr(basicColorNames[i]), QVariant::fromValue(BasicColors()[i]));
    // Called after the sixteen items exist, so findData can match one of them.
    SelectColor(font.Color);

    m_script = new QComboBox(this);
    for (const ScriptChoice &choice : ScriptChoices())
        m_script->addItem(choice.label, choice.charset);
    // Called after the script items exist, for the same reason as SelectColor.
    SelectCharset(font.Charset);

    m_sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(260, 70);
    // Without a filled background the grey Window colour set in UpdateSample would not be painted.
    m_sample->setAutoFillBackground(true);
    m_sample->setFrameShape(QFrame::StyledPanel);

    auto *form = new QFormLayout;
    form->addRow(tr("&Font:"), m_face);
    form->addRow(tr("&Size:"), m_size);
    form->addRow(tr("&Color:"), m_color);
    form->addRow(tr("Sc&ript:"), m_script);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(styles);
    layout->addWidget(m_sample);
    layout->addWidget(buttons);

    // Connected only after every control holds its starting value, so building the dialog triggers
    // no updates; one explicit call follows. The script box is not connected because the sample
    // ignores the charset.
    connect(m_face, &QFontComboBox::currentFontChanged, this, &SubtitleFontDialog::UpdateSample);
    connect(m_size, &QSpinBox::valueChanged, this, &SubtitleFontDialog::UpdateSample);
    for (QCheckBox *box : {m_bold, m_italic, m_underline, m_strikeOut})
        connect(box, &QCheckBox::toggled, this, &SubtitleFontDialog::UpdateSample);
    connect(m_color, &QComboBox::currentIndexChanged, this, &SubtitleFontDialog::UpdateSample);
    UpdateSample();
}

SubtitleFont SubtitleFontDialog::SelectedFont() const
{
    SubtitleFont f;
    f.Name = m_face->currentFont().family();
    f.Size = m_size->value();
    // Each item, the custom one included, holds a TColor, so value<TColor>() returns the stored
    // value as it was given.
    f.Color = m_color->currentData().value<TColor>();
    f.Bold = m_bold->isChecked();
    f.Italic = m_italic->isChecked();
    f.Underline = m_underline->isChecked();
    f.StrikeOut = m_strikeOut->isChecked();
    f.Charset = m_script->currentData().toInt();
    return f;
}

void SubtitleFontDialog::SelectColor(TColor color)
{
    int index = m_color->findData(QVariant::fromValue(color));
    if (index < 0) {
        // A colour from the settings that is none of the sixteen stays selectable as it is.
        m_color->addItem(swatch(color), tr("Custom"), QVariant::fromValue(color));
        // Appended after the sixteen, so its index is 16. The constructor calls SelectColor once,
        // so there is at most one custom item.
        index = m_color->count() - 1;
    }
    m_color->setCurrentIndex(index);
}

void SubtitleFontDialog::SelectCharset(int charset)
{
    // An unknown charset, say 99, gets an item labelled "Character set 99" that carries 99 as its
    // data, so SelectedFont returns it unchanged.
    int index = m_script->findData(charset);
    if (index < 0) {
        m_script->addItem(tr("Character set %1").arg(charset), charset);
        index = m_script->count() - 1;
    }
    m_script->setCurrentIndex(index);
}

void SubtitleFontDialog::UpdateSample()
{
    const SubtitleFont f = SelectedFont();
    QFont font = f.ToQFont();
    // Very large sizes would blow the dialog up; the sample only has to show the face.
    font.setPointSize(qMin(f.Size, 40));
    m_sample->setFont(font);
    QPalette pal = m_sample->palette();
    // The sample stands on grey so that white and black lettering both show.
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    // ColorToQColor turns the stored $00BBGGRR value into a QColor.
    pal.setColor(QPalette::WindowText, ColorToQColor(f.Color));
    m_sample->setPalette(pal);
}
