#include "app/CMainWindow.h"
#include "app/WindowLayout.h"
#include "data/CChartDataWindow.h"
#include "data/CDataModel.h"
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sampling/ZoomFactors.h"
#include "settings/CAppSettings.h"
#include "support/ModalAnswer.h"
#include "support/MnemonicClashes.h"
#include "support/StartedSettings.h"
#include "support/TestMain.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QWindow>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace {

const QString title = QStringLiteral("Tintwise v1.0.0");

QVariant stored(const QString& key)
{
    return QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).value(key);
}

bool isStored(const QString& key)
{
    return QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).contains(key);
}

QAction* action(const CMainWindow& window, const char* name)
{
    return window.findChild<QAction*>(QLatin1String(name));
}

struct MenuEntry
{
    QString text;
    QString statusTip;
};

// Triggers Recent Images and records the visible file entries of the menu it
// pops up, then closes the menu.
QList<MenuEntry> popUpRecentMenu(CMainWindow& window)
{
    QList<MenuEntry> entries;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* entry : menu->actions()) {
            if (entry->isVisible() && !entry->isSeparator() && entry->objectName().startsWith(QLatin1String("actionRecentFile")))
                entries.append({entry->text(), entry->statusTip()});
        }
        menu->close();
    });
    poll.start();
    action(window, "actionRecentImages")->trigger();
    return entries;
}

void storeRecentFiles(const QStringList& files)
{
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"))
        .setValue(QStringLiteral("Directory/recentFilesList"), files);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTitleStatusAndTabs();
    void firstRunGeometry();
    void commandTable_data();
    void commandTable();
    void toolBarOrder();
    void recentImagesDisabledOnEmptyList();
    void recentMenuShowsSixAtMost();
    void recentMenuShowsFileNamesLiterally();
    void clearRecentList();
    void recentEntryThatFailsIsRemoved();
    void recentEntryOpensImage();
    void droppedImageFileOpens();
    void zoomCommandsDisabledOnDataTab();
    void closeSavesSettings();
    void storedGeometryFittedToScreen_data();
    void storedGeometryFittedToScreen();
    void shownWindowFitsTheScreen_data();
    void shownWindowFitsTheScreen();
    void toolBarCannotBeHidden();
    void titleShowsFileNameAsItIs();
    void unsavedDataMarkedOnEitherTab();
    void ctrlEqualsZoomsIn();
    void largeImageOpensFittedAndFitToWindow();
};

void TestMainWindow::init()
{
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).clear();
}

void TestMainWindow::cleanup()
{
    // No window or menu outlives its test.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestMainWindow::startsWithTitleStatusAndTabs()
{
    StartedSettings settings;
    CMainWindow window(settings, title);
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Ready"));
    QTabWidget* tabs = window.tabs();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Sample && Match"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Data"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->widget(0), static_cast<QWidget*>(window.samplePage()));
    QCOMPARE(tabs->widget(1), static_cast<QWidget*>(window.dataPage()));
    QCOMPARE(mnemonicClashes(&window).join(QStringLiteral("; ")), QString());
    // With no image and no data set both pages add no prefix.
    tabs->setCurrentIndex(1);
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(mnemonicClashes(&window).join(QStringLiteral("; ")), QString());
}

void TestMainWindow::firstRunGeometry()
{
    StartedSettings settings;
    CMainWindow window(settings, title);
    const QRect expected = fitRectToScreen(defaultMainWindowRect(primaryScreenGeometry()), 64, 64);
    QCOMPARE(window.size(), expected.size());
    QCOMPARE(window.pos(), expected.topLeft());
}

