// Autostart: the dialog's OK, Cancel and browse rules with their messages, and starting the
// application as a desktop does (an executable, a desktop entry, any other file), with paths
// that hold blanks.
#include "AutostartDialog.h"
#include "AutostartSettings.h"
#include "DesktopEntry.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One message the dialog asked to show: its icon and its text.
struct Shown {
    QMessageBox::Icon icon;
    QString text;
};

// Writes an executable shell script that records its arguments in marker, one per line.
QString WriteRecorder(const QString &path, const QString &marker)
{
    QFile file(path);
    // On failure the returned path is empty.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The script writes to marker.part and then renames it, so the marker appears only once
    // complete and WaitForMarker never reads half a file; with no arguments the marker is empty.
    file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + marker.toUtf8() + ".part\"\n"
               "mv \"" + marker.toUtf8() + ".part\" \"" + marker.toUtf8() + "\"\n");
    file.close();
    // Owner execute permission lets the script be started directly.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

QStringList WaitForMarker(const QString &marker)
{
    QFile file(marker);
    // Polls for up to 10 s while letting events run, because the launched process runs on its own;
    // a fixed text makes the comparison fail with a readable value.
    if (!QTest::qWaitFor([&] { return file.exists(); }, 10000))
        return {QStringLiteral("<not started>")};
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Empty entries, including the one after the final newline, are dropped, so a start with no
    // arguments gives an empty list.
    lines.removeAll(QString());
    return lines;
}

} // namespace

// Collects the URLs that QDesktopServices hands over once this object is registered as a scheme's
// handler, with "open" as the slot name.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class TestAutostart : public QObject {
    Q_OBJECT
private slots:
    void okRules_data();
    void okRules();
    void cancelRestoresShownState();
    void browsePutsChosenPath();
    void helpKeyOpensContext();
    void desktopExec_data();
    void desktopExec();
    void desktopEntryRules();
    void launchExecutableWithBlanks();
    void launchDesktopEntryWithBlanks();
    void launchDocumentThroughDesktop();
    void launchOnlyWhenOnAndPresent();

private:
    // The ShowMessage hook records messages into shown instead of opening a box; the caller owns
    // the dialog, and shown must outlive it because the lambda keeps a reference.
    TFormAutostart *Dialog(QList<Shown> &shown)
    {
        auto *dialog = new TFormAutostart;
        dialog->ShowMessage = [&shown](QWidget *, QMessageBox::Icon icon, const QString &text) {
            shown << Shown{icon, text};
        };
        return dialog;
    }
    // The directory name holds a blank, so every path below also exercises blank handling; the
    // directory is removed with the test object.
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/auto start XXXXXX")};
};

void TestAutostart::okRules_data()
{
    QTest::addColumn<QString>("path"); // "<file>" names an existing file
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("icon"); // -1: no message
    QTest::addColumn<QString>("message");
    const int error = QMessageBox::Critical, info = QMessageBox::Information;
    // With autostart off, an empty path is accepted without any message.
    QTest::newRow("empty, off: closes silently") << "" << false << true << -1 << "";
    QTest::newRow("empty, on: refused") << "" << true << false << error
                                        << "Please full the text field \"Autostarted application:\"";
    // A missing file is refused even when autostart is off.
    QTest::newRow("missing, off: refused") << "/no/such/player" << false << false << error
                                           << "Application /no/such/player not exist";
    QTest::newRow("missing, on: refused") << "/no/such/player" << true << false << error
                                          << "Application /no/such/player not exist";
    QTest::newRow("present, on: told") << "<file>" << true << true << info
                                       << "Application <file> will started together with Quillcast Lite";
    QTest::newRow("present, off: closes silently") << "<file>" << false << true << -1 << "";
}

void TestAutostart::okRules()
{
    QFETCH(QString, path);
    QFETCH(bool, enabled);
    QFETCH(bool, closes);
    QFETCH(int, icon);
    QFETCH(QString, message);
    // The recorder only provides an existing file with a blank in its name; its marker is never
    // written because nothing is launched.
    const QString file = WriteRecorder(dir.filePath(QStringLiteral("my player")), dir.filePath(QStringLiteral("unused")));
    path.replace(QStringLiteral("<file>"), file);
    message.replace(QStringLiteral("<file>"), file);

    QList<Shown> shown;
    std::unique_ptr<TFormAutostart> dialog(Dialog(shown));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->EditApp->setText(path);
    dialog->CheckAutostart->setChecked(enabled);
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    // A real mouse click on OK, so the accepted signal counts whether the dialog closed.
    QTest::mouseClick(dialog->ButtonOK, Qt::LeftButton);

    QCOMPARE(accepted.size(), closes ? 1 : 0);
    QCOMPARE(dialog->isVisible(), !closes);
    QCOMPARE(shown.size(), icon < 0 ? 0 : 1);
    if (icon >= 0) {
        QCOMPARE(int(shown.first().icon), icon);
        QCOMPARE(shown.first().text, message);
    }
    // When the path is refused, focus returns to the path field.
    if (!closes)
        QCOMPARE(QApplication::focusWidget(), dialog->EditApp);
}

