// TFormAbout, the about box.
#pragma once
// TFormAbout: the modal box with the program's picture, version and maker's notice.

#include <QDialog>

class QLabel;
class QPushButton;

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *Label5 = nullptr;      // "version " + the program's version
    QLabel *LabelNotice = nullptr; // the maker's notice
    QPushButton *ButtonOK = nullptr;

    static constexpr int HelpContext = 32000;
    static inline const QString MakerNotice = QStringLiteral(
        "\u00A9 The Quillcast team.\nSubtitles over any video player.");

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // F1: the box's own help topic.
    void keyReleaseEvent(QKeyEvent *event) override;
};