void TestMainWindow::commandTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("statusTip");

    QTest::addRow("recent") << "actionRecentImages" << "Recent Images" << QKeySequence() << "Recent image files";
    QTest::addRow("open") << "actionOpenImage" << "Open &Image" << QKeySequence(Qt::ALT | Qt::Key_I)
                          << "Open an image file";
    QTest::addRow("configure") << "actionConfigure" << "&Configure" << QKeySequence(Qt::ALT | Qt::Key_C)
                               << "Display the configuration dialogue box";
    QTest::addRow("exit") << "actionExit" << "E&xit" << QKeySequence(Qt::ALT | Qt::Key_X) << "Exit the application";
    QTest::addRow("contents") << "actionHelpContents" << "&Contents" << QKeySequence(QKeySequence::HelpContents)
                              << "Help Contents";
    QTest::addRow("about") << "actionAbout" << "&About" << QKeySequence() << "About";
    const QKeySequence out(QKeySequence::ZoomOut);
    const QKeySequence in(QKeySequence::ZoomIn);
    const QKeySequence actual(Qt::CTRL | Qt::Key_0);
    QTest::addRow("zoom out") << "actionZoomOut" << "Zoom Out" << out
                              << QStringLiteral("Zoom Out: [%1]").arg(out.toString(QKeySequence::PortableText));
    QTest::addRow("zoom in") << "actionZoomIn" << "Zoom In" << in
                             << QStringLiteral("Zoom In: [%1]").arg(in.toString(QKeySequence::PortableText));
    QTest::addRow("zoom actual") << "actionZoomActualSize" << "Zoom Actual Size" << actual
                                 << QStringLiteral("Zoom Actual Size: [Ctrl+0]");
    QTest::addRow("fit to window") << "actionZoomFit" << "Fit to Window" << QKeySequence(Qt::CTRL | Qt::Key_9)
                                   << QStringLiteral("Fit to Window: the largest zoom step that shows the whole image "
                                                     "[Ctrl+9]");
}

void TestMainWindow::commandTable()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, statusTip);
    StartedSettings settings;
    CMainWindow window(settings, title);
    auto* command = window.findChild<QAction*>(name);
    QVERIFY(command);
    QCOMPARE(command->text(), text);
    QCOMPARE(command->shortcut(), shortcut);
    QCOMPARE(command->statusTip(), statusTip);
}

void TestMainWindow::toolBarOrder()
{
    StartedSettings settings;
    CMainWindow window(settings, title);
    auto* toolBar = window.findChild<QToolBar*>(QStringLiteral("ToolBarMain"));
    QVERIFY(toolBar);
    QStringList names;
    for (QAction* item : toolBar->actions())
        names.append(item->isSeparator() ? QStringLiteral("|") : item->objectName().isEmpty() ? QStringLiteral("widget") : item->objectName());
    const QStringList expected{"actionRecentImages", "actionOpenImage", "pickFromScreen", "|", "actionConfigure", "widget",
                               "actionZoomOut", "actionZoomActualSize", "actionZoomFit", "actionZoomIn", "widget", "|",
                               "actionHelpContents", "actionAbout", "actionExit"};
    QCOMPARE(names, expected);
    QCOMPARE(toolBar->widgetForAction(action(window, "actionRecentImages"))->width(), 21);
}

void TestMainWindow::recentImagesDisabledOnEmptyList()
{
    {
        StartedSettings settings;
        CMainWindow window(settings, title);
        QVERIFY(!action(window, "actionRecentImages")->isEnabled());
    }
    storeRecentFiles({QStringLiteral("/pictures/a.png")});
    StartedSettings settings;
    CMainWindow window(settings, title);
    QVERIFY(action(window, "actionRecentImages")->isEnabled());
}

void TestMainWindow::recentMenuShowsSixAtMost()
{
    QStringList files;
    for (int i = 1; i <= 8; ++i)
        files.append(QStringLiteral("/pictures/holiday %1.png").arg(i));
    storeRecentFiles(files);
    StartedSettings settings;
    CMainWindow window(settings, title);
    const QList<MenuEntry> entries = popUpRecentMenu(window);
    QCOMPARE(entries.size(), 6);
    QCOMPARE(entries.first().text, QStringLiteral("&1 holiday 1.png"));
    QCOMPARE(entries.first().statusTip, QStringLiteral("/pictures/holiday 1.png"));
    QCOMPARE(entries.last().text, QStringLiteral("&6 holiday 6.png"));
    QCOMPARE(entries.last().statusTip, QStringLiteral("/pictures/holiday 6.png"));
}

void TestMainWindow::recentMenuShowsFileNamesLiterally()
{
    // An ampersand in a file name is part of the name, not a mnemonic.
    storeRecentFiles({QStringLiteral("/pictures/R&D lab.png")});
    StartedSettings settings;
    CMainWindow window(settings, title);
    const QList<MenuEntry> entries = popUpRecentMenu(window);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().text, QStringLiteral("&1 R&&D lab.png"));
    QCOMPARE(entries.first().statusTip, QStringLiteral("/pictures/R&D lab.png"));
}

