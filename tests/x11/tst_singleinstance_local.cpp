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
#include <csignal>
#include <thread>

#include <sys/resource.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sends from another thread, as a second copy would from another process; the test's thread
// keeps serving meanwhile.
class Sender {
public:
    // The thread starts inside the member initializer, so sending begins as soon as the Sender
    // exists. It builds its own SingleInstance for the same folder and name. It gives the
    // connection 500 ms, stores the result of SendHandOver in ok, and only then sets done.
    Sender(const QString &dir, const QString &text, const QString &name = QStringLiteral("QuillcastLite"))
        : m_thread([this, dir, text, name] {
              SingleInstance second(dir, name);
              second.ConnectWaitMs = 500;
              // ok is written before done, and both are sequentially consistent atomics. A test
              // that has seen done true therefore reads the final value of ok.
              ok = second.SendHandOver(text);
              done = true;
          })
    {
    }
    // Destruction blocks until the send has finished. The tests therefore wait for done while
    // spinning the event loop, so that the copy on the test's thread can answer before the join.
    ~Sender() { m_thread.join(); }
    // ok and done are declared before m_thread, so they are built before the thread starts writing
    // them. Declaring m_thread first would let the thread touch members that are not yet
    // constructed.
    std::atomic<bool> ok{false};
    std::atomic<bool> done{false};

private:
    std::thread m_thread;
};

// A child process that leaves what a crash leaves: the lock taken and a socket bound, then gone
// without cleaning up.
void leaveCrashedCopy(const SingleInstance &instance)
{
    // The child takes the lock without waiting, then binds and listens on a raw socket at the
    // instance's socket path. It leaves through _exit, so no destructor runs: the QLockFile is
    // never unlocked and the socket file is never removed. Exit status 1 or 2 tells which step
    // failed, and the parent requires 0.
    const QByteArray socketPath = QFile::encodeName(instance.SocketPath());
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(instance.LockPath());
        if (!lock.tryLock(0))
            _exit(1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // size()+1 also copies the terminating zero that QByteArray keeps after its data.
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
    void anotherUserCannotHandOverToTheRealSocket();
    void idleConnectionsAreCappedAndClosed();
    void senderThatGoesOnTalkingIsCutOff();
    void listeningSocketComesBackAfterItFailed();
    void textWaitsUntilItMayBeHandled();
    void longPathArrivesWhole();
    void eachDisplayHasItsOwnCopy();
    void endsCleanlyWithConnectionsOpen();

private:
    // init replaces this before every test function. Each test therefore gets a new empty folder,
    // and lock or socket files from one test cannot reach the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString dir() const { return m_dir->path(); }
};

void TestSingleInstanceLocal::init()
{
    // Assigning the new pointer destroys the previous QTemporaryDir, which removes its folder.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The lock belongs to a folder: a second copy in the same folder is refused while the first lives,
// and a copy in another folder is not affected.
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

// The handler spins the event loop for 50 ms and then records whether the sender is still waiting.
// senderWaited therefore proves that the answer goes out only after the handler has returned.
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
    // The non-ASCII path checks that the text arrives unchanged.
    const QString text = BuildHandOverText({QStringLiteral("/films/Фильм 1.srt"), QStringLiteral("/5"), PlaySwitch});
    // The handler was connected before this assignment. It can only run from the event loop inside
    // QTRY_VERIFY, and by then sender is set.
    sender = std::make_unique<Sender>(dir(), text);
    QTRY_VERIFY(sender->done);
    QVERIFY(sender->ok);
    QVERIFY(senderWaited);
    QCOMPARE(received, QStringList{text});
}

// Holding the lock alone is not enough: with nothing listening, the Sender gives up after its 500
// ms and reports failure.
void TestSingleInstanceLocal::noListenerNoHandOver()
{
    SingleInstance first(dir());
    QVERIFY(first.TryAcquire()); // holds the instance, does not listen (yet)
    Sender sender(dir(), QStringLiteral("film.srt||"));
    QTRY_VERIFY(sender.done);
    QVERIFY(!sender.ok);
}

// Both leftovers are checked to exist first. Passing then shows that TryAcquire gets past the old
// lock file, Listen gets past the old socket file, and the hand-over works afterwards.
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

// An empty lock file, dated an hour back, must not keep a new copy from starting.
void TestSingleInstanceLocal::unreadableOldLockDoesNotBlock()
{
    SingleInstance next(dir());
    QFile lock(next.LockPath());
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.close(); // empty: cut off while it was written
    // setFileTime works only on an open file, hence the second open.
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();
    QVERIFY(next.TryAcquire());
}

// The handler for the first text starts a second sender and spins a nested loop until that text is
// pending. deepest staying at 1 shows the second text was not delivered inside the running handler
// but queued. order shows it came afterwards.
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
    // later is only set inside the handler, so it is checked for null before being used.
    QTRY_VERIFY(sender.done && later && later->done);
    QVERIFY(sender.ok && later->ok);
    QCOMPARE(order, (QStringList{QStringLiteral("one||"), QStringLiteral("two||")}));
    QCOMPARE(deepest, 1);
}

