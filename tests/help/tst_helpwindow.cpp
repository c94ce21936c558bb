#include "app/CMainWindow.h"
#include "help/CHelpBrowser.h"
#include "help/CHelpWindow.h"
#include "help/HelpCollection.h"
#include "help/HelpWindow.h"
#include "support/MnemonicClashes.h"
#include "settings/Product.h"
#include "support/ModalAnswer.h"
#include "support/StartedSettings.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

const QString appName = QStringLiteral("Tintwise");
const QRect geometry(40, 50, 900, 640);
const QList<int> splitterSizes{300, 590};

void askFor(const QString& page)
{
    showHelpWindow(appName, geometry, splitterSizes, page);
}

QList<CHelpWindow*> helpWindows()
{
    QList<CHelpWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<CHelpWindow*>(widget))
            windows.append(window);
    }
    return windows;
}

CHelpWindow* helpWindow()
{
    const QList<CHelpWindow*> windows = helpWindows();
    return windows.size() == 1 ? windows.first() : nullptr;
}

QAction* action(CHelpWindow* window, const char* name)
{
    return window->findChild<QAction*>(QLatin1String(name));
}

// The address of the contents entry the window has selected.
QString selectedContentsUrl(CHelpWindow* window)
{
    auto* view = window->findChild<QHelpContentWidget*>(QStringLiteral("helpContents"));
    const QHelpContentItem* item = window->helpEngine()->contentModel()->contentItemAt(view->currentIndex());
    return item ? item->url().toString() : QString();
}

QString pageUrl(const QString& page)
{
    return helpPageUrl(page).toString();
}

// Keeps every core busy while it lives, as on a loaded machine: the help
// engine's low-priority threads then take longer to build what they build.
class BusyCores
{
public:
    BusyCores()
    {
        const unsigned count = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed))
                    m_spins.fetch_add(1, std::memory_order_relaxed);
            });
    }
    ~BusyCores()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<unsigned long long> m_spins{0};
    std::vector<std::thread> m_threads;
};

// Stands in for the desktop's web browser and mail program.
class DesktopStandIn : public QObject
{
    Q_OBJECT

public:
    DesktopStandIn()
    {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~DesktopStandIn() override
    {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Asks for help pages from inside the help window's set-up, the way an F1
// handled while the engine sets up would, before the window is remembered.
class RequestsDuringSetUp : public QObject
{
public:
    explicit RequestsDuringSetUp(QStringList pages)
        : m_pages(std::move(pages))
    {
        qApp->installEventFilter(this);
    }
    ~RequestsDuringSetUp() override { qApp->removeEventFilter(this); }
    bool asked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!asked && event->type() == QEvent::ChildAdded && qobject_cast<CHelpWindow*>(watched)) {
            asked = true;
            for (const QString& page : qAsConst(m_pages))
                askFor(page);
        }
        return false;
    }

private:
    QStringList m_pages;
};

} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void firstRequestShowsHome();
    void firstRequestForAnchoredPage();
    void requestsDuringSetUpMakeOneWindow();
    void laterEmptyRequestKeepsPageAndHistory();
    void closingOnlyHides_data();
    void closingOnlyHides();
    void homeDisabledOnlyOnAbout_data();
    void homeDisabledOnlyOnAbout();
    void syncContents_data();
    void syncContents();
    void desktopLinksLeaveThePage_data();
    void desktopLinksLeaveThePage();
    void linkInsideTheCollection();
    void indexFilter_data();
    void indexFilter();
    void indexEntryOpensItsPageOnce();
    void keyboardOpensIndexEntries();
    void keyboardOpensContentsEntries();
    void geometryAndSplitterRemembered();
    void printCancelledChangesNothing();
    void mainWindowRoutesHelp();
    void destroyedWhileItsContentsAreBuilt();
};

void TestHelpWindow::cleanup()
{
    closeHelpWindow();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    QRect rect;
    QVERIFY(!helpWindowGeometry(rect));
}

void TestHelpWindow::firstRequestShowsHome()
{
    askFor(QString());
    CHelpWindow* window = helpWindow();
    QVERIFY(window);
    QVERIFY(window->helpFilesFound());
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tintwise - Help"));
    QCOMPARE(window->browser()->source().toString(), pageUrl(QStringLiteral("about.html")));
    QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("Tintwise")));
    QVERIFY(!action(window, "helpHomeAction")->isEnabled());
    QVERIFY(!action(window, "helpBackAction")->isEnabled());
    QVERIFY(!action(window, "helpForwardAction")->isEnabled());
    // The contents follow once they have been built, with no pause here.
    QTRY_COMPARE(selectedContentsUrl(window), pageUrl(QStringLiteral("about.html")));
}