void TestAutostart::cancelRestoresShownState()
{
    QList<Shown> shown;
    std::unique_ptr<TFormAutostart> dialog(Dialog(shown));
    // The state set before show is what Cancel must bring back.
    dialog->EditApp->setText(QStringLiteral("/usr/bin/mpv"));
    dialog->CheckAutostart->setChecked(true);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->EditApp->setText(QStringLiteral("/usr/bin/vlc"));
    dialog->CheckAutostart->setChecked(false);
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    QTest::mouseClick(dialog->ButtonCancel, Qt::LeftButton);
    QCOMPARE(rejected.size(), 1);
    QCOMPARE(dialog->EditApp->text(), QStringLiteral("/usr/bin/mpv"));
    QVERIFY(dialog->CheckAutostart->isChecked());

    // Escape cancels the same way.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->EditApp->setText(QStringLiteral("/usr/bin/vlc"));
    // Escape after reopening restores the shown path the same way, and neither way of cancelling
    // shows a message.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QCOMPARE(dialog->EditApp->text(), QStringLiteral("/usr/bin/mpv"));
    QVERIFY(shown.isEmpty());
}

void TestAutostart::browsePutsChosenPath()
{
    QList<Shown> shown;
    std::unique_ptr<TFormAutostart> dialog(Dialog(shown));
    QString answer = QStringLiteral("/opt/my player/bin/play");
    // ChooseFile stands in for the file dialog, and an empty answer means the choice was
    // cancelled.
    dialog->ChooseFile = [&answer](QWidget *) { return answer; };
    dialog->EditApp->setText(QStringLiteral("/old"));
    QTest::mouseClick(dialog->ButtonFile1, Qt::LeftButton);
    QCOMPARE(dialog->EditApp->text(), answer);
    answer.clear(); // cancelled: the path stays
    QTest::mouseClick(dialog->ButtonFile1, Qt::LeftButton);
    QCOMPARE(dialog->EditApp->text(), QStringLiteral("/opt/my player/bin/play"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Autostart"));
    QCOMPARE(dialog->ButtonFile1->text(), QStringLiteral("..."));
    QVERIFY(dialog->ButtonFile1->font().bold());
    QCOMPARE(dialog->CheckAutostart->text(), QStringLiteral("Enable autostart"));
    // Help context numbers are read from each widget's HelpContext property.
    QCOMPARE(dialog->EditApp->property("HelpContext").toInt(), 44300);
    QCOMPARE(dialog->ButtonFile1->property("HelpContext").toInt(), 44500);
    QCOMPARE(dialog->CheckAutostart->property("HelpContext").toInt(), 44600);
}

void TestAutostart::helpKeyOpensContext()
{
    QList<Shown> shown;
    std::unique_ptr<TFormAutostart> dialog(Dialog(shown));
    QList<int> contexts;
    dialog->ShowHelp = [&contexts](int context) { contexts << context; };
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->activateWindow();
    dialog->EditApp->setFocus();
    // F1 is sent as a key release to the focused path field, and the dialog asks ShowHelp for
    // 23500, not the field's own 44300.
    QTest::keyRelease(dialog->EditApp, Qt::Key_F1);
    QCOMPARE(contexts, QList<int>{23500});
}

void TestAutostart::desktopExec_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("expected");
    // Field codes such as %f are removed, and the remaining words become the program and its
    // arguments.
    QTest::newRow("plain with file code") << "mpv --fs %f" << QStringList{"mpv", "--fs"};
    QTest::newRow("list codes") << "vlc %U" << QStringList{"vlc"};
    QTest::newRow("quoted blanks") << "\"/opt/my player/play\" --x" << QStringList{"/opt/my player/play", "--x"};
    // Inside quotes, a backslash escapes the quote, the dollar sign and the backslash itself.
    QTest::newRow("escapes in quotes") << R"("a\"b" "c\$d" "e\\f")" << QStringList{"a\"b", "c$d", "e\\f"};
    // %% gives a single percent sign.
    QTest::newRow("percent") << "printf 100%%" << QStringList{"printf", "100%"};
    // A field code inside a word is removed from that word, leaving "--file=".
    QTest::newRow("embedded file code") << "app --file=%f" << QStringList{"app", "--file="};
    // %c gives Name, %k the entry path, and %i expands to --icon followed by Icon.
    QTest::newRow("name, entry, icon") << "app %c %k %i" << QStringList{"app", "My App", "/e/app.desktop", "--icon", "appicon"};
    // An unbalanced quote makes the entry invalid, which an empty expected list stands for.
    QTest::newRow("unbalanced quote") << "\"app" << QStringList{};
}

