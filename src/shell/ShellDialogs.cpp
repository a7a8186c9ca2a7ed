/*
 * Runs the main window's dialogs through Qt. Each Run method builds a modal dialog on the stack,
 * attaches a ShowWatcher so the caller's hook gets the dialog's window when it appears, runs it
 * with exec(), and hands back a result only when the user accepted. QtFileFilter and
 * ParseCustomColor turn the stored filter and custom-colour texts into what Qt's dialogs take.
 * ShowMessage briefly swaps any busy cursor for an arrow.
 */
#include "ShellDialogs.h"

#include "ColorValue.h"
#include "SubtitleFontDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Calls the hook once the watched dialog has been shown.
class ShowWatcher : public QObject {
public:
    // Parented to the dialog, so the watcher each Run method creates with new is destroyed
    // together with the stack dialog.
    ShowWatcher(QWidget *dialog, IShellDialogs::ShownHook hook) : QObject(dialog), m_hook(std::move(hook))
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Fires on each Show event of the dialog, not only the first; returning false lets the
        // event reach the dialog as usual.
        if (event->type() == QEvent::Show && m_hook && watched->isWidgetType())
            m_hook(static_cast<QWidget *>(watched));
        return false;
    }

private:
    IShellDialogs::ShownHook m_hook;
};

} // namespace

QString QtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Walks name and pattern pairs; an odd trailing name without patterns is dropped, and an empty
    // filter gives an empty text. "Subs|*.srt; *.txt|All|*.*" gives "Subs (*.srt *.txt);;All
    // (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (!pattern.isEmpty())
                patterns.append(pattern);
        }
        entries.append(QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(QLatin1Char(' '))));
    }
    return entries.join(QStringLiteral(";;"));
}

bool ParseCustomColor(const QString &entry, int &index, TColor &color)
{
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    // The = must sit at index 6, right after a single letter following "Color": "ColorC=FF00"
    // gives index 2 and colour 0xFF00, while "ColorCC=1" is rejected; a lower-case letter is
    // accepted too.
    if (eq != 6 || !entry.startsWith(QLatin1String("Color")))
        return false;
    const QChar letter = entry.at(5).toUpper();
    if (letter < QLatin1Char('A') || letter > QLatin1Char('P'))
        return false;
    bool ok = false;
    const uint value = entry.mid(eq + 1).trimmed().toUInt(&ok, 16);
    if (!ok || value > 0xFFFFFFu)
        return false;
    index = letter.unicode() - 'A';
    color = value;
    return true;
}

QString QtShellDialogs::RunOpenDialog(QWidget *owner, const OpenDialogSettings &settings,
                                      const ShownHook &onShown)
{
    // Qt's own dialog: it is one of our windows, so it can be found by its title and kept above
    // the overlays like every other dialog of the main window.
    QFileDialog dialog(owner, settings.Title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QtFileFilter(settings.Filter));
    dialog.setDefaultSuffix(settings.DefaultExt);
    new ShowWatcher(&dialog, onShown);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtShellDialogs::RunColorDialog(QWidget *owner, ColorDialogState &state, const ShownHook &onShown)
{
    // Custom colours are static to QColorDialog, so the parsed entries apply to every colour
    // dialog of the program; malformed entries are skipped, and the dialog's custom colours are
    // not written back into state.
    for (const QString &entry : state.CustomColors) {
        int index = 0;
        TColor color = 0;
        if (ParseCustomColor(entry, index, color))
            QColorDialog::setCustomColor(index, ColorToQColor(color));
    }
    QColorDialog dialog(ColorToQColor(state.Color), owner);
    new ShowWatcher(&dialog, onShown);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    state.Color = QColorToColor(dialog.selectedColor());
    return true;
}

bool QtShellDialogs::RunFontDialog(QWidget *owner, SubtitleFont &font, const ShownHook &onShown)
{
    SubtitleFontDialog dialog(font, owner);
    new ShowWatcher(&dialog, onShown);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.SelectedFont();
    return true;
}

void QtShellDialogs::ShowMessage(QWidget *owner, Icon icon, const QString &caption, const QString &text)
{
    const QMessageBox::Icon boxIcon = icon == Icon::Error     ? QMessageBox::Critical
                                      : icon == Icon::Warning ? QMessageBox::Warning
                                                              : QMessageBox::Information;
    QMessageBox box(boxIcon, caption, text, QMessageBox::Ok, owner);
    // A message waits for the user: whatever busy cursor is up, the box shows the arrow.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // Only an override that already exists is covered, and it is restored exactly once afterwards,
    // so the override stack keeps its depth.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
}

bool IShellDialogs::AskYesNo(QWidget *owner, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
    // Any answer but Yes gives false.
    return box.exec() == QMessageBox::Yes;
}
