// The Sample and Match page in the real main window, laid out as the program
// opens it on the screen the test runs on (an Xvfb of the size CTest gives):
// how many result rows show whole without scrolling.
#include "app/CMainWindow.h"
#include "app/WindowLayout.h"
#include "sample/CColourImageWindow.h"
#include "sample/CMatchResultsTable.h"
#include "support/StartedSettings.h"
#include "support/TestMain.h"
#include "widgets/CElidedLabel.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

namespace {

void settle()
{
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Rows whose whole height lies inside the list's viewport.
int fullyVisibleRows(const CMatchResultsTable* table)
{
    const QRect viewport = table->viewport()->rect();
    int rows = 0;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (viewport.contains(table->visualRect(table->model()->index(row, 0))))
            ++rows;
    }
    return rows;
}

} // namespace

class TestPageRows : public QObject
{
    Q_OBJECT

private slots:
    void resultRowsOnThisScreen();
};

void TestPageRows::resultRowsOnThisScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QSize size = screen->size();
    // At least four rows from 1280x720 on, three on a 1024x600 netbook.
    const int wanted = size.height() >= 720 ? 4 : 3;

    StartedSettings settings;
    CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
    showMainWindow(&window, screen);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.isMaximized(), size.width() < 1366 || size.height() < 768);
    settle();

    CColourImageWindow* page = window.samplePage();
    auto* value = page->findChild<QLineEdit*>(QStringLiteral("colourValueEdit"));
    QVERIFY(value);
    value->setText(QStringLiteral("#6b8e23"));
    QTest::keyClick(value, Qt::Key_Return);
    QVERIFY(page->colourSelected());
    page->findChild<QToolButton*>(QStringLiteral("buttonMatchLibraryColour"))->click();
    settle();

    CMatchResultsTable* table = page->resultsTable();
    QVERIFY(table->rowCount() >= 4);
    // Filling the screen, as here without a window manager, and below the
    // title bar that one adds to a maximised window.
    for (const int titleBar : {0, 30}) {
        if (titleBar > 0) {
            window.resize(window.width(), window.height() - titleBar);
            settle();
        }
        const QRect onScreen(table->mapToGlobal(QPoint(0, 0)), table->size());
        qInfo("screen %dx%d, window %dx%d, list %d px high, %d of %d rows whole", size.width(), size.height(),
              window.width(), window.height(), table->viewport()->height(), fullyVisibleRows(table),
              table->rowCount());
        QVERIFY2(screen->geometry().contains(onScreen), "the results list lies on the screen");
        QVERIFY2(fullyVisibleRows(table) >= std::min(wanted, table->rowCount()),
                 qPrintable(QStringLiteral("%1 rows whole below a title bar of %2 px")
                                .arg(fullyVisibleRows(table))
                                .arg(titleBar)));
    }

    // The selected row's details fit under the image too, each line whole.
    auto* details = page->findChild<QWidget*>(QStringLiteral("matchDetails"));
    QVERIFY(details && details->isVisible());
    QVERIFY2(screen->geometry().contains(QRect(details->mapToGlobal(QPoint(0, 0)), details->size())),
             "the details lie on the screen");
    for (const char* name : {"detailsName", "detailsAdvice", "detailsTerms", "sampleSwatch", "librarySwatch"}) {
        auto* part = details->findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(part && part->isVisible() && part->height() >= part->fontMetrics().height(), name);
        QVERIFY2(details->rect().contains(QRect(part->mapTo(details, QPoint(0, 0)), part->size())), name);
    }
    window.close();
}

TINTWISE_TEST_MAIN(TestPageRows)
#include "tst_pagerows.moc"
