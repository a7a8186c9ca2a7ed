// TFormOSD, the OSD settings dialog.
#pragma once
// TFormOSD: the look and place of the on-screen display. Its controls hold the OSD settings
// between runs (the main window's ShowGo reads CheckShow and PosID); ButtonOKClick hands them to
// the OSD window. The transparency slider acts on the OSD window at once.

#include "OsdSettings.h"
#include "ShellDialogs.h"
#include "SubtitleFont.h"

#include <QAbstractButton>
#include <QDialog>
#include <QList>
#include <QPixmap>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class TFormOSDWnd;

// A flat-edged place button of the dialog, 40 x 17, that shows its glyph at a margin: -1 centres
// it, a margin wider than the button puts it out of sight.
class TOsdPosButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TOsdPosButton(QWidget *parent = nullptr);

    void SetGlyph(const QPixmap &glyph);
    const QPixmap &Glyph() const { return m_glyph; }
    void SetMargin(int margin);
    int Margin() const { return m_margin; }
    // The glyph is drawn inside the button.
    bool GlyphVisible() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_glyph;
    int m_margin = -1;
};

class TFormOSD : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 23400;

    // osdWindow: the window the dialog sets up. dialogs: where the font and colour dialogs run.
    TFormOSD(TFormOSDWnd &osdWindow, IShellDialogs &dialogs, QWidget *parent = nullptr);

    QCheckBox *CheckShow = nullptr;
    QCheckBox *CheckTransp = nullptr;
    QLabel *LabelTransp = nullptr;
    QSlider *TrackTransp = nullptr;
    QPushButton *ButtonFnt = nullptr;
    QPushButton *ButtonBgrnd = nullptr;
    QGroupBox *GroupPos = nullptr;
    QList<TOsdPosButton *> BtnPos; // BtnPos1 ... BtnPos15, index 0 ... 14
    QButtonGroup *PosGroup = nullptr;
    QPushButton *ButtonOK = nullptr;
    QPushButton *ButtonCncl = nullptr;
    // What the font and colour dialogs hold between runs.
    SubtitleFont FontDialogOSD;
    ColorDialogState ColorDialogOSD;
    // The marker glyph of the position buttons.
    QPixmap Image1;

    // The chosen place, 1 to 15 (0 until one is chosen).
    quint8 PosID = 0;

    // Opens the help at a context number; tests watch it.
    std::function<void(int context)> ShowHelp;

    // Handlers.
    void FormCreate();
    void FormShow();
    void BtnPos1Click(TOsdPosButton *sender);
    void CheckShowClick();
    void CheckTranspClick();
    void TrackTranspChange();
    void ButtonFntClick();
    void ButtonBgrndClick();
    void FontDialogOSDShow(QWidget *dialog);
    void ColorDialogOSDShow(QWidget *dialog);
    void ButtonOKClick();
    void ButtonCnclClick();
    void FormKeyUp(int key);
    void FormActivate();

    // "Window transparence:  <percent>%" for a slider position.
    static QString TransparenceText(int position);

    // The settings as the controls hold them now.
    OsdSettings Values() const;
    // The settings reader's step: the controls take the stored values (their handlers run), the
    // OSD window the slider's opacity, and then the confirm step applies the rest.
    void ApplySettings(const OsdSettings &osd);

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    void SelectPosition(quint8 posId);

    TFormOSDWnd &m_osd;
    IShellDialogs &m_dialogs;
    // Saved when the dialog is shown, for Cancel.
    bool Sh = true;
    bool Tr = false;
    quint8 Ps = 0;
    SubtitleFont Fn;
    TColor Cl = 0;
};
