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
#include <QMap>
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

// Delivers what the window has to lay out and paint, and what that posts in
// turn (a layout request climbs one parent per round), without waiting.
void settle()
{
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Counts, while it lives, the paint events of the image view's widget and
// those of any other widget of the window but the view, its scroll bars and
// viewport, and the view's parents (painted under it, as it is not opaque).
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(CColourImageWindowView* view)
        : m_view(view)
    {
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    int imagePaints = 0;
    QMap<QString, int> otherPaints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget* const w = static_cast<QWidget*>(watched);
        if (w == m_view->imageWidget())
            ++imagePaints;
        else if (!(w == m_view || m_view->isAncestorOf(w) || w->isAncestorOf(m_view)))
            ++otherPaints[QStringLiteral("%1 \"%2\" in %3")
                              .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                   w->parentWidget() ? QString::fromLatin1(w->parentWidget()->metaObject()->className())
                                                     : QString())];
        return false;
    }

private:
    CColourImageWindowView* m_view;
};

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
        page->showColour(0.5, 0.25, 0.75, CColourImageWindow::ColourShown::Colour);
        page->match(CColourImageWindow::MatchRun::Asked);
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

    // A zoom step in the window is one frame of the image view: the image
    // widget painted once, with what lies under it, and nothing else of the
    // window painted again (the rest of its layout has not changed).
    void zoomStepRepaintsOnlyTheImageView_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QSize>("imageSize");
        QTest::addRow("zoom in, scrolled") << 7 << QSize(1600, 1200);
        QTest::addRow("zoom out, scrolled") << 6 << QSize(1600, 1200);
        QTest::addRow("zoom in, shown whole") << 7 << QSize(120, 90);
    }

    void zoomStepRepaintsOnlyTheImageView()
    {
        QFETCH(int, command);
        QFETCH(QSize, imageSize);
        StartedSettings settings;
        CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CColourImageWindowView* view = window.samplePage()->view();
        QImage image(imageSize, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        QVERIFY(view->setImage(&image));
        // A repaint of the whole window that a zoom step asks for comes with
        // every step; one that a busy machine's late window-system event
        // brings comes now and then. Three tries tell them apart.
        QString failure;
        for (int attempt = 0; attempt < 3; ++attempt) {
            // A large image opens fitted; the scrolled rows zoom from actual size.
            view->zoom(8);
            settle();
            view->zoom(command);
            settle();

            PaintCounter counter(view);
            view->zoom(command);
            settle();
            QStringList others;
            for (auto it = counter.otherPaints.cbegin(); it != counter.otherPaints.cend(); ++it)
                others << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
            if (counter.imagePaints == 1 && others.isEmpty()) {
                failure.clear();
                break;
            }
            failure = QStringLiteral("the image painted %1 times; others: %2")
                          .arg(counter.imagePaints)
                          .arg(others.join(QStringLiteral(", ")));
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        window.close();
    }
};

TINTWISE_TEST_MAIN(TestSampleEndToEnd)
#include "tst_sampleendtoend.moc"
