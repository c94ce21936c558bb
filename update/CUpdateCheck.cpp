#include "update/CUpdateCheck.h"

#include "update/CDlgDisplayUpdate.h"
#include "update/CDlgUpdateProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace {

const QString requestPath = QStringLiteral("/applications/Tintwise/application_version.php");

// A redirect chain longer than this is not a version server.
constexpr int maximumRedirects = 5;

// How often the progress bar is moved on while the check waits.
constexpr int animationInterval = 15;

} // namespace

CUpdateCheck::CUpdateCheck(const QString& endpoint, QObject* parent)
    : QObject(parent), m_endpoint(endpoint)
{
}

CUpdateCheck::~CUpdateCheck()
{
    dropPending();
    if (!m_network)
        return;
    // Destroying a network manager waits for its network thread, which a
    // server that floods headers keeps busy for as long as it sends: such a
    // manager is left to the application, which destroys it at the end.
    if (m_networkMayBeBusy)
        m_network->setParent(QCoreApplication::instance());
    else
        delete m_network;
}

void CUpdateCheck::dropPending()
{
    QNetworkReply* pending = m_pending;
    m_pending = nullptr;
    if (!pending)
        return;
    m_networkMayBeBusy = true;
    pending->disconnect(this);
    pending->abort();
    pending->deleteLater();
}

QUrl CUpdateCheck::requestUrl(const QString& endpoint)
{
    QString base = endpoint.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + requestPath, QUrl::StrictMode);
    return isWebAddress(url) ? url : QUrl();
}

CUpdateCheck::Outcome CUpdateCheck::checkForNewVersion(QWidget* parent)
{
    m_reply.reset();
    m_body.clear();
    m_tooLong = false;
    m_refused = false;
    m_handled = false;

    // Destroyed when the check ends, so repeated checks leave nothing behind.
    const std::unique_ptr<CDlgUpdateProgress> progress(new CDlgUpdateProgress(parent, m_help));
    QElapsedTimer shown;
    shown.start();

    QEventLoop loop;
    connect(progress.get(), &QDialog::finished, &loop, &QEventLoop::quit);
    connect(this, &CUpdateCheck::replyHandled, &loop, &QEventLoop::quit);
    QTimer animation;
    animation.setInterval(animationInterval);
    connect(&animation, &QTimer::timeout, progress.get(), &CDlgUpdateProgress::advance);
    animation.start();

    const QUrl url = requestUrl(m_endpoint);
    if (url.isEmpty()) {
        failRequest();
    } else {
        sendRequest(url);
    }

    // First wait: for the reply, at most the transfer time-out. A silent or
    // trickling server is cut off; the reply then finishes as aborted.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this]() {
        if (m_pending) {
            m_networkMayBeBusy = true;
            m_pending->abort();
        }
    });
    if (!m_handled && progress->running()) {
        deadline.start(m_transferTimeout);
        loop.exec();
        deadline.stop();
    }
    if (!progress->running()) {
        dropPending();
        return Cancelled;
    }

    // Second wait: the progress dialog stays up for the minimum time, so a
    // quick answer does not flash it past the user.
    const qint64 left = m_minimumProgressTime - shown.elapsed();
    if (left > 0) {
        QTimer minimum;
        minimum.setSingleShot(true);
        // A coarse timer may fire up to 5% early.
        minimum.setTimerType(Qt::PreciseTimer);
        connect(&minimum, &QTimer::timeout, &loop, &QEventLoop::quit);
        minimum.start(int(left));
        loop.exec();
    }
    if (!progress->running())
        return Cancelled;
    animation.stop();
    progress->reject();

    CDlgDisplayUpdate result(parent, m_reply, m_help);
    result.exec();
    if (!m_reply)
        return Failed;
    return compareVersions(m_reply->latest, runningVersion()) > 0 ? NewVersion : LatestVersion;
}

void CUpdateCheck::sendRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", "Mozilla Firefox");
    // The body is to come as it is: Qt inflates a compressed body it asked
    // for without bound, before any size could be checked.
    request.setRawHeader("Accept-Encoding", "identity");
    // Every redirect is looked at (redirected below): it is followed only on
    // the server asked, so https never turns into http and no other host
    // answers. TLS errors are never ignored: a failed handshake fails.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    if (!m_network)
        m_network = new QNetworkAccessManager;
    QNetworkReply* pending = m_network->get(request);
    m_pending = pending;
    // Qt buffers no more than one byte past what would be read anyway.
    pending->setReadBufferSize(maximumReplySize + 1);
    connect(pending, &QNetworkReply::redirected, this, [url, pending](const QUrl& target) {
        if (redirectStaysOnServer(url, target))
            emit pending->redirectAllowed();
        else
            pending->abort();
    });
    connect(pending, &QNetworkReply::metaDataChanged, this, [this, pending]() {
        const QVariant length = pending->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maximumReplySize)
            m_tooLong = true;
        if (!isIdentityEncoding(pending->rawHeader("Content-Encoding")))
            m_refused = true;
        if (m_tooLong || m_refused)
            pending->abort();
    });
    // The bytes are counted as they come, whatever is read of them.
    connect(pending, &QNetworkReply::downloadProgress, this, [this, pending](qint64 received, qint64) {
        if (received > maximumReplySize) {
            m_tooLong = true;
            pending->abort();
        }
    });
    connect(pending, &QNetworkReply::readyRead, this, [this, pending]() { readBody(pending); });
    connect(pending, &QNetworkReply::finished, this, [this, pending]() { replyFinished(pending); });
}

void CUpdateCheck::readBody(QNetworkReply* reply)
{
    if (m_tooLong || m_refused)
        return;
    m_body += reply->read(maximumReplySize + 1 - m_body.size());
    if (m_body.size() > maximumReplySize) {
        m_tooLong = true;
        reply->abort();
    }
}

void CUpdateCheck::replyFinished(QNetworkReply* reply)
{
    if (reply != m_pending)
        return;
    m_pending = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    // A transfer that was cut off may still occupy the network thread.
    if (reply->error() != QNetworkReply::NoError)
        m_networkMayBeBusy = true;

    // Only a complete 200 answer counts; an error status, an unfollowed
    // redirect, an aborted, compressed or too long transfer are all failed
    // requests.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200 || m_refused) {
        failRequest();
        return;
    }
    readBody(reply);
    if (m_tooLong || m_refused) {
        failRequest();
        return;
    }
    m_reply = parseVersionReply(m_body);
    m_handled = true;
    emit replyHandled();
}

void CUpdateCheck::failRequest()
{
    m_reply.reset();
    m_handled = true;
    emit replyHandled();
}