void TestHelpWindow::firstRequestForAnchoredPage()
{
    askFor(QStringLiteral("config.html#configFolders"));
    CHelpWindow* window = helpWindow();
    QVERIFY(window);
    QCOMPARE(window->browser()->source().toString(), pageUrl(QStringLiteral("config.html#configFolders")));
    QVERIFY(action(window, "helpHomeAction")->isEnabled());
    QVERIFY(action(window, "helpBackAction")->isEnabled());
    QVERIFY(!action(window, "helpForwardAction")->isEnabled());
    QTRY_COMPARE(selectedContentsUrl(window), pageUrl(QStringLiteral("config.html#configFolders")));

    action(window, "helpBackAction")->trigger();
    QCOMPARE(window->browser()->source().toString(), pageUrl(QStringLiteral("about.html")));
    QVERIFY(!action(window, "helpHomeAction")->isEnabled());
    QVERIFY(action(window, "helpForwardAction")->isEnabled());
    QCOMPARE(selectedContentsUrl(window), pageUrl(QStringLiteral("about.html")));
}

void TestHelpWindow::requestsDuringSetUpMakeOneWindow()
{
    RequestsDuringSetUp requests({QStringLiteral("data.html#dataAddColour"), QStringLiteral("library.html#libAddColour")});
    askFor(QStringLiteral("config.html#configGeneral"));
    QVERIFY(requests.asked);
    QCOMPARE(helpWindows().size(), 1);
    CHelpWindow* window = helpWindow();
    QVERIFY(window->isVisible());
    // The first request's page, then the last one asked for during set-up.
    QCOMPARE(window->browser()->source().toString(), pageUrl(QStringLiteral("library.html#libAddColour")));
    window->browser()->backward();
    QCOMPARE(window->browser()->source().toString(), pageUrl(QStringLiteral("config.html#configGeneral")));
}

void TestHelpWindow::laterEmptyRequestKeepsPageAndHistory()
{
    askFor(QStringLiteral("library.html#libMaintTabA"));
    askFor(QStringLiteral("library.html#libMaintTabB"));
    CHelpWindow* window = helpWindow();
    QCOMPARE(window->browser()->backwardHistoryCount(), 2);

    askFor(QString());
    QCOMPARE(helpWindows().size(), 1);
    QCOMPARE(window->browser()->source().toString(), pageUrl(QStringLiteral("library.html#libMaintTabB")));
    QCOMPARE(window->browser()->backwardHistoryCount(), 2);
}

void TestHelpWindow::closingOnlyHides_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addRow("Close") << false;
    QTest::addRow("Esc") << true;
}

void TestHelpWindow::closingOnlyHides()
{
    QFETCH(bool, escape);
    askFor(QStringLiteral("data.html#dataAddColour"));
    CHelpWindow* window = helpWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    if (escape)
        QTest::keyClick(window, Qt::Key_Escape);
    else
        action(window, "helpCloseAction")->trigger();
    QVERIFY(!window->isVisible());
    QCOMPARE(helpWindow(), window);

    askFor(QString());
    QVERIFY(window->isVisible());
    QCOMPARE(window->browser()->source().toString(), pageUrl(QStringLiteral("data.html#dataAddColour")));
    QCOMPARE(window->browser()->backwardHistoryCount(), 1);
}

void TestHelpWindow::homeDisabledOnlyOnAbout_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("homeEnabled");
    QTest::addRow("about") << "about.html" << false;
    QTest::addRow("about with an anchor") << "about.html#start" << false;
    QTest::addRow("another page") << "sampling.html" << true;
    QTest::addRow("another letter case") << "About.html" << true;
}

void TestHelpWindow::homeDisabledOnlyOnAbout()
{
    QFETCH(QString, page);
    QFETCH(bool, homeEnabled);
    askFor(QStringLiteral("config.html"));
    CHelpWindow* window = helpWindow();
    askFor(page);
    QCOMPARE(action(window, "helpHomeAction")->isEnabled(), homeEnabled);
    if (homeEnabled) {
        action(window, "helpHomeAction")->trigger();
        QCOMPARE(window->browser()->source().toString(), pageUrl(QStringLiteral("about.html")));
        QVERIFY(!action(window, "helpHomeAction")->isEnabled());
    }
}

