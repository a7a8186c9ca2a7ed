#include "SingleInstance.h"

#include "CommandLine.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int HeaderBytes = 4;
const char *const BufferProperty = "qcHandOverBytes";

} // namespace

bool PeerIsSameUser(qintptr socketDescriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return length == sizeof credentials && credentials.uid == geteuid();
}

SingleInstance::SingleInstance(const QString &runtimeDir, QObject *parent) : QObject(parent), m_dir(runtimeDir)
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::DefaultRuntimeDir()
{
    // Private to the user ($XDG_RUNTIME_DIR, or a 0700 folder Qt makes for them).
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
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
    // Holding the lock, any socket there is a leftover of a copy that crashed.
    QLocalServer::removeServer(SocketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::Accept);
    return m_server->listen(SocketPath());
}

void SingleInstance::Accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        ReadFrom(socket);
    }
}

void SingleInstance::ReadFrom(QLocalSocket *socket)
{
    if (socket->property(BufferProperty).toBool())
        return; // complete already, waiting for the handler
    if (socket->bytesAvailable() < HeaderBytes)
        return;
    quint32 size = 0;
    socket->peek(reinterpret_cast<char *>(&size), HeaderBytes);
    size = qFromLittleEndian(size);
    if (size > MaxMessageBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < HeaderBytes + qint64(size))
        return;
    socket->setProperty(BufferProperty, true);
    socket->skip(HeaderBytes);
    m_ready.append({socket, HandOverTextFromBytes(socket->read(size))});
    HandleNext();
}

void SingleInstance::HandleNext()
{
    // The handler may run a nested event loop (a message box); a text that arrives meanwhile
    // is handled after it, never inside it.
    if (m_handling)
        return;
    m_handling = true;
    while (!m_ready.isEmpty()) {
        const Received next = m_ready.takeFirst();
        emit HandOverReceived(next.text);
        if (next.socket && next.socket->state() == QLocalSocket::ConnectedState) {
            next.socket->write("\1", 1);
            next.socket->flush();
            next.socket->disconnectFromServer();
        }
    }
    m_handling = false;
}

bool SingleInstance::SendHandOver(const QString &text) const
{
    QLocalSocket socket;
    // The first copy takes the lock before its windows exist; give it the time to listen.
    const QDeadlineTimer connectDeadline(ConnectWaitMs);
    for (;;) {
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(qMax<qint64>(1, connectDeadline.remainingTime())))
            break;
        if (connectDeadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    if (!PeerIsSameUser(socket.socketDescriptor()))
        return false;

    const QByteArray payload = HandOverTextToBytes(text);
    quint32 size = qToLittleEndian(quint32(payload.size()));
    QByteArray message(reinterpret_cast<const char *>(&size), HeaderBytes);
    message += payload;
    socket.write(message);
    if (!socket.waitForBytesWritten(ConnectWaitMs))
        return false;
    const QDeadlineTimer replyDeadline(ReplyWaitMs);
    while (socket.bytesAvailable() < 1) {
        if (socket.state() != QLocalSocket::ConnectedState || replyDeadline.hasExpired())
            return false;
        socket.waitForReadyRead(int(qMin<qint64>(replyDeadline.remainingTime(), 1000)));
    }
    return true;
}
