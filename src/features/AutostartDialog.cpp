// TFormAutostart, the autostart dialog.
#include "AutostartDialog.h"

#include "Platform.h"
#include "WindowLookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTimer>

namespace {

// Shows folders, executable files and desktop entries while the "Applications" filter is chosen.
class ApplicationFilter final : public QSortFilterProxyModel {
public:
    // Switched by the name filter the user picks. The real filtering happens here, since both name
    // filters match every name.
    bool applicationsOnly = true;

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // With "All files" every row passes. A source model that is not a file-system model is not
        // filtered either.
        if (!applicationsOnly)
            return true;
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        // Directories always pass so the user can still move between folders. A desktop entry
        // passes by its suffix even when it is not executable.
        return info.isDir() || info.suffix() == QLatin1String("desktop")
            || (info.isFile() && info.isExecutable());
    }
};

const QString kApplicationsFilter = QStringLiteral("Applications (programs and desktop entries) (*)");
const QString kAllFilesFilter = QStringLiteral("All files (*)");

} // namespace

QString ChooseAutostartApplication(QWidget *owner, const QString &title,
                                   const std::function<void(QWidget *)> &onShown)
{
    // Qt's own dialog: the platform's cannot filter by the executable bit.
    QFileDialog dialog(owner, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Installed as the dialog's proxy. The connection below keeps this pointer to flip the flag
    // and re-run the filter.
    auto *filter = new ApplicationFilter;
    dialog.setProxyModel(filter);
    dialog.setNameFilters({kApplicationsFilter, kAllFilesFilter});
    // invalidate makes the view ask filterAcceptsRow again for every row, so the listing changes
    // as soon as another filter is chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [filter](const QString &name) {
        filter->applicationsOnly = name == kApplicationsFilter;
        filter->invalidate();
    });
    if (onShown)
        QTimer::singleShot(0, &dialog, [&dialog, onShown] { onShown(&dialog); });
    // Cancelling, or accepting with nothing selected, gives an empty string, which
    // ButtonFile1Click treats as nothing chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

