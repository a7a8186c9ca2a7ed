// The single-instance lock and the hand-over socket inside one test process: who counts as the
// first copy, what a leftover of a crashed copy does, the exchange and its answer, texts that
// arrive while one is handled, and a peer of another user.
#include "CommandLine.h"
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sends from another thread, as a second copy would from another process; the test's thread
// keeps serving meanwhile.
class Sender {
public:
    Sender(const QString &dir, const QString &text)
        : m_thread([this, dir, text] {
              SingleInstance second(dir);
              second.ConnectWaitMs = 500;
              ok = second.SendHandOver(text);
              done = true;
          })
    {
    }
    ~Sender() { m_thread.join(); }
    std::atomic<bool> ok{false};
    std::atomic<bool> done{false};

private:
    std::thread m_thread;
};

// A child process that leaves what a crash leaves: the lock taken and a socket bound, then gone
// without cleaning up.
void leaveCrashedCopy(const SingleInstance &instance)
{
    const QByteArray socketPath = QFile::encodeName(instance.SocketPath());
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(instance.LockPath());
        if (!lock.tryLock(0))
            _exit(1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()) + 1);
        if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(fd, 1) != 0)
            _exit(2);
        _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

} // namespace

class TestSingleInstanceLocal : public QObject {
    Q_OBJECT

private slots:
    void init();
    void oneFirstCopyPerFolder();
    void handOverIsAnsweredAfterTheHandler();
    void noListenerNoHandOver();
    void crashedCopyDoesNotBlock();
    void unreadableOldLockDoesNotBlock();
    void textsWaitForTheRunningHandler();
    void oversizedMessageIsDropped();
    void peerOfAnotherUserIsRefused();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString dir() const { return m_dir->path(); }
};

void TestSingleInstanceLocal::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSingleInstanceLocal::oneFirstCopyPerFolder()
{
    SingleInstance first(dir());
    QVERIFY(first.TryAcquire());
    SingleInstance second(dir());
    QVERIFY(!second.TryAcquire());
    QTemporaryDir elsewhere;
    SingleInstance otherFolder(elsewhere.path());
    QVERIFY(otherFolder.TryAcquire());
}

void TestSingleInstanceLocal::handOverIsAnsweredAfterTheHandler()
{
    SingleInstance first(dir());
    QVERIFY(first.TryAcquire());
    QVERIFY(first.Listen());
    QStringList received;
    std::unique_ptr<Sender> sender;
    bool senderWaited = false;
    connect(&first, &SingleInstance::HandOverReceived, this, [&](const QString &text) {
        received.append(text);
        // Still inside the handler: the second copy has not been answered yet.
        QTest::qWait(50);
        senderWaited = !sender->done;
    });
    const QString text = BuildHandOverText({QStringLiteral("/films/Фильм 1.srt"), QStringLiteral("/5"), PlaySwitch});
    sender = std::make_unique<Sender>(dir(), text);
    QTRY_VERIFY(sender->done);
    QVERIFY(sender->ok);
    QVERIFY(senderWaited);
    QCOMPARE(received, QStringList{text});
}

void TestSingleInstanceLocal::noListenerNoHandOver()
{
    SingleInstance first(dir());
    QVERIFY(first.TryAcquire()); // holds the instance, does not listen (yet)
    Sender sender(dir(), QStringLiteral("film.srt||"));
    QTRY_VERIFY(sender.done);
    QVERIFY(!sender.ok);
}

void TestSingleInstanceLocal::crashedCopyDoesNotBlock()
{
    SingleInstance next(dir());
    leaveCrashedCopy(next);
    QVERIFY(QFile::exists(next.LockPath()));
    QVERIFY(QFile::exists(next.SocketPath()));
    QVERIFY(next.TryAcquire());
    QVERIFY(next.Listen());
    QString received;
    connect(&next, &SingleInstance::HandOverReceived, this, [&](const QString &text) { received = text; });
    Sender sender(dir(), QStringLiteral("a.srt||"));
    QTRY_VERIFY(sender.done);
    QVERIFY(sender.ok);
    QCOMPARE(received, QStringLiteral("a.srt||"));
}