void TestMainWindow::clearRecentList()
{
    storeRecentFiles({QStringLiteral("/pictures/a.png"), QStringLiteral("/pictures/b.png")});
    StartedSettings settings;
    CMainWindow window(settings, title);
    QAction* clear = action(window, "actionClearRecentList");
    QVERIFY(clear);
    QCOMPARE(clear->text(), QStringLiteral("Clear &List"));
    QCOMPARE(clear->statusTip(), QStringLiteral("Clear recently used files list"));
    clear->trigger();
    QVERIFY(!action(window, "actionRecentImages")->isEnabled());
    QCOMPARE(stored(QStringLiteral("Directory/recentFilesList")).toStringList(), QStringList());
}

void TestMainWindow::recentEntryThatFailsIsRemoved()
{
    const QString missing = QDir::homePath() + QStringLiteral("/gone.png");
    storeRecentFiles({missing});
    StartedSettings settings;
    CMainWindow window(settings, title);
    QCOMPARE(popUpRecentMenu(window).size(), 1);
    {
        // The image source reports the file it cannot open.
        ModalAnswer answer(ModalAnswer::dismiss(), 1000);
        action(window, "actionRecentFile1")->trigger();
    }
    QVERIFY(settings.list(CAppSettings::RecentFiles).isEmpty());
    QVERIFY(!action(window, "actionRecentImages")->isEnabled());
    QCOMPARE(stored(QStringLiteral("Directory/recentFilesList")).toStringList(), QStringList());
}

void TestMainWindow::recentEntryOpensImage()
{
    const QString picture = QDir::homePath() + QStringLiteral("/swatch.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(200, 100, 50));
    QVERIFY(image.save(picture));
    const QString other = QDir::homePath() + QStringLiteral("/other.png");
    storeRecentFiles({other, picture});

    StartedSettings settings;

    CMainWindow window(settings, title);
    window.tabs()->setCurrentIndex(1);
    QCOMPARE(popUpRecentMenu(window).size(), 2);
    action(window, "actionRecentFile2")->trigger();

    // The image is shown on the Sample and Match page, whose prefix now
    // leads the title, and it moves to the front of the recent list.
    QCOMPARE(window.tabs()->currentIndex(), 0);
    QCOMPARE(window.samplePage()->imageFileName(), picture);
    const QString prefix = window.samplePage()->titlePrefix();
    QVERIFY(!prefix.isEmpty());
    QCOMPARE(window.windowTitle(), prefix + title);
    QCOMPARE(settings.list(CAppSettings::RecentFiles), (QStringList{picture, other}));
    QFile::remove(picture);
}

// An image file dropped on the window opens as Open Image opens it, recent
// list included; a drop carrying no file is not taken.
void TestMainWindow::droppedImageFileOpens()
{
    const QString picture = QDir::homePath() + QStringLiteral("/dropped.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    QVERIFY(image.save(picture));
    StartedSettings settings;
    CMainWindow window(settings, title);
    window.tabs()->setCurrentIndex(1);

    QMimeData text;
    text.setText(QStringLiteral("#ff0000"));
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(picture)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    // Opened once the drop has ended.
    QTRY_COMPARE(window.samplePage()->imageFileName(), picture);
    QCOMPARE(window.tabs()->currentIndex(), 0);
    QCOMPARE(settings.list(CAppSettings::RecentFiles).value(0), picture);
    QFile::remove(picture);
}

void TestMainWindow::zoomCommandsDisabledOnDataTab()
{
    StartedSettings settings;
    CMainWindow window(settings, title);
    window.tabs()->setCurrentIndex(1);
    QVERIFY(!action(window, "actionZoomIn")->isEnabled());
    QVERIFY(!action(window, "actionZoomOut")->isEnabled());
    QVERIFY(!action(window, "actionZoomActualSize")->isEnabled());
    // Back on Sample and Match at actual size, zooming in and out is possible.
    window.tabs()->setCurrentIndex(0);
    QVERIFY(action(window, "actionZoomIn")->isEnabled());
    QVERIFY(action(window, "actionZoomOut")->isEnabled());
    QVERIFY(!action(window, "actionZoomActualSize")->isEnabled());

    // The zoom reached before leaving the tab decides on return.
    action(window, "actionZoomIn")->trigger();
    window.tabs()->setCurrentIndex(1);
    QVERIFY(!action(window, "actionZoomActualSize")->isEnabled());
    window.tabs()->setCurrentIndex(0);
    QVERIFY(action(window, "actionZoomActualSize")->isEnabled());
}

void TestMainWindow::closeSavesSettings()
{
    StartedSettings settings;
    CMainWindow window(settings, title);
    window.resize(700, 500);
    window.move(30, 40);
    settings.set(CAppSettings::MaxRecordsDisplay, 6);
    QVERIFY(window.close());
    QCOMPARE(stored(QStringLiteral("General/maxRecordsDisplay")).toInt(), 6);
    QCOMPARE(stored(QStringLiteral("Layout/mainwindow")).toRect(), QRect(window.pos(), window.size()));
    // No help window was opened, so no help layout is written.
    QVERIFY(!isStored(QStringLiteral("Layout/helpwindow")));
    QVERIFY(!isStored(QStringLiteral("Layout/helpsplitA")));
}

void TestMainWindow::storedGeometryFittedToScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("restored");
    const QRect screen = primaryScreenGeometry();
    const QPoint corner = screen.topLeft();
    QTest::addRow("on screen: as stored") << QRect(corner + QPoint(20, 30), QSize(400, 300))
                                          << QRect(corner + QPoint(20, 30), QSize(400, 300));
    QTest::addRow("partly below and right: moved onto the screen")
        << QRect(screen.bottomRight() - QPoint(99, 99), QSize(400, 300))
        << QRect(screen.bottomRight() - QPoint(399, 299), QSize(400, 300));
    QTest::addRow("larger than the screen: the screen")
        << QRect(corner - QPoint(50, 50), screen.size() + QSize(200, 200)) << screen;
}

void TestMainWindow::storedGeometryFittedToScreen()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, restored);
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).setValue(QStringLiteral("Layout/mainwindow"), stored);
    StartedSettings settings;
    CMainWindow window(settings, title);
    QCOMPARE(QRect(window.pos(), window.size()), restored);
}

