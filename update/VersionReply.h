#ifndef TINTWISE_UPDATE_VERSIONREPLY_H
#define TINTWISE_UPDATE_VERSIONREPLY_H

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// A release number, compared part by part: 1.0.10 is newer than 1.0.9, and
// 1.10.0 newer than 1.9.0.
struct ProgramVersion
{
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// Negative when a is older than b, 0 when they are the same, positive when
// a is newer.
int compareVersions(const ProgramVersion& a, const ProgramVersion& b);

// The version this program is.
ProgramVersion runningVersion();

// What the update endpoint says about the newest release.
struct VersionReply
{
    ProgramVersion latest;
    // "url_linux": the page the Visit Now button opens. The reply's
    // "url_linux_dsp" is not read: the user is shown the address the button
    // opens, never a text that could name another.
    QString downloadUrl;
};

// The largest reply body that is read; a longer one is not an answer.
constexpr qint64 maximumReplySize = 64 * 1024;

// Reads a reply body: up to its first NUL byte, UTF-8 text holding a JSON
// object whose "major" is a whole number. "minor" and "revision" count as 0
// when missing; a version part that is present but not a whole number from
// 0 up, a body past maximumReplySize, or anything but such an object (an
// HTML page, an array, broken JSON, {}) is no answer.
std::optional<VersionReply> parseVersionReply(const QByteArray& body);

// The address Visit Now may open: text read tolerantly as a URL, kept only
// when it is an http or https address with a host and at most
// maximumUrlLength characters; otherwise an empty URL.
constexpr int maximumUrlLength = 2048;
QUrl visitableUrl(const QString& text);

// True for a valid http or https address with a host: the only kind the
// check asks or offers to open.
bool isWebAddress(const QUrl& url);

// True when a redirect from asked to target stays on the server asked: the
// same scheme, host and port (a relative target is resolved against asked).
// The check asks one server; another host's answer is no answer.
bool redirectStaysOnServer(const QUrl& asked, const QUrl& target);

// True for a reply body sent as it is: no Content-Encoding, or "identity".
// A compressed body would be inflated before its size could be checked.
bool isIdentityEncoding(const QByteArray& contentEncoding);

#endif