void TestHelpWindow::syncContents_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("selected");
    QTest::addRow("exact entry") << "config.html#configFolders" << "config.html#configFolders";
    QTest::addRow("word, colon and number: the word's entry") << "config.html#configFolders:3"
                                                             << "config.html#configFolders";
    QTest::addRow("no colon: the bare page") << "config.html#nowhere" << "config.html";
    QTest::addRow("leading colon: the bare page") << "config.html#:configFolders" << "config.html";
    QTest::addRow("not a page: selection kept") << "style.css" << "about.html";
    QTest::addRow("not in the collection: selection kept") << "nosuch.html" << "about.html";
}

void TestHelpWindow::syncContents()
{
    QFETCH(QString, page);
    QFETCH(QString, selected);
    askFor(QString());
    CHelpWindow* window = helpWindow();
    QTRY_COMPARE(selectedContentsUrl(window), pageUrl(QStringLiteral("about.html")));
    window->syncContents(helpPageUrl(page));
    QCOMPARE(selectedContentsUrl(window), pageUrl(selected));
}

void TestHelpWindow::desktopLinksLeaveThePage_data()
{
    QTest::addColumn<QUrl>("link");
    QTest::addRow("mail") << QUrl(QStringLiteral("mailto:someone@example.org"));
    QTest::addRow("secure web") << QUrl(QStringLiteral("https://example.org/colour"));
    QTest::addRow("web") << QUrl(QStringLiteral("http://example.org/colour"));
}

void TestHelpWindow::desktopLinksLeaveThePage()
{
    QFETCH(QUrl, link);
    DesktopStandIn desktop;
    askFor(QStringLiteral("results.html"));
    CHelpWindow* window = helpWindow();
    const int history = window->browser()->backwardHistoryCount();
    // As a click on the link does.
    emit window->browser()->anchorClicked(link);
    QCOMPARE(desktop.opened, QList<QUrl>{link});
    QCOMPARE(window->browser()->source().toString(), pageUrl(QStringLiteral("results.html")));
    QCOMPARE(window->browser()->backwardHistoryCount(), history);
}

void TestHelpWindow::linkInsideTheCollection()
{
    DesktopStandIn desktop;
    askFor(QString());
    CHelpWindow* window = helpWindow();
    // Follow the first link of the About page the way a click does.
    const QString html = window->browser()->toHtml();
    const QRegularExpression link(QStringLiteral("href=\"([a-z]+\\.html[^\"]*)\""));
    const QRegularExpressionMatch match = link.match(html);
    QVERIFY2(match.hasMatch(), "the About page links to the other pages");
    const QUrl target = window->browser()->source().resolved(QUrl(match.captured(1)));
    emit window->browser()->anchorClicked(target);
    QVERIFY(desktop.opened.isEmpty());
    QCOMPARE(window->browser()->source(), target);
    QVERIFY(!window->browser()->toPlainText().trimmed().isEmpty());
}

void TestHelpWindow::indexFilter_data()
{
    QTest::addColumn<QString>("findText");
    QTest::addColumn<bool>("findsCiede2000");
    QTest::addRow("plain text") << "ciede" << true;
    QTest::addRow("asterisk: a wildcard") << "ci*2000" << true;
    QTest::addRow("the same text has no asterisk in any keyword") << "ci2000" << false;
}

void TestHelpWindow::indexFilter()
{
    QFETCH(QString, findText);
    QFETCH(bool, findsCiede2000);
    askFor(QString());
    CHelpWindow* window = helpWindow();
    QHelpIndexModel* model = window->helpEngine()->indexModel();
    QTRY_VERIFY(!model->isCreatingIndex() && model->rowCount() > 0);
    window->findChild<QLineEdit*>(QStringLiteral("helpFindBox"))->setText(findText);
    const QStringList shown = model->stringList();
    QCOMPARE(shown.contains(QStringLiteral("CIEDE2000")), findsCiede2000);
    // Each * stands for any run of characters, '/' included; the rest is
    // found as written, anywhere in the keyword.
    QStringList pieces = findText.split(QLatin1Char('*'));
    for (QString& piece : pieces)
        piece = QRegularExpression::escape(piece);
    const QRegularExpression found(pieces.join(QStringLiteral(".*")), QRegularExpression::CaseInsensitiveOption);
    for (const QString& keyword : shown)
        QVERIFY2(keyword.contains(found), qPrintable(keyword));
}