// The page sets its minimum size only once it is shown; on a small screen
// (the offscreen one is 800 x 600) that minimum used to push the window's
// bottom, with the status bar and the results, off the screen.
void TestMainWindow::shownWindowFitsTheScreen_data()
{
    QTest::addColumn<QRect>("stored");
    const QRect screen = primaryScreenGeometry();
    QTest::addRow("first run: the default rectangle") << QRect();
    QTest::addRow("stored small") << QRect(screen.topLeft() + QPoint(20, 30), QSize(400, 300));
    QTest::addRow("stored at the bottom right")
        << QRect(screen.bottomRight() - QPoint(399, 299), QSize(400, 300));
}

void TestMainWindow::shownWindowFitsTheScreen()
{
    QFETCH(QRect, stored);
    if (stored.isValid())
        QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).setValue(QStringLiteral("Layout/mainwindow"), stored);
    StartedSettings settings;
    CMainWindow window(settings, title);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Let every pending layout request run, as the event loop would.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QRect screen = primaryScreenGeometry();
    QVERIFY2(screen.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("window %1,%2 %3x%4 on screen %5x%6")
                            .arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())
                            .arg(screen.width()).arg(screen.height())));
    QVERIFY(window.statusBar()->isVisible());
    QVERIFY(screen.contains(window.statusBar()->mapToGlobal(window.statusBar()->rect().bottomRight())));
}

// The window has one tool bar with every command; hidden, their keys would
// stop working too, with no way back.
void TestMainWindow::toolBarCannotBeHidden()
{
    StartedSettings settings;
    CMainWindow window(settings, title);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* toolBar = window.findChild<QToolBar*>(QStringLiteral("ToolBarMain"));
    QVERIFY(toolBar);
    QVERIFY(!toolBar->isMovable());
    QVERIFY(!toolBar->isFloatable());

    QWidget* button = toolBar->widgetForAction(action(window, "actionOpenImage"));
    QVERIFY(button);
    // A right click, as the user gives it: on the bar between buttons, and on
    // a button. A menu it pops up is recorded and closed.
    QStringList menuEntries;
    for (QWidget* target : {static_cast<QWidget*>(toolBar), button}) {
        const QPoint inside = target == toolBar ? QPoint(toolBar->width() / 3, toolBar->height() / 2)
                                                : button->rect().center();
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier,
                          target->mapTo(&window, inside));
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* entry : menu->actions())
                menuEntries.append(entry->text());
            menu->close();
        }
    }
    QCOMPARE(menuEntries, QStringList());

    // Nor does any menu Qt builds for the window offer to hide it.
    QScopedPointer<QMenu> windowMenu(window.createPopupMenu());
    for (QAction* entry : windowMenu ? windowMenu->actions() : QList<QAction*>())
        QVERIFY2(!entry->isEnabled() || !entry->isVisible(), qPrintable(entry->text()));
}

