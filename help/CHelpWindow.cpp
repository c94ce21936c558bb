#include "help/CHelpWindow.h"

#include "help/CHelpBrowser.h"
#include "help/HelpCollection.h"
#include "tables/RegularFile.h"
#include "widgets/CSpacerWidget.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The entry of the contents whose address is exactly url, searched depth
// first: each entry before its children, its children before the next entry.
QModelIndex findContentsEntry(QHelpContentModel* model, const QModelIndex& parent, const QString& url)
{
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const QHelpContentItem* item = model->contentItemAt(index);
        if (item && item->url().toString() == url)
            return index;
        const QModelIndex below = findContentsEntry(model, index, url);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// The address to try when url itself is not in the contents: a fragment
// "word:number" is cut back to "word"; any other fragment (one without a
// colon, or one that starts with it) is dropped, leaving the bare page.
QUrl contentsFallbackUrl(QUrl url)
{
    const QString fragment = url.fragment(QUrl::FullyDecoded);
    const int colon = fragment.indexOf(QLatin1Char(':'));
    if (colon > 0)
        url.setFragment(fragment.left(colon), QUrl::DecodedMode);
    else
        url.setFragment(QString());
    return url;
}

bool isHtmlPage(const QUrl& url)
{
    const QString fileName = QFileInfo(url.path(QUrl::FullyDecoded)).fileName();
    return QFileInfo(fileName).completeSuffix().compare(QLatin1String("html"), Qt::CaseInsensitive) == 0;
}

} // namespace

CHelpWindow::CHelpWindow(const QString& collectionDirectory)
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("helpWindow"));

    // Only a regular file is handed to the engine: anything else at that
    // name (a folder, a pipe) is treated as a missing collection, which the
    // engine then reports like any other.
    const QString collection = QDir(collectionDirectory).filePath(helpCollectionFileName());
    const bool collectionIsFile = isRegularFile(collection);
    m_helpEngine = new QHelpEngine(collectionIsFile ? collection : QString(), this);
    // Without this the engine creates an empty collection file where the
    // real one is missing, and writes its filter settings into the real one.
    m_helpEngine->setProperty("_q_readonly", QVariant::fromValue<bool>(true));

    m_browser = new CHelpBrowser(this);

    createActions();
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("helpToolBar"));
    toolBar->setIconSize(QSize(50, 38));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->addAction(m_homeAction);
    toolBar->addAction(m_backAction);
    toolBar->addAction(m_forwardAction);
    toolBar->addSeparator();
    toolBar->addAction(m_printAction);
    toolBar->addAction(m_closeAction);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("helpTabs"));
    m_tabs->addTab(createContentsTab(), tr("Contents"));
    m_tabs->addTab(createIndexTab(), tr("Index"));

    // The spacer lowers the page to the level of the tab pages beside it.
    auto* pane = new QWidget;
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    const QSize tabBarHint = m_tabs->tabBar()->sizeHint();
    const int bottomMargin = style()->pixelMetric(QStyle::PM_LayoutBottomMargin);
    paneLayout->addWidget(new CSpacerWidget(QSize(tabBarHint.width(), tabBarHint.height() - bottomMargin)));
    paneLayout->addWidget(m_browser);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("helpSplitter"));
    m_splitter->addWidget(m_tabs);
    m_splitter->addWidget(pane);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 10);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    auto* row = new QHBoxLayout;
    row->addWidget(m_splitter);
    layout->addLayout(row);

    connect(m_browser, &QTextBrowser::sourceChanged, this, &CHelpWindow::updateHomeButtonState);
    connect(m_browser, &QTextBrowser::backwardAvailable, this, &CHelpWindow::updateBackwardButtonState);
    connect(m_browser, &QTextBrowser::forwardAvailable, this, &CHelpWindow::updateForwardButtonState);
    connect(m_contentsView, &QAbstractItemView::clicked, this, &CHelpWindow::contentItemActivated);
    connect(m_indexView, &QAbstractItemView::clicked, this, &CHelpWindow::indexItemActivated);
    // Enter on an entry opens it as a click does, so the keyboard reaches
    // every page. A double click on a contents entry activates it as well;
    // the page is then already shown and the browser adds no history for it.
    connect(m_contentsView, &QAbstractItemView::activated, this, &CHelpWindow::contentItemActivated);
    connect(m_indexView, &QAbstractItemView::activated, this, &CHelpWindow::indexItemActivated);
    m_indexView->viewport()->installEventFilter(this);
    connect(m_findBox, &QLineEdit::textChanged, this, &CHelpWindow::filterIndices);
    connect(m_findBox, &QLineEdit::returnPressed, this, &CHelpWindow::openFoundIndexEntry);
    m_findBox->installEventFilter(this);
    connect(m_helpEngine, &QHelpEngineCore::setupStarted, this, &CHelpWindow::setupStarted);
    connect(m_helpEngine, &QHelpEngineCore::setupFinished, this, &CHelpWindow::setupFinished);
    connect(m_helpEngine, &QHelpEngineCore::warning, this, &CHelpWindow::warning);
    // The contents are built in the background after set-up; the page shown
    // by then is selected as soon as they are there, with no waiting here.
    connect(m_helpEngine->contentModel(), &QHelpContentModel::contentsCreated, this, &CHelpWindow::contentsCreated);

    const bool setupSucceeded = m_helpEngine->setupData();
    m_helpFilesFound = findHelpFiles(collectionIsFile ? collection : QString(), setupSucceeded);
    if (!m_helpFilesFound)
        m_browser->setHtml(missingHelpFilesPage());
}

