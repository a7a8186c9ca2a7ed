// What the program does before it has any window: --help, --version and options it does not
// know (run as a real process without a display, next to a running copy that must not hear of
// them), and where it finds its data and keeps its settings, portable or installed.
#include "CommandLine.h"
#include "ProgramFolders.h"
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Program = QStringLiteral(QC_BINARY_DIR "/quillcast-lite");

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program without any display, its runtime folder `runtimeDir`.
Run runWithoutDisplay(const QStringList &arguments, const QString &runtimeDir)
{
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    p.setProcessEnvironment(environment);
    p.start(Program, arguments);
    Run run;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(p.readAllStandardError());
    return run;
}

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestProgramStart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void optionsNeedNoDisplay_data();
    void optionsNeedNoDisplay();
    void programFolders_data();
    void programFolders();
};

void TestProgramStart::initTestCase()
{
    QVERIFY2(QFile::exists(Program), "build the program first (target quillcast-lite)");
}

void TestProgramStart::optionsNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: quillcast-lite [FILE [/N] [/play]]\n" << "";
    QTest::newRow("--help after a file") << QStringList{"film.srt", "--help"} << 0 << "Usage: quillcast-lite" << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Quillcast Lite 1.0.0.0\n" << "";
    QTest::newRow("unknown option") << QStringList{"film.srt", "--bogus"} << 2 << ""
                                    << "quillcast-lite: unknown option --bogus\n\nUsage: quillcast-lite";
}

void TestProgramStart::optionsNeedNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // A copy runs already; none of these starts may hand anything to it.
    QTemporaryDir runtime;
    SingleInstance running(runtime.path(), SingleInstance::InstanceName(QStringLiteral(":5")));
    QVERIFY(running.TryAcquire());
    QVERIFY(running.Listen());
    QStringList received;
    connect(&running, &SingleInstance::HandOverReceived, this, [&](const QString &text) { received.append(text); });

    const Run run = runWithoutDisplay(arguments, runtime.path());
    QCOMPARE(run.exitCode, exitCode);
    if (out.isEmpty())
        QVERIFY(run.out.isEmpty());
    else
        QVERIFY2(run.out.startsWith(out), qPrintable(run.out));
    if (err.isEmpty())
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    else
        QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
    QTest::qWait(200);
    QVERIFY(received.isEmpty());

    // The same start with only the file does reach the running copy, without a display.
    const QString film = runtime.filePath(QStringLiteral("film.srt"));
    std::unique_ptr<QProcess> plain = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    plain->setProcessEnvironment(environment);
    plain->start(Program, {film});
    QTRY_COMPARE_WITH_TIMEOUT(received, QStringList{film + QStringLiteral("||")}, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(plain->state(), QProcess::NotRunning, 20000);
    QCOMPARE(plain->exitCode(), 0);
}

void TestProgramStart::programFolders_data()
{
    QTest::addColumn<QStringList>("files"); // made under a fresh prefix; names ending in / are folders
    QTest::addColumn<QString>("dataDir");   // relative to the prefix
    QTest::addColumn<bool>("installed");

    QTest::newRow("sample beside the program") << QStringList{"bin/test.srt", "share/quillcast-lite/test.srt"}
                                               << "bin/" << false;
    QTest::newRow("help beside the program") << QStringList{"bin/Help/"} << "bin/" << false;
    QTest::newRow("installed") << QStringList{"share/quillcast-lite/test.srt"} << "share/quillcast-lite/" << true;
    QTest::newRow("installed help only") << QStringList{"share/quillcast-lite/Help/"} << "share/quillcast-lite/"
                                         << true;
    QTest::newRow("no data anywhere") << QStringList{} << "bin/" << false;
}

void TestProgramStart::programFolders()
{
    QFETCH(QStringList, files);
    QFETCH(QString, dataDir);
    QFETCH(bool, installed);
    const QTemporaryDir prefix;
    const QDir root(prefix.path());
    QVERIFY(root.mkpath(QStringLiteral("bin")));
    for (const QString &file : files) {
        if (file.endsWith(u'/')) {
            QVERIFY(root.mkpath(file));
        } else {
            QVERIFY(root.mkpath(QFileInfo(root.filePath(file)).path()));
            touch(root.filePath(file));
        }
    }
    const ProgramFolders folders = FindProgramFolders(root.filePath(QStringLiteral("bin")), QStringLiteral("../share/quillcast-lite"));
    QCOMPARE(folders.DataDir, root.filePath(dataDir));
    QCOMPARE(folders.Installed, installed);
    QCOMPARE(folders.ProgramDir, root.filePath(QStringLiteral("bin")));
    // An installed program keeps its settings in the configuration folder, whoever runs it;
    // the portable one in its own folder, which the test's user owns.
    const QString settings = ProgramSettingsFilePath(folders);
    QCOMPARE(settings.startsWith(root.filePath(QStringLiteral("bin/"))), !installed);
}

QTEST_MAIN(TestProgramStart)
#include "tst_program_start.moc"
