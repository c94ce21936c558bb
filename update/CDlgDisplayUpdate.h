#ifndef TINTWISE_UPDATE_CDLGDISPLAYUPDATE_H
#define TINTWISE_UPDATE_CDLGDISPLAYUPDATE_H

#include "update/VersionReply.h"

#include <QDialog>
#include <QUrl>

#include <optional>

// The outcome of a new-version check: the request failed (no reply), a newer
// version exists (with Visit Now when the reply names a web page to get it
// from), or this is the latest version. The caller runs exec().
//
// Object names for tests: "headingLabel", "versionLabel", "downloadLabel",
// "visitNowButton", "okButton".
class CDlgDisplayUpdate : public QDialog
{
    Q_OBJECT

public:
    CDlgDisplayUpdate(QWidget* parent, const std::optional<VersionReply>& reply);

private slots:
    void visitNow();

private:
    QUrl m_downloadUrl;
};

#endif
