#include "SingleInstance.h"

#include "CommandLine.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <utility>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int HeaderBytes = 4;
const char *const CompleteProperty = "qcHandOverComplete";
const QString BaseName = QStringLiteral("QuillcastLite");

// Closes a connection that broke the rules; the text it delivered, if any, is still handled.
void drop(QLocalSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

int remainingMs(const QDeadlineTimer &deadline)
{
    return int(qBound(qint64(0), deadline.remainingTime(), qint64(1000 * 1000)));
}

// One connection attempt; -1 when no one listens there.
int connectTo(const QByteArray &path)
{
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()) + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The whole exchange over a connected socket, with blocking calls only: no event loop and no
// application object are needed.
bool exchange(int fd, const QString &text, int replyWaitMs)
{
    if (!PeerIsSameUser(fd))
        return false;
    const QByteArray payload = HandOverTextToBytes(text);
    if (payload.size() > qsizetype(SingleInstance::MaxMessageBytes))
        return false;
    QByteArray message(HeaderBytes, '\0');
    qToLittleEndian<quint32>(quint32(payload.size()), message.data());
    message += payload;

    const QDeadlineTimer writeDeadline(10000);
    qsizetype sent = 0;
    while (sent < message.size()) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, remainingMs(writeDeadline)) <= 0)
            return false;
        const ssize_t n = ::send(fd, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    const QDeadlineTimer replyDeadline(replyWaitMs);
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, remainingMs(replyDeadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char answer = 0;
        const ssize_t n = ::recv(fd, &answer, 1, 0);
        if (n < 0 && errno == EINTR)
            continue;
        return n == 1;
    }
}

} // namespace

bool PeerIsSameUser(qintptr socketDescriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return length == sizeof credentials && credentials.uid == geteuid();
}

SingleInstance::SingleInstance(const QString &runtimeDir, const QString &name, QObject *parent)
    : QObject(parent), m_dir(runtimeDir), m_name(name)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        CheckListening();
        HandleNext();
        if (m_server)
            ScheduleCheck();
    });
}

SingleInstance::~SingleInstance()
{
    // The connections go with the server, while this object can still count them; the server
    // is no longer ours to look at or re-open meanwhile.
    delete std::exchange(m_server, nullptr);
}

QString SingleInstance::DefaultRuntimeDir()
{
    // Private to the user ($XDG_RUNTIME_DIR, or a 0700 folder Qt makes for them).
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::InstanceName(const QString &display)
{
    if (display.isEmpty())
        return BaseName;
    QString safe;
    for (const QChar c : display.left(64)) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u'.' || c == u':' || c == u'-' || c == u'_';
        safe += plain ? c : QChar(u'_');
    }
    return BaseName + u'-' + safe;
}

bool SingleInstance::TryAcquire()
{
    if (m_dir.isEmpty() || !QDir(m_dir).exists())
        return true;
    m_lock = std::make_unique<QLockFile>(LockPath());
    // The lock of a copy that is gone (its process no longer runs) is taken over at once, an
    // unreadable one after the stale time. A live holder keeps it however long it runs: it
    // holds an flock() on the file, which no one else can remove.
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() == QLockFile::LockFailedError)
        return false;
    // The folder refuses the lock file: run without a single instance rather than not at all.
    m_lock.reset();
    return true;
}

bool SingleInstance::Listen()
{
    if (!m_lock || !m_lock->isLocked())
        return false;
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::Accept);
        // A failed listening socket closes without a word: look at it now and then.
        ScheduleCheck();
    }
    m_server->close();
    // Holding the lock, any socket there is a leftover of a copy that crashed, or ours.
    QLocalServer::removeServer(SocketPath());
    return m_server->listen(SocketPath());
}

bool SingleInstance::IsListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::ScheduleCheck()
{
    const int interval = m_ready.isEmpty() ? ListenCheckMs : RetryMs;
    if (!m_retry.isActive() || m_retry.remainingTime() > interval)
        m_retry.start(interval);
}

