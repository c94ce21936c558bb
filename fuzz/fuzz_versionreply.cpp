// Feeds arbitrary bytes as the update server's reply body, and the same
// bytes as a redirect target and a Content-Encoding header.
#include "update/VersionReply.h"

#include <QByteArray>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const std::optional<VersionReply> reply = parseVersionReply(bytes);
    if (reply) {
        if (bytes.size() > maximumReplySize || reply->latest.major < 0 || reply->latest.minor < 0
            || reply->latest.revision < 0)
            std::abort();
        // Visit Now offers only what visitableUrl keeps: a web address.
        const QUrl visit = visitableUrl(reply->downloadUrl);
        if (!visit.isEmpty() && !isWebAddress(visit))
            std::abort();
        compareVersions(reply->latest, runningVersion());
    }
    const QUrl asked(QStringLiteral("https://www.quillmoor.com/applications/Tintwise/application_version.php"));
    const QUrl target(QString::fromUtf8(bytes));
    if (redirectStaysOnServer(asked, target) && asked.resolved(target).host() != asked.host())
        std::abort();
    isIdentityEncoding(bytes);
    const QUrl visit = visitableUrl(QString::fromUtf8(bytes));
    if (!visit.isEmpty() && !isWebAddress(visit))
        std::abort();
    return 0;
}
