// The check for a newer version against a loopback HTTP server of the test's own: every answer
// rule and message, a server that never answers, a refused connection, an exchange broken off,
// and the main window kept painted and disabled while it waits.
#include "tst_mainwindow_rig.h"

#include "AppVersion.h"
#include "UpdateCheck.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// Answers every request with the same raw bytes; "<silent>" keeps the connection open without
// a word, "<cut>" sends headers promising more body than it sends, then closes.
class LoopbackServer : public QTcpServer {
public:
    // The bytes sent to every connection; a test sets them before running the check.
    QByteArray answer;
    QList<QByteArray> requests;

    explicit LoopbackServer(QObject *parent = nullptr) : QTcpServer(parent)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Takes every pending connection, since several can arrive before the signal is
            // handled.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_buffer += socket->readAll();
                    // Waits for the blank line that ends the request headers; reads that arrive in
                    // pieces are gathered until it comes.
                    if (!m_buffer.contains("\r\n\r\n"))
                        return;
                    requests << m_buffer;
                    m_buffer.clear();
                    if (answer == "<silent>")
                        return;
                    if (answer == "<cut>") {
                        // Promises 100 body bytes but sends 3 and closes, so the client sees the
                        // exchange broken off in the middle of the body.
                        socket->write("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n1.2");
                        socket->flush();
                        socket->disconnectFromHost();
                        return;
                    }
                    socket->write(answer);
                    // HTTP/1.0: closing the connection marks the end of the reply.
                    socket->disconnectFromHost();
                });
            }
        });
    }

private:
    QByteArray m_buffer;
};

QByteArray Reply(const QByteArray &body, const QByteArray &status = "200 OK")
{
    return "HTTP/1.0 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

// Registered as the handler for http and https, so opening a page ends here instead of in a
// browser; open must be a slot because the handler is looked up by name.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// Passes every dialog except the yes/no question on to the rig's dialogs, which record messages;
// each question is recorded as "caption|text" and answered with yes.
class QuestionDialogs final : public IShellDialogs {
public:
    AnsweredDialogs *inner = nullptr;
    bool yes = false;
    QStringList questions;
    QString RunOpenDialog(QWidget *o, const OpenDialogSettings &s, const ShownHook &h) override
    {
        return inner->RunOpenDialog(o, s, h);
    }
    bool RunColorDialog(QWidget *o, ColorDialogState &s, const ShownHook &h) override
    {
        return inner->RunColorDialog(o, s, h);
    }
    bool RunFontDialog(QWidget *o, SubtitleFont &f, const ShownHook &h) override { return inner->RunFontDialog(o, f, h); }
    void ShowMessage(QWidget *o, Icon i, const QString &c, const QString &t) override { inner->ShowMessage(o, i, c, t); }
    bool AskYesNo(QWidget *, const QString &caption, const QString &text) override
    {
        questions << caption + u'|' + text;
        return yes;
    }
};

class TestUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QuietPlatformWarnings();
        // Any free loopback port; the check is pointed at it for the whole run.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        UpdateCheck::SetServerBase(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    void init()
    {
        rig = std::make_unique<MainRig>();
        dialogs.inner = &rig->dialogs;
        dialogs.questions.clear();
        dialogs.yes = false;
        browser.urls.clear();
        server.requests.clear();
        // A long timeout so that only a test that shortens it can reach it while a server is slow.
        UpdateCheck::SetTimeoutMs(90000);
    }
    void cleanup() { rig.reset(); }

    void addresses();
    void answers_data();
    void answers();
    void newVersionQuestion();
    void firstLine_data();
    void firstLine();
    void neverAnswersKeepsWindowPaintedAndDisabled();
    void refusedConnection();

private:
    // Runs the menu command on a main window whose dialogs are answered by `dialogs`.
    void RunCheck()
    {
        // A window of its own whose dialogs go through the question recorder, shown and enabled so
        // the check's disabling can be seen.
        TFormQCMain window(&dialogs);
        window.show();
        window.setEnabled(true);
        // Returns only once the check has ended, so the asserts after it see the finished result.
        window.MenuNewVClick();
        // The window must be enabled again whatever the outcome.
        QVERIFY(window.isEnabled());
    }

    LoopbackServer server;
    UrlCatcher browser;
    QuestionDialogs dialogs;
    std::unique_ptr<MainRig> rig;
};

