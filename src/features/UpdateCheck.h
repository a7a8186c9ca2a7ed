// The check for a newer version: the request to the maker's server and the reading of its answer.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace UpdateCheck {

// The maker's web server; the one place that names it, so that a test can point the check at a
// server of its own.
QString ServerBase();
void SetServerBase(const QString &base);
QUrl VersionUrl();  // <base>/_version.php?id=quillcastlite
QUrl DownloadUrl(); // <base>/downloads.php

// How long one request may take before it counts as unanswered (90 s).
int TimeoutMs();
void SetTimeoutMs(int ms);

// Outcome codes of the check.
enum Code : qint8 { Failed = -1, ServerNotFound = 0, NewVersion = 1, NoNewVersion = 2 };

inline const QString ServerNotFoundText = QStringLiteral(
    "Server not found.\n\rPlease check your Internet connection or turn off your Firewall and try again.");
inline const QString DatabaseErrorText = QStringLiteral(
    "Database connection error.\n\rPlease check your Internet connection or turn off your Firewall and try again.");
inline const QString NotFoundText = QStringLiteral("The new version of Quillcast Lite was not found.");
// %1 is the server's version text.
inline const QString NewVersionQuestion = QStringLiteral(
    "The new version %1 of Quillcast Lite is available on the Homepage.\r\nDo you want to download it right now?");

struct Outcome {
    qint8 code = ServerNotFound;
    QString text; // the message, or the server's version text for NewVersion
};

// What the first line of the server's answer means, compared with the running version.
Outcome Classify(const QString &answer, const QString &runningVersion);

// The first line of a reply body: a byte-order mark selects UTF-8 or UTF-16, anything else is
// read as Windows-1252; lines end at CR LF, LF or CR.
QString FirstLine(const QByteArray &body);

// One GET of url, waiting in a local event loop until the reply or the time-out. nullopt when an
// error broke off an exchange that had begun (the reply's headers had come); an empty text when
// no exchange took place (no server, refused, time-out before any reply); else the first line
// of the body, whatever the HTTP status.
std::optional<QString> GetFirstLine(const QUrl &url, int timeoutMs);

} // namespace UpdateCheck