// The first four bytes stand where a sender puts its 4-byte size, as handOverAsNobody does. The
// copy must close this connection without calling the handler.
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
    // After the bad connection, a proper hand-over is still served, and it is the only one
    // handled.
    Sender sender(dir(), QStringLiteral("b.srt||"));
    QTRY_VERIFY(sender.done);
    QVERIFY(sender.ok);
    QCOMPARE(handled, 1);
}

// A root process can switch its user in a child. Without root, the test is skipped.
void TestSingleInstanceLocal::peerOfAnotherUserIsRefused()
{
    if (geteuid() != 0)
        QSKIP("needs root to connect as another user");
    // A socket everyone may reach, so the check on the peer's user is all that stands.
    QVERIFY(QFile::setPermissions(dir(), QFileDevice::Permissions(0x7755)));
    QLocalServer server;
    // A plain QLocalServer is used rather than SingleInstance, so that PeerIsSameUser is tested on
    // its own.
    server.setSocketOptions(QLocalServer::WorldAccessOption);
    const QString path = dir() + QStringLiteral("/open");
    QVERIFY(server.listen(path));
    const QByteArray socketPath = QFile::encodeName(path);
    // The child drops to another user, connects, and blocks in read until the parent closes its
    // end. Exit status 0 means it got as far as connecting.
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
    // Aborting closes the parent's end, so the child's read returns and the child exits.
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

namespace {

// A child process of another user (nobody) that connects to the socket, sends a hand-over and
// waits for the answer. Exit status: 0 answered, 3 not answered, others: could not try.
pid_t handOverAsNobody(const QString &socketPath, const QString &text)
{
    const QByteArray path = QFile::encodeName(socketPath);
    const QByteArray payload = HandOverTextToBytes(text);
    const pid_t child = fork();
    if (child != 0)
        return child;
    // setgid has to come first: once setuid has dropped root, the process may no longer change its
    // group.
    if (setgid(65534) != 0 || setuid(65534) != 0)
        _exit(1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, path.constData(), size_t(path.size()) + 1);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        _exit(2);
    // The 4-byte size goes out in host byte order, followed by the UTF-8 payload, the same framing
    // the test writes by hand later on.
    const quint32 size = quint32(payload.size());
    if (write(fd, &size, 4) != 4 || write(fd, payload.constData(), size_t(payload.size())) != payload.size())
        _exit(3);
    char answer = 0;
    // read returns 1 only if an answer byte came. On a closed connection it returns 0, so the exit
    // status is 3.
    _exit(read(fd, &answer, 1) == 1 ? 0 : 3);
}

int waitForChild(pid_t child)
{
    int status = -1;
    // Polling with WNOHANG inside qWaitFor keeps the event loop running, so the copy on this
    // thread can serve or refuse the child meanwhile. After 20 s the child is killed and reaped,
    // and the result is -1, which is also returned when the child ended by a signal.
    if (!QTest::qWaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 20000)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int openDescriptors()
{
    // QDir::System brings in entries that point at sockets, pipes and devices, which the default
    // filter leaves out.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::NoDotAndDotDot).size());
}

} // namespace

void TestSingleInstanceLocal::anotherUserCannotHandOverToTheRealSocket()
{
    if (geteuid() != 0)
        QSKIP("needs root to connect as another user");
    SingleInstance first(dir());
    QVERIFY(first.TryAcquire());
    QVERIFY(first.Listen());
    int handled = 0;
    connect(&first, &SingleInstance::HandOverReceived, this, [&] { ++handled; });
    // Folder and socket opened to everyone, so that the check on the peer is all that stands.
    QVERIFY(QFile::setPermissions(dir(), QFileDevice::Permissions(0x7755)));
    // Opening the socket itself as well as the folder means only the copy's own peer check can
    // keep the other user out.
    QCOMPARE(chmod(QFile::encodeName(first.SocketPath()).constData(), 0777), 0);

    const pid_t other = handOverAsNobody(first.SocketPath(), QStringLiteral("/tmp/theirs.srt||/play"));
    // Status 3 means the child connected and sent its text but got no answer.
    QCOMPARE(waitForChild(other), 3); // connected and sent, never answered
    QCOMPARE(handled, 0);

    // The same socket still serves its own user.
    Sender mine(dir(), QStringLiteral("/tmp/mine.srt||"));
    QTRY_VERIFY(mine.done);
    QVERIFY(mine.ok);
    QCOMPARE(handled, 1);
}

void TestSingleInstanceLocal::idleConnectionsAreCappedAndClosed()
{
    SingleInstance first(dir());
    // A short read timeout lets the idle connections be closed within the test's 10 s.
    first.ReadTimeoutMs = 500;
    QVERIFY(first.TryAcquire());
    QVERIFY(first.Listen());
    int handled = 0;
    connect(&first, &SingleInstance::HandOverReceived, this, [&] { ++handled; });

    std::vector<std::unique_ptr<QLocalSocket>> idle;
    // The test opens 20 more connections than the cap, each sending nothing.
    for (int i = 0; i < SingleInstance::MaxConnections + 20; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(first.SocketPath());
        QVERIFY(idle.back()->waitForConnected(1000));
    }
    QTRY_VERIFY(first.ConnectionCount() > 0);
    // The pause gives the copy time to accept the pending connections before the cap is checked.
    QTest::qWait(100);
    QVERIFY(first.ConnectionCount() <= SingleInstance::MaxConnections);
    // Every one of them is closed by the first copy: those over the cap at once, the others
    // when their time is up.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(idle.begin(), idle.end(),
                                         [](const auto &s) { return s->state() == QLocalSocket::UnconnectedState; }),
                             10000);
    QTRY_COMPARE(first.ConnectionCount(), 0);

    // Once all of them are gone, the copy must still serve a real hand-over.
    Sender sender(dir(), QStringLiteral("c.srt||"));
    QTRY_VERIFY(sender.done);
    QVERIFY(sender.ok);
    QCOMPARE(handled, 1);
}