void TestUpdateCheck::addresses()
{
    // Saved and restored so the later tests still reach the loopback server.
    const QString base = UpdateCheck::ServerBase();
    UpdateCheck::SetServerBase(QStringLiteral("https://quillcast.org"));
    QCOMPARE(UpdateCheck::VersionUrl().toString(), QStringLiteral("https://quillcast.org/_version.php?id=quillcastlite"));
    QCOMPARE(UpdateCheck::DownloadUrl().toString(), QStringLiteral("https://quillcast.org/downloads.php"));
    UpdateCheck::SetServerBase(base);
}

void TestUpdateCheck::answers_data()
{
    QTest::addColumn<QByteArray>("reply");
    // A non-negative icon means one message box with that icon, caption and text, and no question.
    QTest::addColumn<int>("icon");       // -1: the question
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    const int error = int(IShellDialogs::Icon::Error), warning = int(IShellDialogs::Icon::Warning),
              info = int(IShellDialogs::Icon::Information);
    const QString notFound = QStringLiteral("Server not found.\n\rPlease check your Internet connection or turn off "
                                            "your Firewall and try again.");
    const QString database = QStringLiteral("Database connection error.\n\rPlease check your Internet connection or "
                                            "turn off your Firewall and try again.");
    const QByteArray running = AppVersion().toUtf8();
    // The first line may be up to 30 characters long: 30 nines are offered as a version, 31 are
    // treated like no answer.
    const QByteArray thirty(30, '9'), thirtyOne(31, '9');
    QTest::newRow("same version") << Reply(running + "\r\n") << info << "New version"
                                  << "The new version of Quillcast Lite was not found.";
    // A UTF-8 byte-order mark before the version is skipped, so the versions still match.
    QTest::newRow("same version after a UTF-8 mark") << Reply("\xEF\xBB\xBF" + running) << info << "New version"
                                                     << "The new version of Quillcast Lite was not found.";
    QTest::newRow("older version: offered") << Reply("0.9.0.0\r\n") << -1 << "" << "0.9.0.0";
    QTest::newRow("30 characters: offered") << Reply(thirty) << -1 << "" << QString::fromLatin1(thirty);
    QTest::newRow("31 characters: not found") << Reply(thirtyOne) << warning << "New version" << notFound;
    // Only the first line counts: an empty one is "not found" even though a version follows on the
    // next.
    QTest::newRow("empty first line") << Reply("\r\n1.2.3.4\r\n") << warning << "New version" << notFound;
    QTest::newRow("empty body") << Reply("") << warning << "New version" << notFound;
    // A body whose first line is "0" is an error with its own message.
    QTest::newRow("database failure") << Reply("0\n") << error << "Error" << database;
    // Any difference from the running version, case included, is offered as new.
    QTest::newRow("case differs: offered") << Reply(running + "A") << -1 << "" << QString::fromLatin1(running + "A");
    // The HTTP status is not looked at; the body of a 404 is read as the version.
    QTest::newRow("error page status ignored") << Reply("1.9.9.9", "404 Not Found") << -1 << "" << "1.9.9.9";
    QTest::newRow("broken off while reading") << QByteArray("<cut>") << error << "Error" << database;
}

