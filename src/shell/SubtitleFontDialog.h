#pragma once
// The subtitle font dialog: face, size, styles, colour and the script (character set). Qt's own
// font dialog has no script box, and the script decides how 8-bit subtitle files are read.

#include "SubtitleFont.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QSpinBox;

class SubtitleFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit SubtitleFontDialog(const SubtitleFont &font, QWidget *parent = nullptr);

    SubtitleFont SelectedFont() const;

    // The sixteen colours the colour box always offers.
    static const QList<TColor> &BasicColors();

private:
    void UpdateSample();
    void SelectColor(TColor color);
    void SelectCharset(int charset);

    QFontComboBox *m_face = nullptr;
    QSpinBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QCheckBox *m_underline = nullptr;
    QCheckBox *m_strikeOut = nullptr;
    QComboBox *m_color = nullptr;
    QComboBox *m_script = nullptr;
    QLabel *m_sample = nullptr;
};
