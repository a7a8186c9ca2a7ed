// Two real copies of the program on an X server: a second start with a file hands it to the
// running copy (which ends its show, opens the file and, with "/play", starts it) and ends, also
// when it has no display itself and when the path is 4,000 characters long; a second start
// without arguments changes nothing; a first copy that was killed does not keep a new one from
// starting; a copy on another display is a first copy of its own. Each test runs a copy of the program in a folder of its own (the
// settings file lives beside the program) with a runtime folder of its own (where the instance
// lock and socket live).
#include "CommandLine.h"
#include "SingleInstance.h"
#include "Xdotool.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xlib.h>

namespace {

const QString Program = QStringLiteral(QC_BINARY_DIR "/quillcast-lite");

bool mainWindowShown()
{
    return !visibleWindows(QStringLiteral("^Quillcast Lite$")).isEmpty();
}

// The subtitle window's caption while a show runs: the file's path, speed, subtitle and time.
QString showCaption()
{
    const QStringList ids = visibleWindows(QStringLiteral("< Speed: "));
    return ids.isEmpty() ? QString() : xdotool({QStringLiteral("getwindowname"), ids.first()});
}

void writeSubRip(const QString &path, int count)
{
    QByteArray text;
    for (int k = 1; k <= count; ++k)
        text += QStringLiteral("%1\n00:%2:00,000 --> 00:%2:30,000\nLine %1\n\n").arg(k).arg(k, 2, 10, QLatin1Char('0')).toUtf8();
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void secondStartHandsOver_data();
    void secondStartHandsOver();
    void secondStartWithoutArgumentsChangesNothing();
    void killedFirstCopyDoesNotBlock();
    void secondCopyWithoutDisplayHandsOver();
    void longPathArrivesWhole();
    void anotherDisplayHasItsOwnCopy();

private:
    // A copy of the program in its folder, started with these arguments; `environment` changes
    // the test's own environment: a value of "-" removes the variable.
    QProcess *start(const QStringList &arguments, const QString &workingDir = {},
                    const QList<QPair<QString, QString>> &environment = {});
    bool waitForShowOf(const QString &path);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QTemporaryDir> m_runtime;
    QString m_program;
    QString m_filmA;
    QString m_filmB;
    QList<QProcess *> m_started;
};

void TestSingleInstance::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    QVERIFY2(QFileInfo(Program).isExecutable(), "build the program first (target quillcast-lite)");
    QVERIFY2(!xdotool({QStringLiteral("version")}).isEmpty(), "xdotool is missing");
}

void TestSingleInstance::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_runtime = std::make_unique<QTemporaryDir>(); // private to this user, as a runtime folder must be
    QVERIFY(m_folder->isValid() && m_runtime->isValid());
    m_program = m_folder->filePath(QStringLiteral("quillcast-lite"));
    QVERIFY(QFile::copy(Program, m_program));
    QVERIFY(QFile::setPermissions(m_program, QFile::permissions(Program)));
    m_filmA = m_folder->filePath(QStringLiteral("film A.srt"));
    m_filmB = m_folder->filePath(QStringLiteral("film B.srt"));
    writeSubRip(m_filmA, 3);
    writeSubRip(m_filmB, 4);
}

void TestSingleInstance::cleanup()
{
    for (QProcess *p : std::as_const(m_started)) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
        delete p;
    }
    m_started.clear();
}

