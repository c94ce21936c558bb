#include "app/CMainWindow.h"

#include "app/CRecentImagesMenu.h"
#include "app/WindowLayout.h"
#include "app/WindowTitle.h"
#include "config/ConfigDialog.h"
#include "data/CChartDataWindow.h"
#include "data/CDataModel.h"
#include "help/AboutDialog.h"
#include "help/HelpWindow.h"
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageSource.h"
#include "sample/CLibraryTableChoice.h"
#include "sampling/ZoomFactors.h"
#include "settings/CAppSettings.h"
#include "settings/Product.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

CMainWindow::CMainWindow(CAppSettings& settings, const QString& title, QWidget* parent)
    : QMainWindow(parent)
    , m_title(title)
    , m_settings(&settings)
{
    connect(m_settings, &CAppSettings::storeNotWritten, this, &CMainWindow::reportStoreNotWritten);

    m_imageSource = new CImageSource(this, settings);
    setAcceptDrops(true);
    // The one route of every help request: the pages pass it to their dialogs.
    const HelpRoute help = [this](const QString& page) { displayHelp(page); };

    setWindowTitle(m_title);
    statusBar()->showMessage(tr("Ready"));

    m_currentPage = nullptr;
    m_samplePage = new CColourImageWindow(settings, new CLibraryTableChoice(settings), help, this);
    m_samplePage->setObjectName(QStringLiteral("samplePage"));
    connect(m_samplePage, &CColourImageWindow::statusMessage, this,
            [this](const QString& text) { statusBar()->showMessage(text); });
    connect(m_samplePage, &CColourImageWindow::addColourToDataSetRequested, this, &CMainWindow::addColourToDataSet);
    // Profiles turned on or off: the current pick is read again through the
    // new setting, so the swatch, the values and the next match follow it.
    connect(m_settings, &CAppSettings::changed, this, [this](CAppSettings::Key key) {
        if (key != CAppSettings::UseEmbeddedProfiles)
            return;
        m_samplePage->updatePixelReading();
        m_samplePage->rereadPicks();
    });
    m_dataPage = new CChartDataWindow(settings, help, this);
    m_dataPage->setObjectName(QStringLiteral("dataPage"));
    connect(m_dataPage, &CChartDataWindow::titlePrefixChanged, this, &CMainWindow::updateWindowTitle);
    connect(m_samplePage, &CColourImageWindow::currentPickChanged, m_dataPage, &CChartDataWindow::showCurrentPick);

    m_actions = createMainWindowActions(this);
    connect(m_actions.recentImages, &QAction::triggered, this, [this]() { m_recentMenu->popUp(m_recentButton); });
    connect(m_actions.openImage, &QAction::triggered, this, [this]() { openImage(QString()); });
    connect(m_actions.configure, &QAction::triggered, this, &CMainWindow::configure);
    connect(m_actions.exit, &QAction::triggered, this, &CMainWindow::close);
    connect(m_actions.helpContents, &QAction::triggered, this, qOverload<>(&CMainWindow::displayHelp));
    connect(m_actions.about, &QAction::triggered, this, [this, help]() { showAboutDialog(this, help); });

    m_mainToolBar = addToolBar(QStringLiteral("ToolBarMain"));
    m_mainToolBar->setObjectName(QStringLiteral("ToolBarMain"));
    m_mainToolBar->setIconSize(QSize(56, 42));
    m_mainToolBar->setMovable(false);
    m_mainToolBar->setFloatable(false);
    // It holds every command: no context menu, nor its own toggle, may hide it.
    m_mainToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_mainToolBar->toggleViewAction()->setEnabled(false);
    m_mainToolBar->setStyleSheet(QStringLiteral("QWidget {border:none;}"));
    buildToolBar(m_mainToolBar);

    m_recentMenu = new CRecentImagesMenu(settings, m_actions.recentImages, this);
    connect(m_recentMenu, &CRecentImagesMenu::openRequested, this, &CMainWindow::openImage);

    const QRect windowRect = restoreMainWindowLayout(*m_settings, this);
    restoreHelpWindowLayout(*m_settings, this, windowRect, m_helpRect, m_helpSplitterSizes);
    resize(windowRect.size());
    move(windowRect.topLeft());

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("mainTabs"));
    setCentralWidget(m_tabs);
    m_sampleTab = m_tabs->addTab(m_samplePage, tr("Sample && Match"));
    m_dataTab = m_tabs->addTab(m_dataPage, tr("Data"));
    m_tabs->setCurrentIndex(m_sampleTab);
    m_currentTab = m_sampleTab;
    connect(m_tabs, &QTabWidget::currentChanged, this, &CMainWindow::currentTabChanged);
    currentTabChanged(m_tabs->currentIndex());

    auto* helpShortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_H), this);
    helpShortcut->setContext(Qt::WindowShortcut);
    connect(helpShortcut, &QShortcut::activated, this, qOverload<>(&CMainWindow::displayHelp));
}

