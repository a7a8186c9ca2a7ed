#pragma once
// One running copy per user and display. The first copy holds a lock file and listens on a
// local socket, both in the user's runtime folder and named after the display; a second copy
// started with a subtitle file sends its arguments there and waits until the first copy has
// acted on them. The second copy needs no display and no application object: it only connects,
// sends and waits.
//
// Only the same user can hand over: the socket is reachable by its owner only, and each side
// checks the other's user id from the kernel (SO_PEERCRED). A lock or socket left behind by a
// copy that crashed never blocks the next start.
//
// Wire format, one exchange per connection: a 32-bit little-endian byte count, then the
// hand-over text as UTF-16LE ending with a NUL; the first copy answers one byte once it has
// handled the text, and closes.
//
// The first copy bounds what senders can make it hold: each connection must deliver its text
// within ReadTimeoutMs and MaxMessageBytes, at most MaxConnections are open at a time, and a
// listening socket that fails (say, out of file descriptors) is opened again.

#include <QList>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // runtimeDir: where the lock and the socket live; the user's runtime folder by default.
    // name: the lock's and socket's name (InstanceName() of the display).
    explicit SingleInstance(const QString &runtimeDir = DefaultRuntimeDir(),
                            const QString &name = QStringLiteral("QuillcastLite"), QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString DefaultRuntimeDir();
    // "QuillcastLite-<display>", the display made safe for a file name; "QuillcastLite" for none.
    static QString InstanceName(const QString &display);
    QString LockPath() const { return m_dir + u'/' + m_name + QStringLiteral(".lock"); }
    QString SocketPath() const { return m_dir + u'/' + m_name; }

    // True for the first copy, which holds the instance from now on. A lock whose holder is gone
    // is taken over. Without a usable runtime folder every copy counts as the first.
    bool TryAcquire();
    // The first copy starts taking hand-overs; HandOverReceived runs for each.
    bool Listen();
    bool IsListening() const;

    // The second copy: sends the text and returns once the first copy has handled it. False
    // when no first copy answered (none listens yet, it belongs to another user, it went away).
    bool SendHandOver(const QString &text) const;
    // A copy started without a display: hands the text to whichever copy of this user answers
    // first, of any display. False when none did.
    static bool SendHandOverToAny(const QString &runtimeDir, const QString &text, int connectWaitMs = 3000,
                                  int replyWaitMs = 120000);

    // Limits of an exchange, sending side. A first copy that is still starting gets
    // ConnectWaitMs to begin listening; a handler (a file load, a message box, Go) gets
    // ReplyWaitMs.
    int ConnectWaitMs = 3000;
    int ReplyWaitMs = 120000;
    // Receiving side. A text bigger than this is not a hand-over: three arguments, the file's
    // path up to the system's 4096 bytes, fit many times over.
    static constexpr quint32 MaxMessageBytes = 64 * 1024;
    // Time a connection has to deliver its whole text.
    int ReadTimeoutMs = 5000;
    // Connections open at a time, still reading or waiting for their turn; more are closed.
    static constexpr int MaxConnections = 16;
    // How often the listening socket is looked at (and opened again if it failed), and how
    // often a waiting text looks for its turn. Each look wakes the whole program, which counts
    // during a show; a socket that failed is open again before a later start, which keeps
    // trying for ConnectWaitMs, gives up.
    int ListenCheckMs = 2000;
    int RetryMs = 100;

    // When a text may be handled now; it waits for its turn while this says no. Unset: always.
    std::function<bool()> MayHandle;

    // Complete texts waiting for their turn.
    int PendingCount() const { return int(m_ready.size()); }
    // Connections open now.
    int ConnectionCount() const { return m_connections; }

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
    void CheckListening();
    void ScheduleCheck();

    QString m_dir;
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QList<Received> m_ready; // complete texts waiting for the handler, in arrival order
    QTimer m_retry;          // waiting texts and the listening socket's health
    int m_connections = 0;
    bool m_handling = false;
};

// True when the process at the other end of a connected local socket runs as this user.
bool PeerIsSameUser(qintptr socketDescriptor);

class TFormQCMain;

// The first copy's side of a hand-over, acted out on its main window: the text is split, the
// named file replaces a running show and the document, the settings are written as closing
// would write them and read again with the named file, the start number goes into the start
// field and "/play" runs Go. A start number that is no number ends it after the file name is
// taken; so does a text without a file.
void ReceiveHandOver(TFormQCMain &window, const QString &text);

// Whether a hand-over may run now: only from the main event loop (mainLoopLevel deep; never
// inside the start-up wait, a message box, a dialog or a menu), and only while the main window
// is past its start-up and not in the middle of a command.
bool MayReceiveHandOver(const TFormQCMain &window, int mainLoopLevel);