void TestSingleInstanceLocal::senderThatGoesOnTalkingIsCutOff()
{
    SingleInstance first(dir());
    QVERIFY(first.TryAcquire());
    QVERIFY(first.Listen());
    // MayHandle returning false keeps the text pending, so the connection stays open while the
    // sender keeps writing.
    first.MayHandle = [] { return false; }; // a message box is open, say
    QLocalSocket raw;
    raw.connectToServer(first.SocketPath());
    QVERIFY(raw.waitForConnected(1000));
    const QByteArray payload = HandOverTextToBytes(QStringLiteral("d.srt||"));
    const quint32 size = quint32(payload.size());
    raw.write(QByteArray(reinterpret_cast<const char *>(&size), 4) + payload);
    QTRY_COMPARE(first.PendingCount(), 1);
    // Then it keeps on writing.
    const QByteArray chunk(1 << 20, 'x');
    // The loop writes up to 64 chunks of 1 MiB each and stops early once the copy has closed the
    // connection.
    for (int i = 0; i < 64 && raw.state() == QLocalSocket::ConnectedState; ++i) {
        raw.write(chunk);
        QTest::qWait(10);
    }
    QTRY_COMPARE_WITH_TIMEOUT(raw.state(), QLocalSocket::UnconnectedState, 10000);
    QCOMPARE(first.ConnectionCount(), 0);
}

void TestSingleInstanceLocal::listeningSocketComesBackAfterItFailed()
{
    SingleInstance first(dir());
    // A 100 ms check lets the socket be brought back well within the 5 s waits below.
    first.ListenCheckMs = 100;
    QVERIFY(first.TryAcquire());
    QVERIFY(first.Listen());
    int handled = 0;
    connect(&first, &SingleInstance::HandOverReceived, this, [&] { ++handled; });

    // Out of file descriptors: the next accept fails, and Qt closes the listening socket.
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit tight = old;
    // The soft limit is set to the descriptor count taken before the pipe was opened. Any new
    // descriptor in this process then fails, including the one accept needs.
    tight.rlim_cur = rlim_t(openDescriptors());
    const QByteArray path = QFile::encodeName(first.SocketPath());
    int ready[2];
    QCOMPARE(pipe(ready), 0);
    // The limit is set only after the fork, so the child can still open its sockets. The pipe
    // makes the child connect only once the limit is in place.
    const pid_t child = fork();
    if (child == 0) {
        char go = 0;
        if (read(ready[0], &go, 1) != 1)
            _exit(1);
        for (int i = 0; i < 3; ++i) {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            memcpy(address.sun_path, path.constData(), size_t(path.size()) + 1);
            (void)!::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        }
        pause();
        _exit(0);
    }
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &tight), 0);
    QCOMPARE(write(ready[1], "g", 1), 1);
    const bool closed = QTest::qWaitFor([&] { return !first.IsListening(); }, 5000);
    // The limit is restored, and the child and pipe cleaned up, before the result is checked. A
    // failure then does not leave the process short of descriptors.
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &old), 0);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    QVERIFY2(closed, "the listening socket did not fail");

    // After the limits are restored, the copy must listen again by itself and then serve a
    // hand-over.
    QTRY_VERIFY_WITH_TIMEOUT(first.IsListening(), 5000);
    Sender sender(dir(), QStringLiteral("e.srt||"));
    QTRY_VERIFY(sender.done);
    QVERIFY(sender.ok);
    QCOMPARE(handled, 1);
}

