#ifndef TINTWISE_UPDATE_CUPDATECHECK_H
#define TINTWISE_UPDATE_CUPDATECHECK_H

#include "update/VersionReply.h"
#include "widgets/HelpRoute.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

// Asks the update endpoint for the newest version and shows the answer.
// It only talks to the network and runs the two dialogs: reading the reply
// and comparing versions are the functions of update/VersionReply.
//
// One check (checkForNewVersion) shows the progress dialog, sends the GET,
// waits for the reply (at most transferTimeout) and then until the progress
// dialog has been up minimumProgressTime, and shows the result dialog.
// Cancel, Escape or closing the progress dialog ends it with nothing shown.
// The waits sleep in an event loop, so the program stays responsive and
// uses no processor while nothing happens.
//
// Each checker has a network manager of its own, so a server that keeps one
// busy holds up no later check. Destroying a manager waits for its network
// thread, which a server flooding headers keeps busy, so a checker whose
// request was cut off leaves its manager to the application rather than
// freezing the window while it goes.
class CUpdateCheck : public QObject
{
    Q_OBJECT

public:
    enum Outcome { Cancelled, Failed, NewVersion, LatestVersion };

    static constexpr int defaultTransferTimeout = 15000;
    static constexpr int defaultMinimumProgressTime = 3000;

    // endpoint: the server's base address ("https://host" or "http://host:port");
    // the request path is appended to it.
    explicit CUpdateCheck(const QString& endpoint, QObject* parent = nullptr);
    ~CUpdateCheck() override;

    void setTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }
    void setMinimumProgressTime(int milliseconds) { m_minimumProgressTime = milliseconds; }

    // Runs one whole check with parent as the parent of its dialogs.
    Outcome checkForNewVersion(QWidget* parent);
    // Where F1 in its dialogs asks for help.
    void setHelpRoute(const HelpRoute& help) { m_help = help; }

    // The last reply that counted as an answer; empty after a failed request.
    const std::optional<VersionReply>& reply() const { return m_reply; }

    // The address asked: endpoint followed by the request path; empty when
    // endpoint is not an http or https address with a host.
    static QUrl requestUrl(const QString& endpoint);

signals:
    // The reply has been read (or has failed) and reply() holds the outcome.
    void replyHandled();

private:
    void sendRequest(const QUrl& url);
    void replyFinished(QNetworkReply* reply);
    void readBody(QNetworkReply* reply);
    void failRequest();
    // Ends the pending request, if any, without waiting for its network thread.
    void dropPending();

    QString m_endpoint;
    HelpRoute m_help;
    QNetworkAccessManager* m_network = nullptr;
    bool m_networkMayBeBusy = false;
    int m_transferTimeout = defaultTransferTimeout;
    int m_minimumProgressTime = defaultMinimumProgressTime;
    QNetworkReply* m_pending = nullptr;
    QByteArray m_body;
    bool m_tooLong = false;
    bool m_refused = false;
    bool m_handled = false;
    std::optional<VersionReply> m_reply;
};

#endif
