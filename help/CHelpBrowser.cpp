#include "help/CHelpBrowser.h"

#include "help/CHelpWindow.h"

#include <QDesktopServices>
#include <QHelpEngine>

namespace {

// Addresses that belong to the desktop's web browser or mail program.
bool isDesktopLink(const QUrl& url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

} // namespace

CHelpBrowser::CHelpBrowser(CHelpWindow* owner)
    : QTextBrowser(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("helpBrowser"));
    // Links come to openLink rather than to setSource, whose overridable
    // form is not the same in Qt 5 and Qt 6.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CHelpBrowser::openLink);
}

QVariant CHelpBrowser::loadResource(int type, const QUrl& name)
{
    if (name.scheme() != QLatin1String("qthelp"))
        return QTextBrowser::loadResource(type, name);
    if (!m_owner->helpFilesFound())
        return type == QTextDocument::HtmlResource ? QVariant(CHelpWindow::missingHelpFilesPage()) : QVariant();
    return m_owner->helpEngine()->fileData(name);
}

void CHelpBrowser::openLink(const QUrl& url)
{
    if (isDesktopLink(url)) {
        QDesktopServices::openUrl(url);
        return;
    }
    QTextBrowser::setSource(url);
    m_owner->syncContents(url);
}

void CHelpBrowser::backward()
{
    QTextBrowser::backward();
    m_owner->syncContents(source());
}

void CHelpBrowser::forward()
{
    QTextBrowser::forward();
    m_owner->syncContents(source());
}