QProcess *TestSingleInstance::start(const QStringList &arguments, const QString &workingDir,
                                    const QList<QPair<QString, QString>> &changes)
{
    auto *p = new QProcess;
    m_started.append(p);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    for (const auto &[name, value] : changes) {
        if (value == u"-")
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    p->setProcessEnvironment(environment);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setWorkingDirectory(workingDir.isEmpty() ? m_folder->path() : workingDir);
    p->start(m_program, arguments);
    return p;
}

bool TestSingleInstance::waitForShowOf(const QString &path)
{
    return QTest::qWaitFor([&] { return showCaption().startsWith(path + QStringLiteral("  < Speed: ")); }, 20000);
}

void TestSingleInstance::secondStartHandsOver_data()
{
    QTest::addColumn<bool>("play");
    QTest::newRow("with /play") << true;
    QTest::newRow("without /play") << false;
}

void TestSingleInstance::secondStartHandsOver()
{
    QFETCH(bool, play);
    QProcess *first = start({m_filmA, QStringLiteral("/play")});
    QVERIFY(first->waitForStarted());
    QVERIFY2(waitForShowOf(m_filmA), "the first copy's show did not start");
    QVERIFY(!mainWindowShown());

    // Named relative to the second copy's working folder, which is not the first copy's.
    QStringList arguments{QStringLiteral("../") + QFileInfo(m_filmB).fileName(), QStringLiteral("/2")};
    if (play)
        arguments.append(QStringLiteral("/play"));
    const QString sub = m_folder->filePath(QStringLiteral("sub"));
    QVERIFY(QDir().mkdir(sub));
    QProcess *second = start(arguments, sub);
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);

    if (play) {
        // The first copy's show is of film B now, from subtitle 2.
        QVERIFY2(waitForShowOf(m_filmB), qPrintable(showCaption()));
        QVERIFY(showCaption().contains(QLatin1String("Subtitle: #2 ")));
        QVERIFY(!mainWindowShown());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(showCaption().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(mainWindowShown(), 10000);
    }
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(visibleWindows(QStringLiteral("^Quillcast Lite$")).size(), play ? 0 : 1);
}

void TestSingleInstance::secondStartWithoutArgumentsChangesNothing()
{
    QProcess *first = start({m_filmA, QStringLiteral("/play")});
    QVERIFY(first->waitForStarted());
    QVERIFY2(waitForShowOf(m_filmA), "the first copy's show did not start");
    const QString active = xdotool({QStringLiteral("getactivewindow")});

    QProcess *second = start({});
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);

    // The show goes on with the same file; nothing came forward.
    QVERIFY(showCaption().startsWith(m_filmA));
    QVERIFY(!mainWindowShown());
    QCOMPARE(xdotool({QStringLiteral("getactivewindow")}), active);
    QCOMPARE(first->state(), QProcess::Running);
}

