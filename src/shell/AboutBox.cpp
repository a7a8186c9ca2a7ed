// TFormAbout, the about box.
#include "AboutBox.h"

#include "AppVersion.h"
#include "HelpContext.h"
#include "Platform.h"
#include "WindowLookup.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

// Q_INIT_RESOURCE may not be used inside a namespace, so it sits in this free function; it
// registers the compiled "shellpictures" resource so that ":/pictures/about.png" resolves.
static void initAboutPictures()
{
    Q_INIT_RESOURCE(shellpictures);
}

TFormAbout::TFormAbout(QWidget *parent) : QDialog(parent)
{
    // Registered before the pixmap below is loaded; without it the picture path would give an
    // empty pixmap.
    initAboutPictures();
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("About Quillcast Lite"));
    // A dialog frame: caption and close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // ContextHelpFilter reads this "HelpContext" property, so a What's This request on any control
    // of the box gets the box's own topic.
    setProperty("HelpContext", HelpContext);

    Image1 = new QLabel(this);
    Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/about.png")));
    auto *title = new QLabel(QStringLiteral("Quillcast Lite"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    Label5 = new QLabel(QStringLiteral("version ") + AppVersion(), this);
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    LabelNotice = new QLabel(MakerNotice, this);
    ButtonOK = new QPushButton(QStringLiteral("&OK"), this);
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    // The picture fills column 0 across all four rows; the title, version, notice and button stack
    // in column 1.
    layout->addWidget(Image1, 0, 0, 4, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1);
    layout->addWidget(Label5, 1, 1);
    layout->addWidget(LabelNotice, 2, 1);
    layout->addWidget(ButtonOK, 3, 1, Qt::AlignRight | Qt::AlignBottom);
    layout->setHorizontalSpacing(16);
    // With SetFixedSize the dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormAbout::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Only the moment the box becomes active matters; losing activation or any other change event
    // does nothing more.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Above the show windows, which are topmost too; the help viewer, when open, above the box.
    QWidget *help = FindVisibleWindow(QStringLiteral("Quillcast Lite Help"));
    // This runs on every activation, so the box or the open help viewer comes back above the show
    // windows each time.
    Platform::instance().raiseTopmost(help ? help : this);
}

void TFormAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // This runs after the base showEvent, so rect() is the shown size. Example: screen geometry
    // 1920x1080 at (0,0) has centre (959,539); a 400x200 box has centre (199,99), so it moves to
    // (760,440).
    if (const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen())
        move(screen->geometry().center() - rect().center());
}

void TFormAbout::keyReleaseEvent(QKeyEvent *event)
{
    // Only a bare F1 opens the topic here; Shift+F1 and other combinations pass on to QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelpContext(HelpContext);
        return;
    }
    QDialog::keyReleaseEvent(event);
}
