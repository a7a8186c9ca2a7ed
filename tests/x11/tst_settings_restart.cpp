// Quitting and starting again under a real window manager: the program itself writes its
// settings at the close, and the next start puts the window back at the very same place (no
// drift by the window frame), with the same choices and the same file.
#include "Xdotool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Program = QStringLiteral(QC_BINARY_DIR "/quillcast-lite");

QString mainWindow()
{
    return findWindow(QStringLiteral("^Quillcast Lite$"));
}

// Where xdotool sees the window; only compared with itself (it counts a reparenting window
// manager's frame in its own way).
QPoint placeOf(const QString &id)
{
    const QString shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
    const auto value = [&](const char *key) { return shell.section(QLatin1String(key) + u'=', 1).section(u'\n', 0, 0).toInt(); };
    return {value("X"), value("Y")};
}

void key(const QString &id, const QString &combination)
{
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), combination});
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSettingsRestart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void choicesComeBack();

private:
    bool run(const std::function<void(const QString &mainId)> &whileRunning);
    QTemporaryDir m_folder;
    QTemporaryDir m_runtime;
};

void TestSettingsRestart::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    QVERIFY2(QFileInfo(Program).isExecutable(), "build the program first (target quillcast-lite)");
    QVERIFY2(!xdotool({QStringLiteral("version")}).isEmpty(), "xdotool is missing");
}

// Starts the program's copy, waits for its window, runs the steps and quits with Shift+E.
bool TestSettingsRestart::run(const std::function<void(const QString &mainId)> &whileRunning)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(m_folder.filePath(QStringLiteral("quillcast-lite")), {});
    if (!program.waitForStarted())
        return false;
    // Ready once the splash is gone: it goes when the main window's start-up wait is over.
    const QString pid = QString::number(program.processId());
    QString id;
    if (!QTest::qWaitFor([&] {
            const QString windows = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid});
            return !(id = mainWindow()).isEmpty() && windows == id;
        }, 20000))
        return false;
    whileRunning(id);
    key(mainWindow(), QStringLiteral("shift+e"));
    return program.waitForFinished(10000) && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

void TestSettingsRestart::choicesComeBack()
{
    QVERIFY(m_folder.isValid() && m_runtime.isValid());
    const QString copy = m_folder.filePath(QStringLiteral("quillcast-lite"));
    QVERIFY(QFile::copy(Program, copy));
    QVERIFY(QFile::setPermissions(copy, QFile::permissions(Program)));
    QVERIFY(QFile::copy(QStringLiteral(QC_BINARY_DIR "/test.srt"), m_folder.filePath(QStringLiteral("test.srt"))));
    const QString ini = m_folder.filePath(QStringLiteral("QuillcastLite.ini"));

    // First start: the sample opens; the user moves the window and turns off the transparent
    // background and the shadow.
    QPoint movedTo;
    QVERIFY(run([&](const QString &id) {
        xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), id, QStringLiteral("150"), QStringLiteral("90")});
        movedTo = placeOf(id);
        key(id, QStringLiteral("ctrl+t"));
        key(id, QStringLiteral("ctrl+s"));
        QTest::qWait(300);
    }));
    const QByteArray written = readFile(ini);
    QVERIFY2(written.contains("[Position]\nLeft=150\nTop=90\n"), written.constData());
    QVERIFY(written.contains("Name=" + QFile::encodeName(m_folder.filePath(QStringLiteral("test.srt"))) + '\n'));
    QVERIFY(written.contains("Blend=0\nOutline=1\nShadow=0\n"));

    // Second start: the same place, and a show of the same file; the next close writes the
    // same file again.
    QPoint place;
    QString caption;
    QVERIFY(run([&](const QString &id) {
        place = placeOf(id);
        key(id, QStringLiteral("shift+g"));
        QVERIFY(QTest::qWaitFor([&] { return !(caption = xdotool({QStringLiteral("getwindowname"), findWindow(QStringLiteral("< Speed: "))})).isEmpty(); }, 5000));
        // A hot key: it works whichever window has the focus (the show windows never take it).
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+c")});
        QVERIFY(QTest::qWaitFor([] { return !mainWindow().isEmpty(); }, 5000));
    }));
    QCOMPARE(place, movedTo);
    QVERIFY2(caption.startsWith(m_folder.filePath(QStringLiteral("test.srt"))), qPrintable(caption));
    QCOMPARE(readFile(ini), written);
}

QTEST_MAIN(TestSettingsRestart)
#include "tst_settings_restart.moc"
