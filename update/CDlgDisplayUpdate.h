#ifndef TINTWISE_UPDATE_CDLGDISPLAYUPDATE_H
#define TINTWISE_UPDATE_CDLGDISPLAYUPDATE_H

#include "update/VersionReply.h"
#include "widgets/HelpRoute.h"

#include <QDialog>
#include <QUrl>

#include <functional>
#include <optional>

// The outcome of a new-version check: the request failed (no reply), a newer
// version exists (with Visit Now when the reply names a web page to get it
// from), or this is the latest version. The caller runs exec(). When no
// browser starts, Visit Now says so and shows the address, selectable, for
// the user to copy. F1 opens the help about the check.
//
// Object names for tests: "headingLabel", "versionLabel", "downloadLabel",
// "visitNowButton", "okButton".
class CDlgDisplayUpdate : public QDialog
{
    Q_OBJECT

public:
    CDlgDisplayUpdate(QWidget* parent, const std::optional<VersionReply>& reply, const HelpRoute& help = HelpRoute());

    // What Visit Now opens the address with (QDesktopServices::openUrl unless
    // set); true when a browser took it.
    using UrlOpener = std::function<bool(const QUrl& url)>;
    void setUrlOpener(const UrlOpener& opener) { m_openUrl = opener; }

private slots:
    void visitNow();

private:
    QUrl m_downloadUrl;
    UrlOpener m_openUrl;
};

#endif
