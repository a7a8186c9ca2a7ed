// The check for a newer version: the request to the maker's server and the reading of its answer.
#include "UpdateCheck.h"

#include "AppVersion.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QUrlQuery>

namespace UpdateCheck {

namespace {
// Function-local statics hold the settable server base and time-out, so they exist on first use
// whatever the order of static initialisation.
QString &serverBase()
{
    static QString base = QStringLiteral("https://quillcast.org");
    return base;
}
int &timeoutMs()
{
    static int ms = 90000;
    return ms;
}
} // namespace

QString ServerBase() { return serverBase(); }
void SetServerBase(const QString &base) { serverBase() = base; }
int TimeoutMs() { return timeoutMs(); }
void SetTimeoutMs(int ms) { timeoutMs() = ms; }

QUrl VersionUrl()
{
    QUrl url(ServerBase() + QStringLiteral("/_version.php"));
    url.setQuery(QStringLiteral("id=quillcastlite"));
    return url;
}

QUrl DownloadUrl() { return QUrl(ServerBase() + QStringLiteral("/downloads.php")); }

Outcome Classify(const QString &answer, const QString &runningVersion)
{
    // An empty answer, or one over 30 characters, counts as no reachable server rather than a
    // version.
    if (answer.isEmpty() || answer.size() > 30)
        return {ServerNotFound, ServerNotFoundText};
    if (answer == QLatin1String("0"))
        return {Failed, DatabaseErrorText};
    if (answer == runningVersion)
        return {NoNewVersion, NotFoundText};
    // Any other answer is a newer version: versions are not compared by number.
    return {NewVersion, answer};
}

QString FirstLine(const QByteArray &body)
{
    QString text;
    // Each byte-order mark is stripped before decoding so that it does not reach the text.
    if (body.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(body.mid(3));
    } else if (body.startsWith("\xFF\xFE")) {
        text = QStringDecoder(QStringDecoder::Utf16LE).decode(body.mid(2));
    } else if (body.startsWith("\xFE\xFF")) {
        text = QStringDecoder(QStringDecoder::Utf16BE).decode(body.mid(2));
    } else {
        QStringDecoder ansi("windows-1252");
        // If the codec is not available, Latin-1 is the fallback.
        text = ansi.isValid() ? QString(ansi.decode(body)) : QString::fromLatin1(body);
    }
    // The first CR or LF ends the line, so CR LF, a lone CR and a lone LF all cut at the same
    // place.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

std::optional<QString> GetFirstLine(const QUrl &url, int timeoutMs)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quillcast Lite/") + AppVersion());
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply *reply = network.get(request);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The timer aborts the reply, which then finishes and quits the loop; the loop waits for
    // whichever comes first.
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that has already finished needs no loop.
    if (!reply->isFinished())
        loop.exec();

    // A status code attribute is present only once response headers arrived; that marks an
    // exchange.
    const bool exchanged = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const QNetworkReply::NetworkError error = reply->error();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    if (!exchanged)
        return QString();
    // Headers came, then the connection broke or time ran out: an error while reading. An HTTP
    // error status with its page is an answer like any other.
    const bool transportError = error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
    // Error codes below ContentAccessDenied are network-level; HTTP errors from
    // ContentAccessDenied up still yield the body's first line.
    if (transportError)
        return std::nullopt;
    return FirstLine(body);
}

} // namespace UpdateCheck
