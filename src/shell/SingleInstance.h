#pragma once
// One running copy per user. The first copy holds a lock file and listens on a local socket,
// both in the user's runtime folder; a second copy started with a subtitle file sends its
// arguments there and waits until the first copy has acted on them.
//
// Only the same user can hand over: the socket is reachable by its owner only, and each side
// checks the other's user id from the kernel (SO_PEERCRED). A lock or socket left behind by a
// copy that crashed never blocks the next start.
//
// Wire format, one exchange per connection: a 32-bit little-endian byte count, then the
// hand-over text as UTF-16LE ending with a NUL; the first copy answers one byte once it has
// handled the text, and closes.

#include <QList>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // runtimeDir: where the lock and the socket live; the user's runtime folder by default.
    explicit SingleInstance(const QString &runtimeDir = DefaultRuntimeDir(), QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString DefaultRuntimeDir();
    QString LockPath() const { return m_dir + QStringLiteral("/QuillcastLite.lock"); }
    QString SocketPath() const { return m_dir + QStringLiteral("/QuillcastLite"); }

    // True for the first copy, which holds the instance from now on. A lock whose holder is gone
    // is taken over. Without a usable runtime folder every copy counts as the first.
    bool TryAcquire();
    // The first copy starts taking hand-overs; HandOverReceived runs for each.
    bool Listen();

    // The second copy: sends the text and returns once the first copy has handled it. False
    // when no first copy answered (none listens yet, it belongs to another user, it went away).
    bool SendHandOver(const QString &text) const;

    // Limits of an exchange. A first copy that is still starting gets ConnectWaitMs to begin
    // listening; a handler (a file load, a message box, Go) gets ReplyWaitMs.
    int ConnectWaitMs = 3000;
    int ReplyWaitMs = 120000;
    // A bigger announced size is not a hand-over; the receiver reads 256 characters anyway.
    static constexpr quint32 MaxMessageBytes = 4096;

    // Complete texts waiting for the handler that runs now.
    int PendingCount() const { return int(m_ready.size()); }

signals:
    // A hand-over text from a second copy of this user. The answer goes back once the
    // connected slots return; texts that arrive meanwhile wait their turn.
    void HandOverReceived(const QString &text);

private:
    struct Received {
        QPointer<QLocalSocket> socket; // gone when the sender gave up waiting
        QString text;
    };
    void Accept();
    void ReadFrom(QLocalSocket *socket);
    void HandleNext();

    QString m_dir;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QList<Received> m_ready; // complete texts waiting for the handler, in arrival order
    bool m_handling = false;
};

// True when the process at the other end of a connected local socket runs as this user.
bool PeerIsSameUser(qintptr socketDescriptor);

class TFormQCMain;

// The first copy's side of a hand-over, acted out on its main window: the text is cut and
// split, the named file replaces a running show and the document, the settings are read again
// with it, the start number goes into the start field and "/play" runs Go. A start number that
// is no number ends it after the file name is taken; so does a text without a file.
void ReceiveHandOver(TFormQCMain &window, const QString &text);