CHelpWindow::~CHelpWindow()
{
    // The engine builds its contents and its index on threads of its own,
    // which read the engine's collection while they run, and the engine frees
    // its collection before it stops them. Waiting here until they are done,
    // while the engine is still whole, lets help be closed (or the program
    // quit) while it is still being built. Building takes milliseconds.
    const QHelpContentModel* contents = m_helpEngine->contentModel();
    const QHelpIndexModel* index = m_helpEngine->indexModel();
    while (contents->isCreatingContents() || index->isCreatingIndex())
        QThread::msleep(1);
    if (m_waitCursorSet)
        QApplication::restoreOverrideCursor();
}

QString CHelpWindow::missingHelpFilesPage()
{
    return QStringLiteral("<p>%1</p>").arg(tr("The help files were not found beside the program.").toHtmlEscaped());
}

bool CHelpWindow::findHelpFiles(const QString& collection, bool setupSucceeded)
{
    if (collection.isEmpty()) {
        warning(tr("The help collection %1 was not found beside the program.").arg(helpCollectionFileName()));
        return false;
    }
    if (!setupSucceeded) {
        warning(m_helpEngine->error().isEmpty() ? tr("The help collection %1 could not be opened.")
                                                        .arg(helpCollectionFileName())
                                                : m_helpEngine->error());
        return false;
    }
    const QString documentation = m_helpEngine->documentationFileName(helpNamespace());
    if (!isRegularFile(documentation)) {
        warning(tr("The help collection does not hold the documentation %1.").arg(helpNamespace()));
        return false;
    }
    return true;
}

void CHelpWindow::createActions()
{
    const QString icons = widgetResourceRoot + QStringLiteral("help/");
    m_homeAction = new QAction(QIcon(icons + QStringLiteral("btn_help_home.png")), tr("Home"), this);
    m_homeAction->setObjectName(QStringLiteral("helpHomeAction"));
    m_homeAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_H));
    connect(m_homeAction, &QAction::triggered, m_browser, &QTextBrowser::home);

    m_backAction = new QAction(QIcon(icons + QStringLiteral("btn_help_back.png")), tr("Back"), this);
    m_backAction->setObjectName(QStringLiteral("helpBackAction"));
    m_backAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));
    connect(m_backAction, &QAction::triggered, m_browser, &QTextBrowser::backward);

    m_forwardAction = new QAction(QIcon(icons + QStringLiteral("btn_help_forward.png")), tr("Forward"), this);
    m_forwardAction->setObjectName(QStringLiteral("helpForwardAction"));
    m_forwardAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    connect(m_forwardAction, &QAction::triggered, m_browser, &QTextBrowser::forward);

    m_printAction = new QAction(QIcon(icons + QStringLiteral("btn_help_print.png")), tr("Print"), this);
    m_printAction->setObjectName(QStringLiteral("helpPrintAction"));
    m_printAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    connect(m_printAction, &QAction::triggered, this, &CHelpWindow::print);

    m_closeAction = new QAction(QIcon(icons + QStringLiteral("btn_help_close.png")), tr("Close"), this);
    m_closeAction->setObjectName(QStringLiteral("helpCloseAction"));
    m_closeAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);

    m_homeAction->setEnabled(false);
    m_backAction->setEnabled(false);
    m_forwardAction->setEnabled(false);

    auto* escape = new QShortcut(QKeySequence(tr("Esc")), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

QWidget* CHelpWindow::createContentsTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_contentsView = m_helpEngine->contentWidget();
    m_contentsView->setObjectName(QStringLiteral("helpContents"));
    layout->addWidget(m_contentsView);
    return page;
}