void SingleInstance::CheckListening()
{
    if (m_server && !m_server->isListening())
        Listen();
}

void SingleInstance::Accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!PeerIsSameUser(socket->socketDescriptor()) || m_connections >= MaxConnections) {
            drop(socket);
            continue;
        }
        ++m_connections;
        connect(socket, &QObject::destroyed, this, [this] {
            --m_connections;
            // A descriptor is free again: the place to re-open a socket that ran out of them.
            CheckListening();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Qt reads no more than this into memory; the rest waits in the kernel.
        socket->setReadBufferSize(HeaderBytes + MaxMessageBytes);
        auto *timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, [socket] {
            if (!socket->property(CompleteProperty).toBool())
                drop(socket);
        });
        timeout->start(ReadTimeoutMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        ReadFrom(socket);
    }
}

void SingleInstance::ReadFrom(QLocalSocket *socket)
{
    if (socket->property(CompleteProperty).toBool()) {
        // One text per connection: a sender that goes on talking is cut off.
        if (socket->bytesAvailable() > 0)
            drop(socket);
        return;
    }
    if (socket->bytesAvailable() < HeaderBytes)
        return;
    quint32 size = 0;
    socket->peek(reinterpret_cast<char *>(&size), HeaderBytes);
    size = qFromLittleEndian(size);
    if (size > MaxMessageBytes) {
        drop(socket);
        return;
    }
    if (socket->bytesAvailable() < HeaderBytes + qint64(size))
        return;
    socket->setProperty(CompleteProperty, true);
    socket->skip(HeaderBytes);
    m_ready.append({socket, HandOverTextFromBytes(socket->read(size))});
    if (socket->bytesAvailable() > 0) {
        drop(socket);
        m_ready.removeLast();
        return;
    }
    HandleNext();
}

void SingleInstance::HandleNext()
{
    // The handler may run a nested event loop (a message box); a text that arrives meanwhile
    // waits for its turn, never runs inside it. So does a text that comes while the owner says
    // it may not run yet; the retry timer looks again.
    if (m_handling)
        return;
    m_handling = true;
    while (!m_ready.isEmpty() && (!MayHandle || MayHandle())) {
        const Received next = m_ready.takeFirst();
        emit HandOverReceived(next.text);
        if (next.socket && next.socket->state() == QLocalSocket::ConnectedState) {
            next.socket->write("\1", 1);
            next.socket->flush();
            next.socket->disconnectFromServer();
        }
    }
    m_handling = false;
    if (!m_ready.isEmpty())
        ScheduleCheck();
}

bool SingleInstance::SendHandOver(const QString &text) const
{
    const QByteArray path = QFile::encodeName(SocketPath());
    // The first copy takes the lock before its windows exist; give it the time to listen.
    const QDeadlineTimer connectDeadline(ConnectWaitMs);
    for (;;) {
        const Descriptor fd(connectTo(path));
        if (fd.get() >= 0)
            return exchange(fd.get(), text, ReplyWaitMs);
        if (connectDeadline.hasExpired())
            return false;
        ::usleep(100 * 1000);
    }
}

bool SingleInstance::SendHandOverToAny(const QString &runtimeDir, const QString &text, int connectWaitMs,
                                       int replyWaitMs)
{
    if (runtimeDir.isEmpty())
        return false;
    const QDeadlineTimer deadline(connectWaitMs);
    do {
        const QStringList names = QDir(runtimeDir).entryList({BaseName + u'*'}, QDir::System | QDir::Hidden, QDir::Name);
        for (const QString &name : names) {
            const QByteArray path = QFile::encodeName(runtimeDir + u'/' + name);
            struct stat info{};
            if (::lstat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
                continue;
            const Descriptor fd(connectTo(path));
            if (fd.get() >= 0 && exchange(fd.get(), text, replyWaitMs))
                return true;
        }
        ::usleep(100 * 1000);
    } while (!deadline.hasExpired());
    return false;
}