TFormAutostart::TFormAutostart(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAutostart"));
    setWindowTitle(Caption);
    // A dialog frame with the system menu and the context-help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    setModal(true);
    setProperty("HelpContext", HelpContext);

    Label1 = new QLabel(QStringLiteral("Startup application:"), this);
    EditApp = new QLineEdit(this);
    EditApp->setObjectName(QStringLiteral("EditApp"));
    EditApp->setProperty("HelpContext", 44300);
    ButtonFile1 = new QPushButton(QStringLiteral("..."), this);
    ButtonFile1->setObjectName(QStringLiteral("ButtonFile1"));
    ButtonFile1->setProperty("HelpContext", 44500);
    QFont bold = ButtonFile1->font();
    bold.setBold(true);
    ButtonFile1->setFont(bold);
    // The button is only as wide as its three dots plus 20 pixels.
    ButtonFile1->setFixedWidth(ButtonFile1->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    CheckAutostart = new QCheckBox(QStringLiteral("Enable autostart"), this);
    CheckAutostart->setObjectName(QStringLiteral("CheckAutostart"));
    CheckAutostart->setProperty("HelpContext", 44600);
    ButtonOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    Label1->setBuddy(EditApp);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(EditApp, 1, 0);
    grid->addWidget(ButtonFile1, 1, 1);
    grid->addWidget(CheckAutostart, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setMinimumSize(441, 118);
    resize(441, 118);

    // The chooser and the message box are kept as replaceable functions. The chooser hands each
    // opened file dialog to OpenDialogShow, which lifts it above the topmost windows.
    ChooseFile = [this](QWidget *owner) {
        return ChooseAutostartApplication(owner, OpenDialogTitle, [this](QWidget *dialog) { OpenDialogShow(dialog); });
    };
    ShowMessage = [](QWidget *owner, QMessageBox::Icon icon, const QString &text) {
        QMessageBox box(icon, Caption, text, QMessageBox::Ok, owner);
        box.exec();
    };

    // The dialog sees F1 before the control that has the focus, whichever it is.
    for (QWidget *control : {static_cast<QWidget *>(EditApp), static_cast<QWidget *>(ButtonFile1),
                             static_cast<QWidget *>(CheckAutostart), static_cast<QWidget *>(ButtonOK),
                             static_cast<QWidget *>(ButtonCancel)})
        control->installEventFilter(this);

    connect(ButtonFile1, &QPushButton::clicked, this, &TFormAutostart::ButtonFile1Click);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormAutostart::ButtonOKClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormAutostart::ButtonCancelClick);
}

void TFormAutostart::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Captures the field and the check box each time the dialog is shown, so that Cancel can put
    // them back.
    FormShow();
    // Centred on the screen it opens on.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormAutostart::FormShow()
{
    // These copies are the values Cancel, Escape and the close box restore.
    Edit = EditApp->text();
    Check = CheckAutostart->isChecked();
}

void TFormAutostart::ButtonFile1Click()
{
    // An empty path, from a cancelled chooser or from no chooser at all, leaves the field as it
    // was.
    const QString path = ChooseFile ? ChooseFile(this) : QString();
    if (!path.isEmpty())
        EditApp->setText(path);
}

void TFormAutostart::OpenDialogShow(QWidget *dialog)
{
    // Without a dialog pointer the file chooser is looked up by its title. Nothing happens when no
    // such window is visible.
    if (QWidget *window = dialog ? dialog : FindVisibleWindow(OpenDialogTitle))
        Platform::instance().raiseTopmost(window);
}

void TFormAutostart::ButtonOKClick()
{
    // There are four outcomes. An empty field with autostart off simply accepts. An empty field
    // with autostart on is refused. A path that does not exist is refused either way. An existing
    // path is accepted, with a notice first when autostart is on.
    const QString path = EditApp->text();
    if (path.isEmpty()) {
        if (!CheckAutostart->isChecked()) {
            accept();
            return;
        }
        // The dialog stays open and focus returns to the field, so the entry can be corrected.
        ShowMessage(this, QMessageBox::Critical,
                    QStringLiteral("Please full the text field \"Autostarted application:\""));
        EditApp->setFocus();
        return;
    }
    // QFileInfo follows links; the check holds whether or not autostart is on.
    if (!QFileInfo::exists(path)) {
        ShowMessage(this, QMessageBox::Critical, QStringLiteral("Application ") + path + QStringLiteral(" not exist"));
        EditApp->setFocus();
        return;
    }
    if (CheckAutostart->isChecked())
        ShowMessage(this, QMessageBox::Information,
                    QStringLiteral("Application ") + path + QStringLiteral(" will started together with Quillcast Lite"));
    accept();
}

void TFormAutostart::ButtonCancelClick()
{
    // Edits made since the dialog was shown are dropped by restoring the FormShow snapshot.
    EditApp->setText(Edit);
    CheckAutostart->setChecked(Check);
    // The base class is called directly, because this class's reject calls back into this method
    // and would otherwise loop.
    QDialog::reject();
}

void TFormAutostart::reject()
{
    // Escape and the close box cancel as the Cancel button does.
    ButtonCancelClick();
}

void TFormAutostart::keyReleaseEvent(QKeyEvent *event)
{
    // Only a plain F1 is handled here; with modifiers, or for any other key, the event goes on to
    // QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        // ShowHelp may be unset, and an already open help window is still raised.
        if (ShowHelp)
            ShowHelp(HelpContext);
        RaiseHelpWindow();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

bool TFormAutostart::eventFilter(QObject *watched, QEvent *event)
{
    // A plain F1 released on any watched control is handled as if the dialog got it. Returning
    // true keeps the event from the control itself.
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            keyReleaseEvent(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAutostart::RaiseHelpWindow()
{
    // Nothing is raised when no help window is visible.
    if (QWidget *help = FindVisibleWindow(HelpWindowTitle))
        Platform::instance().raiseTopmost(help);
}

void TFormAutostart::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Acts only when the dialog has just become active; losing activation changes nothing.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // The file chooser if it is open, else the help viewer, else the dialog itself goes above the
    // show windows, which are topmost too.
    QWidget *top = FindVisibleWindow(OpenDialogTitle);
    if (!top)
        top = FindVisibleWindow(HelpWindowTitle);
    // The dialog itself is raised when neither other window is visible.
    Platform::instance().raiseTopmost(top ? top : this);
}