QWidget* CHelpWindow::createIndexTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* findRow = new QHBoxLayout;
    auto* findLabel = new QLabel(tr("F&ind:"));
    m_findBox = new QLineEdit;
    m_findBox->setObjectName(QStringLiteral("helpFindBox"));
    m_findBox->setMinimumWidth(QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Minimum Edit Box Width")));
    findLabel->setBuddy(m_findBox);
    findRow->addWidget(findLabel);
    findRow->addWidget(m_findBox);
    layout->addLayout(findRow);
    m_indexView = m_helpEngine->indexWidget();
    m_indexView->setObjectName(QStringLiteral("helpIndex"));
    layout->addWidget(m_indexView);
    return page;
}

void CHelpWindow::showPage(const QString& page)
{
    m_browser->openLink(helpPageUrl(page));
}

void CHelpWindow::syncContents(const QUrl& url)
{
    if (!isHtmlPage(url))
        return;
    QHelpContentModel* model = m_helpEngine->contentModel();
    m_lastContentsMatch = findContentsEntry(model, QModelIndex(), url.toString());
    if (!m_lastContentsMatch.isValid() && url.hasFragment())
        m_lastContentsMatch = findContentsEntry(model, QModelIndex(), contentsFallbackUrl(url).toString());
    if (m_lastContentsMatch.isValid()) {
        m_contentsView->setCurrentIndex(m_lastContentsMatch);
        m_contentsView->scrollTo(m_lastContentsMatch);
    }
}

bool CHelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // An index entry opens on the single click. The second press of a double
    // click arrives as the double-click event and its release would click the
    // entry again, so both are swallowed: the view saw neither press.
    // Up and down in the find box move through the index below it, so the
    // entry to open is chosen without leaving the box.
    if (watched == m_findBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QApplication::sendEvent(m_indexView, key);
            return true;
        default:
            break;
        }
    }
    if (watched == m_indexView->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_swallowIndexRelease = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_swallowIndexRelease) {
            m_swallowIndexRelease = false;
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress)
            m_swallowIndexRelease = false;
    }
    return QWidget::eventFilter(watched, event);
}

void CHelpWindow::setupStarted()
{
    if (!m_waitCursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_waitCursorSet = true;
    }
}

void CHelpWindow::setupFinished()
{
    m_helpEngine->setUsesFilterEngine(true);
    if (m_waitCursorSet) {
        QApplication::restoreOverrideCursor();
        m_waitCursorSet = false;
    }
}

void CHelpWindow::warning(const QString& msg)
{
    std::fprintf(stdout, "Help Engine warning:%s\n", msg.toLatin1().constData());
    std::fflush(stdout);
}

void CHelpWindow::contentsCreated()
{
    m_contentsView->expandToDepth(0);
    syncContents(m_browser->source());
}

void CHelpWindow::contentItemActivated(const QModelIndex& index)
{
    const QHelpContentItem* item = m_helpEngine->contentModel()->contentItemAt(index);
    if (item)
        m_browser->openLink(item->url());
}

void CHelpWindow::indexItemActivated(const QModelIndex& index)
{
    const QString keyword = m_indexView->model()->data(index, Qt::DisplayRole).toString();
    const QList<QHelpLink> documents = m_helpEngine->documentsForKeyword(keyword, QString());
    if (!documents.isEmpty())
        m_browser->openLink(documents.first().url);
}

void CHelpWindow::openFoundIndexEntry()
{
    QModelIndex index = m_indexView->currentIndex();
    if (!index.isValid())
        index = m_indexView->model()->index(0, 0);
    if (index.isValid())
        indexItemActivated(index);
}

void CHelpWindow::filterIndices(const QString& filter)
{
    if (filter.contains(QLatin1Char('*')))
        m_indexView->filterIndices(filter, filter);
    else
        m_indexView->filterIndices(filter, QString());
}

void CHelpWindow::updateHomeButtonState(const QUrl& url)
{
    m_homeAction->setEnabled(QFileInfo(url.path()).fileName() != helpHomePage());
}

void CHelpWindow::updateBackwardButtonState(bool available)
{
    m_backAction->setEnabled(available);
}

void CHelpWindow::updateForwardButtonState(bool available)
{
    m_forwardAction->setEnabled(available);
}

void CHelpWindow::print()
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        m_browser->document()->print(&printer);
}