CMainWindow::~CMainWindow()
{
    // The pages go first, while the settings and the image source they may
    // still use in their destructors exist.
    delete m_tabs;
    m_tabs = nullptr;
    m_samplePage = nullptr;
    m_dataPage = nullptr;
    m_currentPage = nullptr;

    delete m_imageSource;
}

QMenu* CMainWindow::recentMenu() const
{
    return m_recentMenu->menu();
}

void CMainWindow::updateWindowTitle()
{
    const QString prefix = m_currentPage ? m_currentPage->titlePrefix() : QString();
    setWindowTitle(literalWindowTitle(prefix + m_title));
    // The title shows the current page's file; unsaved data is marked on its
    // tab too, so it shows while the Sample and Match page is open.
    if (m_tabs && m_dataPage)
        m_tabs->setTabText(m_dataTab, m_dataPage->model()->isModified() ? tr("Data *") : tr("Data"));
}

void CMainWindow::addColourToDataSet(double r, double g, double b)
{
    if (m_dataPage && m_dataPage->addColourEntry(r, g, b)) {
        m_tabs->setCurrentIndex(m_dataTab);
        updateWindowTitle();
    }
}

void CMainWindow::displayHelp(const QString& page)
{
    showHelpWindow(productName(), m_helpRect, m_helpSplitterSizes, page);
}

void CMainWindow::displayHelp()
{
    displayHelp(QString());
}

void CMainWindow::showEvent(QShowEvent* event)
{
    // Only now, with the pages shown, does the layout know its minimum size.
    if (!m_placedOnScreen) {
        m_placedOnScreen = true;
        placeWindowOnScreen(this, primaryScreenGeometry());
    }
    QMainWindow::showEvent(event);
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_dataPage || m_dataPage->maybeSave()) {
        // Saved while the help window still exists, so its geometry is kept.
        saveSettings();
        closeHelpWindow();
        event->accept();
    } else {
        event->ignore();
    }
}

void CMainWindow::saveSettings()
{
    m_settings->set(CAppSettings::MainWindowLayout, QRect(pos(), size()));
    // Only a help window opened in this run has a geometry worth keeping.
    QRect helpRect;
    if (helpWindowGeometry(helpRect)) {
        m_settings->set(CAppSettings::HelpWindowLayout, helpRect);
        const QList<int> sizes = helpSplitterSizes();
        if (sizes.size() >= 2) {
            m_settings->set(CAppSettings::HelpSplitA, sizes.at(0));
            m_settings->set(CAppSettings::HelpSplitB, sizes.at(1));
        }
    }
    m_settings->save();
}

void CMainWindow::reportStoreNotWritten(const QString& fileName)
{
    QMessageBox::warning(this, productName(),
                         tr("The settings could not be written to %1, so changes made in this session may be lost.\n"
                            "Please ensure that the disk is neither full nor write-protected.")
                             .arg(QDir::toNativeSeparators(fileName)),
                         QMessageBox::Ok);
}

void CMainWindow::openImage(const QString& path)
{
    // A null path asks for a file with the dialog; a failure has already been
    // reported to the user (or was a cancel).
    if (!m_imageSource->open(1, path)) {
        if (!path.isNull()) {
            m_settings->removeRecentFile(path);
            m_recentMenu->updateAction();
        }
        return;
    }
    showOpenedImage();
}

namespace {

// The first local file a drop carries (a file manager's, or a browser's
// saved image); empty when it carries none.
QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return QString();
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return QString();
}

} // namespace

void CMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainWindow::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop has ended: opening may show a message box, which must
    // not run inside the drag's own event loop.
    QMetaObject::invokeMethod(this, [this, path]() { openImage(path); }, Qt::QueuedConnection);
}

void CMainWindow::showOpenedImage()
{
    // Without memory for the view's copies of the image the view keeps what
    // it showed, and the image is reported as one that could not be opened.
    if (!m_samplePage->view()->setImage(m_imageSource->image())) {
        m_imageSource->reportNotShown();
        m_recentMenu->updateAction();
        return;
    }
    m_samplePage->setImageFileName(m_imageSource->filePath(), &m_imageSource->readingAhead());
    m_tabs->setCurrentIndex(m_sampleTab);
    updateWindowTitle();
    m_recentMenu->updateAction();
}

void CMainWindow::configure()
{
    // The pages follow the settings the dialog changed by themselves.
    const HelpRoute help = [this](const QString& page) { displayHelp(page); };
    if (runConfigDialog(this, *m_settings, help))
        m_settings->save(); // Written now, so a confirmed setting outlives a crash.
}

void CMainWindow::currentTabChanged(int index)
{
    m_currentPage = nullptr;
    m_currentTab = index;
    if (index == m_sampleTab)
        m_currentPage = m_samplePage;
    else if (index == m_dataTab)
        m_currentPage = m_dataPage;
    m_samplePage->setCurrentPage(index == m_sampleTab);
    m_dataPage->setCurrentPage(index == m_dataTab);
    updateWindowTitle();
}