// "[*]" is Qt's place for the modified mark in a window title; in a file
// name it is just text.
void TestMainWindow::titleShowsFileNameAsItIs()
{
    const QString picture = QDir::homePath() + QStringLiteral("/draft[*] [*][*].png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(200, 100, 50));
    QVERIFY(image.save(picture));
    storeRecentFiles({picture});

    StartedSettings settings;

    CMainWindow window(settings, title);
    window.winId();
    QVERIFY(window.windowHandle());
    QCOMPARE(popUpRecentMenu(window).size(), 1);
    action(window, "actionRecentFile1")->trigger();
    QCOMPARE(window.samplePage()->imageFileName(), picture);
    QVERIFY2(window.windowHandle()->title().startsWith(QStringLiteral("draft[*] [*][*].png - ")),
             qPrintable(window.windowHandle()->title()));
    QVERIFY(window.windowHandle()->title().endsWith(title));
    QFile::remove(picture);
}

// The "*" of unsaved data showed in the title only while the Data tab was
// open: its tab carries it now, whichever tab is open.
void TestMainWindow::unsavedDataMarkedOnEitherTab()
{
    StartedSettings settings;
    CMainWindow window(settings, title);
    QTabWidget* tabs = window.tabs();
    QCOMPARE(tabs->currentIndex(), 0);
    window.dataPage()->actions().newFile->trigger();
    window.dataPage()->model()->addColour(QStringLiteral("Sky"), RgbColour{0.2, 0.4, 0.8});
    window.dataPage()->model()->setModified(true);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(1), QStringLiteral("Data *"));
    tabs->setCurrentIndex(1);
    QVERIFY(window.windowTitle().contains(QLatin1Char('*')));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Data *"));
    window.dataPage()->model()->setModified(false);
    QCOMPARE(tabs->tabText(1), QStringLiteral("Data"));
}

// Ctrl+= (the "+" key without Shift) zooms in as Ctrl++ does.
void TestMainWindow::ctrlEqualsZoomsIn()
{
    StartedSettings settings;
    CMainWindow window(settings, title);
    QAction* zoomIn = window.findChild<QAction*>(QStringLiteral("actionZoomIn"));
    QVERIFY(zoomIn);
    QVERIFY(zoomIn->shortcuts().contains(QKeySequence(QKeySequence::ZoomIn)));
    QVERIFY(zoomIn->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Equal)));
    QCOMPARE(mnemonicClashes(&window).join(QStringLiteral("; ")), QString());
}

// A photo larger than the view opens whole, at the largest zoom step that
// shows it so; after other zooms Fit to Window (and Ctrl+9) goes back there.
// The keys zoom as the buttons do, Ctrl+= too.
void TestMainWindow::largeImageOpensFittedAndFitToWindow()
{
    StartedSettings settings;
    CMainWindow window(settings, title);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    CColourImageWindowView* view = window.samplePage()->view();

    // Three times the view each way: 0.3 shows it whole, 0.4 does not.
    const QString picture = QDir::homePath() + QStringLiteral("/photo.png");
    QImage image(view->maximumViewportSize() * 3, QImage::Format_RGB32);
    image.fill(QColor(90, 120, 150));
    QVERIFY(image.save(picture));

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(picture)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    QTRY_COMPARE(window.samplePage()->imageFileName(), picture);

    const int fit = view->fitZoomIndex();
    QCOMPARE(factorForZoomIndex(fit), 0.3);
    QCOMPARE(view->zoomIndex(), fit);
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
    QVERIFY(action(window, "actionZoomFit")->isEnabled());

    action(window, "actionZoomActualSize")->trigger();
    QCOMPARE(view->zoomIndex(), ZoomIndexActualSize);
    action(window, "actionZoomFit")->trigger();
    QCOMPARE(view->zoomIndex(), fit);

    QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(view->zoomIndex(), fit + 1);
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(view->zoomIndex(), fit + 2);
    QTest::keyClick(&window, Qt::Key_9, Qt::ControlModifier);
    QCOMPARE(view->zoomIndex(), fit);

    window.tabs()->setCurrentIndex(1);
    QVERIFY(!action(window, "actionZoomFit")->isEnabled());
    window.close();
    QFile::remove(picture);
}

TINTWISE_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