void TestSingleInstance::killedFirstCopyDoesNotBlock()
{
    QProcess *first = start({m_filmA});
    QVERIFY(first->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(mainWindowShown(), 20000);
    first->kill();
    QVERIFY(first->waitForFinished(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindowShown(), 5000);
    // What the crash left: the lock file and the socket, named after the display.
    const QString name = SingleInstance::InstanceName(
        InstanceDisplay(QStringLiteral("xcb"), qEnvironmentVariable("DISPLAY"), QString()));
    QVERIFY(QFile::exists(m_runtime->filePath(name + QStringLiteral(".lock"))));
    QVERIFY(QFile::exists(m_runtime->filePath(name)));

    // The next start with a file is a first copy: it shows its own window and keeps running.
    QProcess *next = start({m_filmB, QStringLiteral("/play")});
    QVERIFY(next->waitForStarted());
    QVERIFY2(waitForShowOf(m_filmB), "the new copy did not start its show");
    QCOMPARE(next->state(), QProcess::Running);

    // And it takes hand-overs in its turn.
    QProcess *third = start({m_filmA, QStringLiteral("/play")});
    QVERIFY(third->waitForFinished(30000));
    QCOMPARE(third->exitCode(), 0);
    QVERIFY2(waitForShowOf(m_filmA), qPrintable(showCaption()));
}

void TestSingleInstance::secondCopyWithoutDisplayHandsOver()
{
    QProcess *first = start({m_filmA, QStringLiteral("/play")});
    QVERIFY(first->waitForStarted());
    QVERIFY2(waitForShowOf(m_filmA), "the first copy's show did not start");

    // Started from a terminal without any display, as a file manager might start it too.
    QProcess *second = start({m_filmB, QStringLiteral("/2"), QStringLiteral("/play")}, {},
                             {{QStringLiteral("DISPLAY"), QStringLiteral("-")},
                              {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("-")},
                              {QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("-")}});
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY2(waitForShowOf(m_filmB), qPrintable(showCaption()));
    QVERIFY(showCaption().contains(QLatin1String("Subtitle: #2 ")));
    QCOMPARE(first->state(), QProcess::Running);
}

void TestSingleInstance::longPathArrivesWhole()
{
    // Nested folders of 200 characters each, to a path of about 4,000 characters.
    QString folder = m_folder->path();
    while (folder.size() < 3800) {
        folder += u'/' + QString(200, u'd');
        QVERIFY(QDir().mkpath(folder));
    }
    const QString film = folder + QStringLiteral("/film long.srt");
    QVERIFY(film.size() > 3800 && film.size() < 4096);
    writeSubRip(film, 3);
    QVERIFY(QFileInfo::exists(film));

    QProcess *first = start({m_filmA, QStringLiteral("/play")});
    QVERIFY(first->waitForStarted());
    QVERIFY2(waitForShowOf(m_filmA), "the first copy's show did not start");
    QProcess *second = start({film, QStringLiteral("/play")});
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitCode(), 0);
    QVERIFY2(waitForShowOf(film), qPrintable(showCaption().left(80)));
}

void TestSingleInstance::anotherDisplayHasItsOwnCopy()
{
    // A second X session of the same user: its own X server. The tests run side by side, and a
    // server that starts at the same moment as another test's can name a display and then not
    // take clients; such a server is replaced by a new one.
    QProcess xvfb;
    xvfb.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Ended as a server should be, also when the test fails: a killed one leaves its socket behind.
    const auto endServer = qScopeGuard([&] {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    });
    QString otherDisplay;
    for (int attempt = 0; attempt < 3 && otherDisplay.isEmpty(); ++attempt) {
        QTemporaryDir fdDir;
        xvfb.setStandardOutputFile(fdDir.filePath(QStringLiteral("display")));
        xvfb.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                          QStringLiteral("exec Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp")});
        QVERIFY(xvfb.waitForStarted());
        QString number;
        QVERIFY(QTest::qWaitFor([&] {
            QFile file(fdDir.filePath(QStringLiteral("display")));
            // The server writes its number and a line feed once it listens; a half-written number
            // would name another display.
            const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            number = text.endsWith('\n') ? QString::fromLatin1(text).trimmed() : QString();
            return !number.isEmpty();
        }, 60000));
        const QByteArray name = ':' + number.toLatin1();
        auto takesClient = [&] {
            Display *display = XOpenDisplay(name.constData());
            if (display)
                XCloseDisplay(display);
            return display != nullptr;
        };
        const auto running = [&] { return xvfb.state() == QProcess::Running; };
        if (QTest::qWaitFor([&] { return !running() || takesClient(); }, 10000) && running()) {
            otherDisplay = QString::fromLatin1(name);
        } else {
            qInfo("the X server for %s took no client; starting another", name.constData());
            xvfb.kill();
            xvfb.waitForFinished(5000);
        }
    }
    QVERIFY2(!otherDisplay.isEmpty(), "no second X server took a client");

    QProcess *first = start({m_filmA, QStringLiteral("/play")});
    QVERIFY(first->waitForStarted());
    QVERIFY2(waitForShowOf(m_filmA), "the first copy's show did not start");
    QProcess *other = start({m_filmB}, {}, {{QStringLiteral("DISPLAY"), otherDisplay}});
    QVERIFY(other->waitForStarted());
    // It is a first copy on its display: its main window comes up there, and it keeps running.
    const QByteArray ownDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", otherDisplay.toLocal8Bit());
    const bool shownThere = QTest::qWaitFor([] { return mainWindowShown(); }, 30000);
    qputenv("DISPLAY", ownDisplay);
    QVERIFY(shownThere);
    QCOMPARE(other->state(), QProcess::Running);
    // The first copy's show goes on with its own file.
    QVERIFY(showCaption().startsWith(m_filmA));
    other->kill();
    other->waitForFinished(5000);
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
