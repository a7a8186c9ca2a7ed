#pragma once
// The dialogs and message boxes the main window runs, behind one interface so that tests can
// answer them in advance. QtShellDialogs is the real one.

#include "SubtitleFont.h"
#include "SubtitleText.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Settings of a file-open dialog; Filter is written "Name|patterns|Name|patterns", patterns
// separated by ";".
struct OpenDialogSettings {
    QString Title;
    QString Filter;
    QString DefaultExt;
};

// What a colour dialog holds between runs: the colour (changed only when the user confirms) and
// custom colours written "ColorA=BBGGRR" ... "ColorP=BBGGRR" (hexadecimal colour values).
struct ColorDialogState {
    TColor Color = 0;
    QStringList CustomColors;
};

class IShellDialogs {
public:
    enum class Icon { Error, Warning, Information };
    // Runs with the dialog's own window once it is on screen (to keep it above the overlays).
    using ShownHook = std::function<void(QWidget *dialog)>;

    virtual ~IShellDialogs() = default;

    // The chosen file, or an empty text when the user cancelled.
    virtual QString RunOpenDialog(QWidget *owner, const OpenDialogSettings &settings,
                                  const ShownHook &onShown) = 0;
    // True when the user confirmed; state.Color is then the chosen colour.
    virtual bool RunColorDialog(QWidget *owner, ColorDialogState &state, const ShownHook &onShown) = 0;
    // True when the user confirmed; font is then the chosen font.
    virtual bool RunFontDialog(QWidget *owner, SubtitleFont &font, const ShownHook &onShown) = 0;
    // A message box with an OK button, owned by owner.
    virtual void ShowMessage(QWidget *owner, Icon icon, const QString &caption, const QString &text) = 0;
    // A question box with Yes and No, owned by owner; true for Yes.
    virtual bool AskYesNo(QWidget *owner, const QString &caption, const QString &text);
};

class QtShellDialogs final : public IShellDialogs {
public:
    QString RunOpenDialog(QWidget *owner, const OpenDialogSettings &settings,
                          const ShownHook &onShown) override;
    bool RunColorDialog(QWidget *owner, ColorDialogState &state, const ShownHook &onShown) override;
    bool RunFontDialog(QWidget *owner, SubtitleFont &font, const ShownHook &onShown) override;
    void ShowMessage(QWidget *owner, Icon icon, const QString &caption, const QString &text) override;
};

// "Name|*.a; *.b|Other|*.c" in the form Qt's file dialogs read: "Name (*.a *.b);;Other (*.c)".
QString QtFileFilter(const QString &filter);

// Index 0-15 and colour of one "ColorA=BBGGRR" entry; false when the entry is not of that form.
bool ParseCustomColor(const QString &entry, int &index, TColor &color);