void TestUpdateCheck::answers()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, icon);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    server.answer = reply;
    RunCheck();

    // Exactly one request per check, asking for the version address over HTTP/1.x.
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(server.requests.first().startsWith("GET /_version.php?id=quillcastlite HTTP/1."));
    if (icon < 0) {
        QVERIFY(rig->dialogs.messages.isEmpty());
        QCOMPARE(dialogs.questions.size(), 1);
        QCOMPARE(dialogs.questions.first(),
                 QStringLiteral("New version|The new version %1 of Quillcast Lite is available on the Homepage.\r\n"
                                "Do you want to download it right now?").arg(text));
    } else {
        QVERIFY(dialogs.questions.isEmpty());
        QCOMPARE(rig->dialogs.messages.size(), 1);
        QCOMPARE(int(rig->dialogs.messages.first().icon), icon);
        QCOMPARE(rig->dialogs.messages.first().caption, caption);
        QCOMPARE(rig->dialogs.messages.first().text, text);
    }
    // The question is answered "no" by default, so no page may open, and the wait cursor must be
    // gone.
    QVERIFY(browser.urls.isEmpty()); // No, or no question: nothing else happens
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestUpdateCheck::newVersionQuestion()
{
    server.answer = Reply("2.0.0.0");
    dialogs.yes = true;
    RunCheck();
    // Answering yes opens the download address once and nothing else.
    QCOMPARE(browser.urls, QList<QUrl>{UpdateCheck::DownloadUrl()});
    QCOMPARE(browser.urls.first().path(), QStringLiteral("/downloads.php"));
}

void TestUpdateCheck::firstLine_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("line");
    QTest::newRow("LF") << QByteArray("1.0\nrest") << "1.0";
    QTest::newRow("CR") << QByteArray("1.0\rrest") << "1.0";
    QTest::newRow("no end") << QByteArray("1.0") << "1.0";
    // The length is given because the UTF-16 bytes hold zeros, which would end a plain C string;
    // with a mark the text is read as UTF-16 and cut at the CR.
    QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE" "1\0.\0" "2\0\r\0\n\0", 12) << "1.2";
    QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\0" "1\0.\0" "2", 8) << "1.2";
    // A byte that is not valid UTF-8 is expected to come out as the euro sign, as the row states.
    QTest::newRow("8-bit") << QByteArray("v\x80") << QString::fromUtf8("v\u20AC");
}

void TestUpdateCheck::firstLine()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, line);
    QCOMPARE(UpdateCheck::FirstLine(body), line);
}

void TestUpdateCheck::neverAnswersKeepsWindowPaintedAndDisabled()
{
    server.answer = "<silent>";
    // Well past the 500 ms probe below, so the probe runs while the check is still waiting.
    UpdateCheck::SetTimeoutMs(1500);
    TFormQCMain window(&dialogs);
    window.show();
    window.setEnabled(true);
    bool disabledWhileWaiting = false, waitCursor = false, painted = false;
    // Runs inside the check's wait, which proves the event loop keeps running there.
    QTimer::singleShot(500, &window, [&] {
        disabledWhileWaiting = !window.isEnabled();
        waitCursor = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        // The loop still runs: the window can paint.
        window.repaint();
        painted = true;
    });
    window.MenuNewVClick();
    QVERIFY(painted);
    QVERIFY(disabledWhileWaiting);
    QVERIFY(waitCursor);
    QVERIFY(window.isEnabled());
    // After the timeout the window is enabled again, the wait cursor is gone and a single warning
    // tells that the server was not found.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(rig->dialogs.messages.size(), 1);
    QCOMPARE(rig->dialogs.messages.first().icon, IShellDialogs::Icon::Warning);
    QVERIFY(rig->dialogs.messages.first().text.startsWith(QLatin1String("Server not found.")));
}

void TestUpdateCheck::refusedConnection()
{
    // Listening and closing again yields a loopback port that nothing listens on, so the
    // connection is refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    const QString base = UpdateCheck::ServerBase();
    UpdateCheck::SetServerBase(QStringLiteral("http://127.0.0.1:%1").arg(port));
    RunCheck();
    // Restored before the asserts, so a failing compare cannot leave the check pointed at the
    // closed port.
    UpdateCheck::SetServerBase(base);
    QCOMPARE(rig->dialogs.messages.size(), 1);
    QCOMPARE(rig->dialogs.messages.first().icon, IShellDialogs::Icon::Warning);
    QCOMPARE(rig->dialogs.messages.first().caption, QStringLiteral("New version"));
}

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