void TestSingleInstanceLocal::textWaitsUntilItMayBeHandled()
{
    SingleInstance first(dir());
    QVERIFY(first.TryAcquire());
    QVERIFY(first.Listen());
    bool may = false;
    // The lambda reads may by reference, so setting may to true later lets the pending text
    // through.
    first.MayHandle = [&] { return may; };
    QStringList received;
    connect(&first, &SingleInstance::HandOverReceived, this, [&](const QString &text) { received.append(text); });
    Sender sender(dir(), QStringLiteral("f.srt||"));
    QTRY_COMPARE(first.PendingCount(), 1);
    // For 300 ms the text stays pending, nothing reaches the handler, and the sender still has no
    // answer.
    QTest::qWait(300);
    QVERIFY(received.isEmpty());
    QVERIFY(!sender.done); // the second copy waits for its answer meanwhile
    may = true;
    QTRY_VERIFY(sender.done);
    QVERIFY(sender.ok);
    QCOMPARE(received, QStringList{QStringLiteral("f.srt||")});
}

void TestSingleInstanceLocal::longPathArrivesWhole()
{
    SingleInstance first(dir());
    QVERIFY(first.TryAcquire());
    QVERIFY(first.Listen());
    QString received;
    connect(&first, &SingleInstance::HandOverReceived, this, [&](const QString &text) { received = text; });
    // One slash plus 3999 two-byte characters gives 7999 bytes of UTF-8 for the path alone. The
    // test checks both the whole text and its first field after splitting.
    const QString path = u'/' + QString(3999, QChar(0x0444)); // 2 bytes each in UTF-8
    const QString text = BuildHandOverText({path, QStringLiteral("/7"), PlaySwitch});
    Sender sender(dir(), text);
    QTRY_VERIFY(sender.done);
    QVERIFY(sender.ok);
    QCOMPARE(received, text);
    QCOMPARE(SplitHandOverText(received).first(), path);
}

void TestSingleInstanceLocal::eachDisplayHasItsOwnCopy()
{
    // The expected name shows each '/' in the display turned into '_': "../x/:0" becomes
    // "QuillcastLite-.._x_:0".
    const QString zero = SingleInstance::InstanceName(QStringLiteral(":0"));
    const QString one = SingleInstance::InstanceName(QStringLiteral(":1"));
    QVERIFY(zero != one);
    QCOMPARE(SingleInstance::InstanceName(QStringLiteral("../x/:0")), QStringLiteral("QuillcastLite-.._x_:0"));
    // The three copies share one folder. Each display name gets its own lock, and a repeated name
    // is refused.
    SingleInstance first(dir(), zero);
    QVERIFY(first.TryAcquire());
    SingleInstance second(dir(), one);
    QVERIFY(second.TryAcquire());
    SingleInstance again(dir(), zero);
    QVERIFY(!again.TryAcquire());
    QVERIFY(first.Listen());
    QString received;
    connect(&first, &SingleInstance::HandOverReceived, this, [&](const QString &text) { received = text; });

    // A copy without a display hands over to whichever copy runs.
    std::atomic<bool> done{false};
    std::atomic<bool> ok{false};
    // Only the copy for ":0" listens; ":1" holds its lock without listening. The text must
    // therefore reach ":0".
    std::thread noDisplay([&] {
        ok = SingleInstance::SendHandOverToAny(dir(), QStringLiteral("g.srt||"), 500, 5000);
        done = true;
    });
    QTRY_VERIFY(done);
    // The thread is joined only after done is seen, while the event loop was running for the copy.
    noDisplay.join();
    QVERIFY(ok);
    QCOMPARE(received, QStringLiteral("g.srt||"));
}

void TestSingleInstanceLocal::endsCleanlyWithConnectionsOpen()
{
    // The copy is held in a unique_ptr so that it can be destroyed in the middle of the test with
    // a connection still open.
    auto first = std::make_unique<SingleInstance>(dir());
    QVERIFY(first->TryAcquire());
    QVERIFY(first->Listen());
    const QString socketPath = first->SocketPath();
    QLocalSocket idle;
    idle.connectToServer(socketPath);
    QVERIFY(idle.waitForConnected(1000));
    QTRY_COMPARE(first->ConnectionCount(), 1);
    // Destroying the copy must remove the socket file and close the idle connection.
    first.reset();
    // Nothing listens any more: the end of a connection did not open the socket again.
    QVERIFY(!QFile::exists(socketPath));
    QTRY_COMPARE(idle.state(), QLocalSocket::UnconnectedState);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSingleInstanceLocal)
#include "tst_singleinstance_local.moc"