void TestSingleInstanceLocal::unreadableOldLockDoesNotBlock()
{
    SingleInstance next(dir());
    QFile lock(next.LockPath());
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.close(); // empty: cut off while it was written
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();
    QVERIFY(next.TryAcquire());
}

void TestSingleInstanceLocal::textsWaitForTheRunningHandler()
{
    SingleInstance first(dir());
    QVERIFY(first.TryAcquire());
    QVERIFY(first.Listen());
    QStringList order;
    int depth = 0;
    int deepest = 0;
    std::unique_ptr<Sender> later;
    connect(&first, &SingleInstance::HandOverReceived, this, [&](const QString &text) {
        deepest = qMax(deepest, ++depth);
        order.append(text);
        if (text == u"one||") {
            // A message box would run a loop like this one; the second text arrives meanwhile.
            later = std::make_unique<Sender>(dir(), QStringLiteral("two||"));
            QVERIFY(QTest::qWaitFor([&] { return first.PendingCount() == 1; }));
        }
        --depth;
    });
    Sender sender(dir(), QStringLiteral("one||"));
    QTRY_VERIFY(sender.done && later && later->done);
    QVERIFY(sender.ok && later->ok);
    QCOMPARE(order, (QStringList{QStringLiteral("one||"), QStringLiteral("two||")}));
    QCOMPARE(deepest, 1);
}

void TestSingleInstanceLocal::oversizedMessageIsDropped()
{
    SingleInstance first(dir());
    QVERIFY(first.TryAcquire());
    QVERIFY(first.Listen());
    int handled = 0;
    connect(&first, &SingleInstance::HandOverReceived, this, [&] { ++handled; });
    QLocalSocket raw;
    raw.connectToServer(first.SocketPath());
    QVERIFY(raw.waitForConnected(1000));
    raw.write(QByteArray("\xff\xff\xff\x7f", 4) + QByteArray(64, 'x'));
    QTRY_COMPARE(raw.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(handled, 0);
    Sender sender(dir(), QStringLiteral("b.srt||"));
    QTRY_VERIFY(sender.done);
    QVERIFY(sender.ok);
    QCOMPARE(handled, 1);
}

void TestSingleInstanceLocal::peerOfAnotherUserIsRefused()
{
    if (geteuid() != 0)
        QSKIP("needs root to connect as another user");
    // A socket everyone may reach, so the check on the peer's user is all that stands.
    QVERIFY(QFile::setPermissions(dir(), QFileDevice::Permissions(0x7755)));
    QLocalServer server;
    server.setSocketOptions(QLocalServer::WorldAccessOption);
    const QString path = dir() + QStringLiteral("/open");
    QVERIFY(server.listen(path));
    const QByteArray socketPath = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        if (setuid(65534) != 0)
            _exit(1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()) + 1);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            _exit(2);
        char byte = 0;
        (void)!read(fd, &byte, 1); // until the parent closes
        _exit(0);
    }
    QVERIFY(server.waitForNewConnection(5000));
    QLocalSocket *other = server.nextPendingConnection();
    QVERIFY(other);
    QVERIFY(!PeerIsSameUser(other->socketDescriptor()));
    other->abort();
    int status = -1;
    waitpid(child, &status, 0);
    QCOMPARE(WEXITSTATUS(status), 0);

    // The same user passes.
    QLocalSocket mine;
    mine.connectToServer(path);
    QVERIFY(mine.waitForConnected(1000));
    QVERIFY(server.waitForNewConnection(1000));
    QLocalSocket *accepted = server.nextPendingConnection();
    QVERIFY(PeerIsSameUser(accepted->socketDescriptor()));
    QVERIFY(PeerIsSameUser(mine.socketDescriptor()));
}

QTEST_GUILESS_MAIN(TestSingleInstanceLocal)
#include "tst_singleinstance_local.moc"
