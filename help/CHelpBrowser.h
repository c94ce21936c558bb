#ifndef TINTWISE_HELP_CHELPBROWSER_H
#define TINTWISE_HELP_CHELPBROWSER_H

#include <QTextBrowser>

class CHelpWindow;

// The page pane of the help window. Pages, pictures and style sheets come out
// of the help collection; web and mail links go to the desktop, so the page
// shown stays where it is.
class CHelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit CHelpBrowser(CHelpWindow* owner);

    QVariant loadResource(int type, const QUrl& name) override;

    // Where a click on a link goes: a web or mail address to the desktop,
    // any other to this pane, with the contents following. Every page the
    // help window shows comes this way, so the contents always follow.
    void openLink(const QUrl& url);

public slots:
    // Step through the history, then select the page in the contents.
    void backward() override;
    void forward() override;

private:
    CHelpWindow* m_owner = nullptr;
};

#endif