void TestAutostart::desktopExec()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, expected);
    const QByteArray entry = "[Desktop Entry]\nType=Application\nName=My App\nIcon=appicon\nExec=" + exec.toUtf8() + "\n";
    // The second argument is the entry's own path, which %k expands to.
    const DesktopEntryCommand command = ReadDesktopEntry(entry, QStringLiteral("/e/app.desktop"));
    QCOMPARE(command.valid, !expected.isEmpty());
    if (command.valid)
        QCOMPARE(QStringList{command.program} + command.arguments, expected);
}

void TestAutostart::desktopEntryRules()
{
    auto read = [](const QByteArray &text) { return ReadDesktopEntry(text, QStringLiteral("/e/x.desktop")); };
    // A hidden entry, a type that is not Application, a TryExec program that does not exist, and a
    // file without the [Desktop Entry] group each give an invalid command.
    QVERIFY(!read("[Desktop Entry]\nType=Application\nHidden=true\nExec=app\n").valid);
    QVERIFY(!read("[Desktop Entry]\nType=Directory\nExec=app\n").valid);
    QVERIFY(!read("[Desktop Entry]\nType=Application\nTryExec=/no/such/program\nExec=app\n").valid);
    QVERIFY(!read("[Other Group]\nType=Application\nExec=app\n").valid);
    // Terminal=true wraps the command as x-terminal-emulator -e, and Path becomes the working
    // directory.
    const DesktopEntryCommand terminal = read("[Desktop Entry]\nType=Application\nTerminal=true\nPath=/tmp\nExec=top\n");
    QCOMPARE(terminal.program, QStringLiteral("x-terminal-emulator"));
    QCOMPARE(terminal.arguments, (QStringList{"-e", "top"}));
    QCOMPARE(terminal.workingDirectory, QStringLiteral("/tmp"));
    // A Link entry is valid with no program and returns its URL instead.
    const DesktopEntryCommand link = read("[Desktop Entry]\nType=Link\nURL=https://example.invalid/\n");
    QVERIFY(link.valid);
    QVERIFY(link.program.isEmpty());
    QCOMPARE(link.url, QStringLiteral("https://example.invalid/"));
    // Only the main group counts, and its first Exec.
    const DesktopEntryCommand action =
        read("[Desktop Entry]\nType=Application\nExec=main\nExec=second\n[Desktop Action new]\nExec=other\n");
    QCOMPARE(action.program, QStringLiteral("main"));
}

void TestAutostart::launchExecutableWithBlanks()
{
    const QString marker = dir.filePath(QStringLiteral("ran executable"));
    const QString script = WriteRecorder(dir.filePath(QStringLiteral("my player")), marker);
    // The executable is started directly, with no arguments, even though its path holds a blank.
    LaunchAutostartApplication(script);
    // Started with no arguments at all.
    QCOMPARE(WaitForMarker(marker), QStringList{});
    QVERIFY(QFile::exists(marker));
}

void TestAutostart::launchDesktopEntryWithBlanks()
{
    const QString marker = dir.filePath(QStringLiteral("ran entry"));
    const QString script = WriteRecorder(dir.filePath(QStringLiteral("entry player")), marker);
    const QString entryPath = dir.filePath(QStringLiteral("my player.desktop"));
    QFile entry(entryPath);
    QVERIFY(entry.open(QIODevice::WriteOnly));
    // The Exec line quotes the script path, and %U expands to nothing because no files are passed,
    // leaving only --fs.
    entry.write("[Desktop Entry]\nType=Application\nName=Player\nExec=\"" + script.toUtf8() + "\" --fs %U\n");
    entry.close();
    LaunchAutostartApplication(entryPath);
    QCOMPARE(WaitForMarker(marker), QStringList{QStringLiteral("--fs")});
}

void TestAutostart::launchDocumentThroughDesktop()
{
    // A document goes to the desktop's file handler; the test stands in for it.
    UrlCatcher catcher;
    // The handler catches file URLs here instead of opening a real application, and it is unset
    // right after the launch.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    const QString document = dir.filePath(QStringLiteral("play list.m3u"));
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("film.mkv\n");
    file.close();
    LaunchAutostartApplication(document);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The document is handed over exactly once, as a local file URL.
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(document)});
}

void TestAutostart::launchOnlyWhenOnAndPresent()
{
    const QString script = WriteRecorder(dir.filePath(QStringLiteral("present")), dir.filePath(QStringLiteral("m")));
    // The launch goes ahead only when autostart is on and the path names an existing file; a
    // directory, a missing file and an empty path are refused.
    QVERIFY(ShouldLaunchAutostart({script, true}));
    QVERIFY(!ShouldLaunchAutostart({script, false}));
    QVERIFY(!ShouldLaunchAutostart({dir.filePath(QStringLiteral("gone")), true}));
    QVERIFY(!ShouldLaunchAutostart({dir.path(), true}));
    QVERIFY(!ShouldLaunchAutostart({QString(), true}));
}

QTEST_MAIN(TestAutostart)
#include "tst_autostart.moc"
