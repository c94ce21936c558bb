#include "update/CUpdateCheck.h"

#include "update/CDlgDisplayUpdate.h"
#include "update/CDlgUpdateProgress.h"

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
    m_network = new QNetworkAccessManager(this);
    connect(m_network, &QNetworkAccessManager::finished, this, &CUpdateCheck::slotHttpFinished);
}

// The network manager, a child, takes any pending reply with it, so a reply
// that comes after a Cancel is never looked at.
CUpdateCheck::~CUpdateCheck() = default;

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
    m_handled = false;

    // Destroyed when the check ends, so repeated checks leave nothing behind.
    const std::unique_ptr<CDlgUpdateProgress> progress(new CDlgUpdateProgress(parent));
    QElapsedTimer shown;
    shown.start();

    QEventLoop loop;
    connect(progress.get(), &QDialog::finished, &loop, &QEventLoop::quit);
    connect(this, &CUpdateCheck::replyHandledSignal, &loop, &QEventLoop::quit);
    QTimer animation;
    animation.setInterval(animationInterval);
    connect(&animation, &QTimer::timeout, progress.get(), &CDlgUpdateProgress::advance);
    animation.start();

    const QUrl url = requestUrl(m_endpoint);
    if (url.isEmpty()) {
        failRequest();
    } else {
        QNetworkRequest request(url);
        request.setRawHeader("User-Agent", "Mozilla Firefox");
        // An https request is never redirected to plain http; TLS errors
        // are never ignored, so a failed handshake is a failed request.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(maximumRedirects);
        m_pending = m_network->get(request);
        QNetworkReply* pending = m_pending;
        // Qt buffers no more than one byte past what would be read anyway.
        pending->setReadBufferSize(maximumReplySize + 1);
        connect(pending, &QNetworkReply::metaDataChanged, this, [this, pending]() {
            const QVariant length = pending->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > maximumReplySize) {
                m_tooLong = true;
                pending->abort();
            }
        });
        connect(pending, &QNetworkReply::readyRead, this, [this, pending]() { readBody(pending); });
    }

    // First wait: for the reply, at most the transfer time-out. A silent or
    // trickling server is cut off; the reply then finishes as aborted.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this]() {
        if (m_pending)
            m_pending->abort();
    });
    if (!m_handled && progress->running()) {
        deadline.start(m_transferTimeout);
        loop.exec();
        deadline.stop();
    }
    if (!progress->running()) {
        if (m_pending)
            m_pending->abort();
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

    CDlgDisplayUpdate result(parent, m_reply);
    result.exec();
    if (!m_reply)
        return Failed;
    return compareVersions(m_reply->latest, runningVersion()) > 0 ? NewVersion : LatestVersion;
}

void CUpdateCheck::readBody(QNetworkReply* reply)
{
    if (m_tooLong)
        return;
    m_body += reply->read(maximumReplySize + 1 - m_body.size());
    if (m_body.size() > maximumReplySize) {
        m_tooLong = true;
        reply->abort();
    }
}

void CUpdateCheck::slotHttpFinished(QNetworkReply* reply)
{
    if (reply != m_pending) {
        reply->deleteLater();
        return;
    }
    m_pending = nullptr;
    reply->deleteLater();

    // Only a complete 200 answer counts; an error status, an unfollowed
    // redirect, an aborted or too long transfer are all failed requests.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        failRequest();
        return;
    }
    readBody(reply);
    if (m_tooLong) {
        failRequest();
        return;
    }
    m_reply = parseVersionReply(m_body);
    m_handled = true;
    emit replyHandledSignal();
}

void CUpdateCheck::failRequest()
{
    m_reply.reset();
    m_handled = true;
    emit replyHandledSignal();
}
