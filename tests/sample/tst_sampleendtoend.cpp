// The Sample and Match page inside the real main window: open an image from
// the recent list, click on it, match against the sample web-colour table.
#include "app/CMainWindow.h"
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageWidget.h"
#include "sample/SamplePageFixture.h"
#include "settings/CAppSettings.h"
#include "support/StartedSettings.h"
#include "support/TestMain.h"
#include "tables/CLibColourTable.h"

#include <QAction>
#include <QImage>
#include <QScopeGuard>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Fills the recent-images menu the way the user opens it, then closes it.
void popUpRecentMenu(CMainWindow& window)
{
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            poll.stop();
            menu->close();
        }
    });
    poll.start();
    window.findChild<QAction*>(QStringLiteral("actionRecentImages"))->trigger();
}

} // namespace

class TestSampleEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void pickAndMatchInMainWindow()
    {
        // Red on the left half, blue on the right.
        QTemporaryDir pictures;
        const QString path = pictures.filePath(QStringLiteral("leaf.png"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 0));
        QPainter(&image).fillRect(20, 0, 20, 20, QColor(0, 0, 255));
        QVERIFY(image.save(path));
        QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"))
            .setValue(QStringLiteral("Directory/recentFilesList"), QStringList{path});

        StartedSettings settings;

        CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CColourImageWindow* page = window.samplePage();
        QCOMPARE(page->libraryTable()->fileName(),
                 QFileInfo(settings.text(CAppSettings::LibraryDirectory) + QStringLiteral("/WebColours.clrtable"))
                     .canonicalFilePath());
        QVERIFY(page->libraryTable()->count() > 100);

        popUpRecentMenu(window);
        window.findChild<QAction*>(QStringLiteral("actionRecentFile1"))->trigger();
        QCOMPARE(page->imageFileName(), path);
        QVERIFY(window.windowTitle().startsWith(QStringLiteral("leaf.png - ")));

        CImageWidget* imageWidget = page->view()->imageWidget();
        QVERIFY(imageWidget->isVisible());
        // The cursor position reaches the window's status bar.
        QTest::mouseMove(imageWidget, QPoint(7, 3));
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Cursor Pos XY:(7,3)"));
        QTest::mouseClick(imageWidget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(page->colourSelected());
        QCOMPARE(page->currentColour().r, 1.0);
        QCOMPARE(page->currentColour().b, 0.0);

        page->findChild<QToolButton*>(QStringLiteral("buttonMatchLibraryColour"))->click();
        CMatchResultsTable* rows = page->resultsTable();
        QVERIFY(rows->rowCount() >= 4);
        QCOMPARE(resultName(rows, 0), QStringLiteral("Red"));
        QCOMPARE(resultScore(rows, 0), QStringLiteral("Visually identical\n100% match"));

        // Two picks of the multiple selection average red and blue.
        page->findChild<QToolButton*>(QStringLiteral("buttonMultipleSelection"))->click();
        QTest::mouseClick(imageWidget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseClick(imageWidget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
        QCOMPARE(page->itemCount(), 2);
        QCOMPARE(page->items()[1].rectangle, QRect(30, 10, 1, 1));
        QVERIFY(page->currentColour().r > 0.5);
        QCOMPARE(page->currentColour().r, page->currentColour().b);
        QCOMPARE(imageWidget->selectionMarkers(), (QList<QRect>{QRect(5, 5, 1, 1), QRect(30, 10, 1, 1)}));

        window.close();
    }

    // The left panel leaves the results room for the four rows of the
    // default "General/maxRecordsDisplay" on a 1280x720 screen, in the font
    // Qt gives an X11 desktop (the offscreen platform's own is larger).
    void fourRowsShowAt1280x720()
    {
        const QFont platformFont = QApplication::font();
        const auto restoreFont = qScopeGuard([&]() { QApplication::setFont(platformFont); });
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
        StartedSettings settings;
        CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The whole window, its frame included, fills the screen.
        window.resize(QSize(1280, 720) - (window.frameGeometry().size() - window.size()));
        QCoreApplication::processEvents();
        QCOMPARE(window.frameGeometry().size(), QSize(1280, 720));

        CColourImageWindow* page = window.samplePage();
        page->showColour(0.5, 0.25, 0.75, false);
        page->match(false);
        CMatchResultsTable* rows = page->resultsTable();
        QCOMPARE(settings.number(CAppSettings::MaxRecordsDisplay), 4);
        QVERIFY(rows->rowCount() >= 4);
        const int bottom = rows->rowViewportPosition(3) + rows->rowHeight(3);
        QVERIFY2(bottom <= rows->viewport()->height(),
                 qPrintable(QStringLiteral("the fourth row ends at %1 of %2 pixels")
                                .arg(bottom)
                                .arg(rows->viewport()->height())));
        window.close();
    }
};

TINTWISE_TEST_MAIN(TestSampleEndToEnd)
#include "tst_sampleendtoend.moc"
