#include "update/VersionReply.h"

#include "settings/Product.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>
#include <tuple>

namespace {

// A version part: absent counts as 0; present, it must be a whole number
// from 0 to the largest int (JSON has only doubles, so 1.5 or 1e300 are not).
std::optional<int> versionPart(const QJsonObject& object, const QString& key, bool required)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return required ? std::nullopt : std::optional<int>(0);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!(number >= 0.0) || number > double(std::numeric_limits<int>::max()) || std::floor(number) != number)
        return std::nullopt;
    return int(number);
}

} // namespace

int compareVersions(const ProgramVersion& a, const ProgramVersion& b)
{
    const auto left = std::tie(a.major, a.minor, a.revision);
    const auto right = std::tie(b.major, b.minor, b.revision);
    if (left < right)
        return -1;
    return left == right ? 0 : 1;
}

ProgramVersion runningVersion()
{
    return {programMajorVersion, programMinorVersion, programRevision};
}

std::optional<VersionReply> parseVersionReply(const QByteArray& body)
{
    if (body.size() > maximumReplySize)
        return std::nullopt;
    const int nul = body.indexOf('\0');
    const QByteArray text = nul < 0 ? body : body.left(nul);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    const std::optional<int> major = versionPart(object, QStringLiteral("major"), true);
    const std::optional<int> minor = versionPart(object, QStringLiteral("minor"), false);
    const std::optional<int> revision = versionPart(object, QStringLiteral("revision"), false);
    if (!major || !minor || !revision)
        return std::nullopt;

    VersionReply reply;
    reply.latest = {*major, *minor, *revision};
    reply.downloadUrl = object.value(QStringLiteral("url_linux")).toString();
    return reply;
}

QUrl visitableUrl(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() > maximumUrlLength)
        return QUrl();
    const QUrl url(trimmed, QUrl::TolerantMode);
    return isWebAddress(url) ? url : QUrl();
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool redirectStaysOnServer(const QUrl& asked, const QUrl& target)
{
    const QUrl resolved = asked.resolved(target);
    if (!isWebAddress(asked) || !isWebAddress(resolved))
        return false;
    const QString scheme = asked.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return resolved.scheme().toLower() == scheme
           && resolved.host().compare(asked.host(), Qt::CaseInsensitive) == 0
           && resolved.port(defaultPort) == asked.port(defaultPort);
}

bool isIdentityEncoding(const QByteArray& contentEncoding)
{
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    return encoding.isEmpty() || encoding == "identity";
}