void TestHelpWindow::indexEntryOpensItsPageOnce()
{
    askFor(QString());
    CHelpWindow* window = helpWindow();
    QHelpIndexModel* model = window->helpEngine()->indexModel();
    QTRY_VERIFY(!model->isCreatingIndex() && model->rowCount() > 0);
    window->findChild<QTabWidget*>(QStringLiteral("helpTabs"))->setCurrentIndex(1);
    auto* index = window->findChild<QHelpIndexWidget*>(QStringLiteral("helpIndex"));
    window->findChild<QLineEdit*>(QStringLiteral("helpFindBox"))->setText(QStringLiteral("CIEDE2000"));
    const QModelIndex entry = model->index(model->stringList().indexOf(QStringLiteral("CIEDE2000")), 0);
    QVERIFY(entry.isValid());
    const QList<QHelpLink> documents = window->helpEngine()->documentsForKeyword(QStringLiteral("CIEDE2000"));
    QVERIFY(!documents.isEmpty());

    QSignalSpy changes(window->browser(), &QTextBrowser::sourceChanged);
    const QPoint centre = index->visualRect(entry).center();
    // A double click as the mouse sends it: a click, then the double click
    // with its release.
    QTest::mouseClick(index->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(index->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(index->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(window->browser()->source(), documents.first().url);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(window->browser()->backwardHistoryCount(), 1);
}

void TestHelpWindow::keyboardOpensIndexEntries()
{
    askFor(QString());
    CHelpWindow* window = helpWindow();
    QHelpIndexModel* model = window->helpEngine()->indexModel();
    QTRY_VERIFY(!model->isCreatingIndex() && model->rowCount() > 0);
    window->findChild<QTabWidget*>(QStringLiteral("helpTabs"))->setCurrentIndex(1);
    auto* index = window->findChild<QHelpIndexWidget*>(QStringLiteral("helpIndex"));
    auto* findBox = window->findChild<QLineEdit*>(QStringLiteral("helpFindBox"));
    // "&Find:" took Alt+F from Forward on the Index tab.
    QCOMPARE(mnemonicClashes(window).join(QStringLiteral("; ")), QString());
    const auto firstDocument = [window](const QString& keyword) {
        const QList<QHelpLink> documents = window->helpEngine()->documentsForKeyword(keyword);
        return documents.isEmpty() ? QUrl() : documents.first().url;
    };

    // Return in the find box opens the entry the filter chose.
    findBox->setText(QStringLiteral("CIEDE2000"));
    QTest::keyClick(findBox, Qt::Key_Return);
    QVERIFY(!firstDocument(QStringLiteral("CIEDE2000")).isEmpty());
    QCOMPARE(window->browser()->source(), firstDocument(QStringLiteral("CIEDE2000")));

    // Down in the find box moves through the index; Return opens that entry.
    findBox->setText(QStringLiteral("table"));
    QVERIFY(model->rowCount() > 2);
    index->setCurrentIndex(model->index(0, 0));
    QTest::keyClick(findBox, Qt::Key_Down);
    QCOMPARE(index->currentIndex().row(), 1);
    QCOMPARE(findBox->text(), QStringLiteral("table"));
    const QString second = model->data(model->index(1, 0), Qt::DisplayRole).toString();
    QTest::keyClick(findBox, Qt::Key_Return);
    QCOMPARE(window->browser()->source(), firstDocument(second));

    // Enter on an entry of the index itself opens it too.
    window->browser()->openLink(helpPageUrl(QStringLiteral("about.html")));
    index->setCurrentIndex(model->index(0, 0));
    const QString first = model->data(model->index(0, 0), Qt::DisplayRole).toString();
    QTest::keyClick(index, Qt::Key_Return);
    QCOMPARE(window->browser()->source(), firstDocument(first));

    // A find text that leaves no entry opens nothing.
    const QUrl shown = window->browser()->source();
    findBox->setText(QStringLiteral("no keyword reads like this"));
    QCOMPARE(model->rowCount(), 0);
    QTest::keyClick(findBox, Qt::Key_Return);
    QCOMPARE(window->browser()->source(), shown);
}

void TestHelpWindow::keyboardOpensContentsEntries()
{
    askFor(QString());
    CHelpWindow* window = helpWindow();
    QHelpContentModel* contents = window->helpEngine()->contentModel();
    QTRY_VERIFY(!contents->isCreatingContents() && contents->rowCount() > 0);
    auto* view = window->findChild<QHelpContentWidget*>(QStringLiteral("helpContents"));
    const QModelIndex entry = contents->index(1, 0);
    const QHelpContentItem* item = contents->contentItemAt(entry);
    QVERIFY(item);

    view->setCurrentIndex(entry);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(window->browser()->source(), item->url());
    QCOMPARE(window->browser()->backwardHistoryCount(), 1);

    // A double click, which also activates the entry, shows the page once:
    // no second history entry.
    window->browser()->backward();
    QCOMPARE(window->browser()->backwardHistoryCount(), 0);
    const QPoint centre = view->visualRect(entry).center();
    // As the mouse sends it: a click, then the double click with its release.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(window->browser()->source(), item->url());
    QCOMPARE(window->browser()->backwardHistoryCount(), 1);
}

void TestHelpWindow::geometryAndSplitterRemembered()
{
    askFor(QString());
    CHelpWindow* window = helpWindow();
    QRect rect;
    QVERIFY(helpWindowGeometry(rect));
    QCOMPARE(rect, geometry);
    QCOMPARE(helpSplitterSizes().first(), splitterSizes.first());

    window->resize(700, 500);
    window->splitter()->setSizes({350, 330});
    QVERIFY(helpWindowGeometry(rect));
    QCOMPARE(rect.size(), QSize(700, 500));
    QCOMPARE(helpSplitterSizes().first(), 350);
}

void TestHelpWindow::printCancelledChangesNothing()
{
    askFor(QStringLiteral("results.html"));
    CHelpWindow* window = helpWindow();
    ModalAnswer answer(ModalAnswer::dismiss());
    action(window, "helpPrintAction")->trigger();
    QVERIFY(answer.answered());
    QCOMPARE(window->browser()->source().toString(), pageUrl(QStringLiteral("results.html")));
}

void TestHelpWindow::mainWindowRoutesHelp()
{
    // The help command shows the home page; a dialog's request its own page,
    // in the same window.
    {
        StartedSettings settings;
        CMainWindow mainWindow(settings, QStringLiteral("Tintwise v1.0.0"));
        mainWindow.findChild<QAction*>(QStringLiteral("actionHelpContents"))->trigger();
        CHelpWindow* window = helpWindow();
        QVERIFY(window);
        QCOMPARE(window->browser()->source().toString(), pageUrl(QStringLiteral("about.html")));
        mainWindow.displayHelp(QStringLiteral("library.html#libEditColourTable"));
        QCOMPARE(helpWindows().size(), 1);
        QCOMPARE(window->browser()->source().toString(), pageUrl(QStringLiteral("library.html#libEditColourTable")));
        // Closing the main window saves the help window's place, then destroys it.
        QVERIFY(mainWindow.close());
        QVERIFY(helpWindows().isEmpty());
    }
    QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
    QVERIFY(store.contains(QStringLiteral("Layout/helpwindow")));
    QVERIFY(store.contains(QStringLiteral("Layout/helpsplitA")));
}

void TestHelpWindow::destroyedWhileItsContentsAreBuilt()
{
    // Closing help (or quitting) before the engine has built its contents
    // and index must not crash: its threads read the collection until done.
    // Each round waits until building has begun, then destroys the window at
    // once, so most rounds destroy it while the threads are still at work.
    BusyCores load;
    for (int round = 0; round < 60; ++round) {
        std::unique_ptr<CHelpWindow> window(new CHelpWindow(applicationDirectory()));
        QVERIFY(window->helpFilesFound());
        QHelpContentModel* contents = window->helpEngine()->contentModel();
        // The engine starts building from its event queue after set-up.
        QDeadlineTimer guard(10000);
        while (!contents->isCreatingContents() && contents->rowCount() == 0 && !guard.hasExpired())
            QCoreApplication::processEvents();
        QVERIFY(!guard.hasExpired());
        window.reset();
    }
}

TINTWISE_TEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
