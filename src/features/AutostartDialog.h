// TFormAutostart, the autostart dialog.
#pragma once
// The user names the application that starts together with this program and switches the
// feature on. The controls hold the setting while the dialog is closed; OK checks the path, Cancel
// brings back what the dialog showed when it opened.

#include <QDialog>
#include <QMessageBox>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormAutostart : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 23500;
    static inline const QString Caption = QStringLiteral("Autostart");
    static inline const QString OpenDialogTitle = QStringLiteral("Select autostart application");
    static inline const QString HelpWindowTitle = QStringLiteral("Quillcast Lite Help");

    explicit TFormAutostart(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *EditApp = nullptr;
    QPushButton *ButtonFile1 = nullptr;
    QCheckBox *CheckAutostart = nullptr;
    QPushButton *ButtonOK = nullptr;
    QPushButton *ButtonCancel = nullptr;

    // What the dialog needs from outside, replaceable by tests: the file chooser (returns the
    // chosen path or an empty text), the message box and the help viewer.
    std::function<QString(QWidget *owner)> ChooseFile;
    std::function<void(QWidget *owner, QMessageBox::Icon icon, const QString &text)> ShowMessage;
    std::function<void(int context)> ShowHelp;

    void FormShow();
    void ButtonFile1Click();
    void ButtonOKClick();
    void ButtonCancelClick();
    void OpenDialogShow(QWidget *dialog);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void RaiseHelpWindow();

    QString Edit;       // the path when the dialog was shown
    bool Check = false; // the switch when the dialog was shown
};

// The chooser's filter: applications (executable files and desktop entries) or all files.
QString ChooseAutostartApplication(QWidget *owner, const QString &title,
                                   const std::function<void(QWidget *)> &onShown);
