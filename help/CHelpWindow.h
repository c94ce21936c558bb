#ifndef TINTWISE_HELP_CHELPWINDOW_H
#define TINTWISE_HELP_CHELPWINDOW_H

#include <QModelIndex>
#include <QString>
#include <QUrl>
#include <QWidget>

class CHelpBrowser;
class QAction;
class QHelpContentWidget;
class QHelpEngine;
class QHelpIndexWidget;
class QLineEdit;
class QSplitter;
class QTabWidget;

// The help window: a tool bar, a "Contents" and an "Index" tab beside the
// page pane. A top-level window of its own; closing it only hides it.
class CHelpWindow : public QWidget
{
    Q_OBJECT

public:
    // Opens the collection in collectionDirectory read-only and sets up its
    // engine. A missing collection leaves a usable window that says so.
    explicit CHelpWindow(const QString& collectionDirectory);
    ~CHelpWindow() override;

    // Shows a page name ("config.html#configFolders") in the page pane.
    void showPage(const QString& page);
    // Selects the contents entry of the page at url (see the .cpp for the rules).
    void syncContents(const QUrl& url);

    // False when the collection, or the documentation it registers, is not
    // there: every page then shows missingHelpFilesPage().
    bool helpFilesFound() const { return m_helpFilesFound; }
    static QString missingHelpFilesPage();

    CHelpBrowser* browser() const { return m_browser; }
    QHelpEngine* helpEngine() const { return m_helpEngine; }
    QSplitter* splitter() const { return m_splitter; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void setupStarted();
    void setupFinished();
    void warning(const QString& msg);
    void contentItemActivated(const QModelIndex& index);
    void indexItemActivated(const QModelIndex& index);
    void filterIndices(const QString& filter);
    // Return in the find box: opens the index entry the filter has made
    // current, or the first entry left.
    void openFoundIndexEntry();
    void updateHomeButtonState(const QUrl& url);
    void updateBackwardButtonState(bool available);
    void updateForwardButtonState(bool available);
    void print();
    void contentsCreated();

private:
    void createActions();
    QWidget* createContentsTab();
    QWidget* createIndexTab();
    bool findHelpFiles(const QString& collection, bool setupSucceeded);

    CHelpBrowser* m_browser = nullptr;
    QHelpEngine* m_helpEngine = nullptr;
    QLineEdit* m_findBox = nullptr;
    QHelpContentWidget* m_contentsView = nullptr;
    QModelIndex m_lastContentsMatch;
    QHelpIndexWidget* m_indexView = nullptr;
    QAction* m_homeAction = nullptr;
    QAction* m_backAction = nullptr;
    QAction* m_forwardAction = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_closeAction = nullptr;
    QTabWidget* m_tabs = nullptr;
    QSplitter* m_splitter = nullptr;
    bool m_helpFilesFound = false;
    bool m_waitCursorSet = false;
    bool m_swallowIndexRelease = false;
};

#endif
