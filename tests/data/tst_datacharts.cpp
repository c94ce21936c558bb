// The Data page's charts over a live data set: a click on a point selects its
// record in the grid and a selection in the grid rings its points (one
// selection model); the points follow adds, renames and deletes without
// being built anew; hover text; the current pick from the Sample page;
// turning, zooming and the straight views; export, print and copy.
#include "DataSetFixture.h"

#include "app/CMainWindow.h"
#include "charts/TernaryChartPainter.h"
#include "colour/ColourConversions.h"
#include "colour/ColourFormat.h"
#include "data/CChartDataTabContainer.h"
#include "data/CChartDataWindow.h"
#include "data/CDataGrid.h"
#include "data/CDataModel.h"
#include "data/charts/CChart3dPlot.h"
#include "data/charts/CChartPage.h"
#include "data/charts/CChartPoints.h"
#include "data/charts/CChartTernary.h"
#include "sample/CColourImageWindow.h"
#include "support/ModalAnswer.h"
#include "support/StartedSettings.h"
#include "support/TestMain.h"
#include "tables/CDataColourTable.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The tab container over four records, shown at a desktop size.
struct ChartFixture
{
    // The records go in through the model before the container is made, so the charts start from a
    // filled set. A QVERIFY that fails in a constructor returns only from the constructor: the
    // test body still runs, with the failure already recorded.
    ChartFixture()
    {
        model = new CDataModel(&table, &window);
        // In Fatal mode a wrong signal from the model stops the whole test program at once. The
        // tester is declared last in the fixture, so it is destroyed before the window takes the
        // model down.
        tester.reset(new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        add(QStringLiteral("Brick"), 0.62, 0.27, 0.21);
        add(QStringLiteral("Jet"), 0.0, 0.0, 0.0);
        add(QStringLiteral("Sky"), 0.53, 0.68, 0.82);
        add(QStringLiteral("Moss"), 0.34, 0.43, 0.24);
        container = new CChartDataTabContainer(model, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(container);
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void add(const QString& name, double r, double g, double b) { model->addColour(name, RgbColour{r, g, b}); }
    int rowOf(const QString& name) const
    {
        // A new record is placed by name, so its row is looked up and not taken from the order of
        // adding: Sky goes in before Moss but ends at row 3, behind Moss at row 2.
        for (int row = 0; row < table.count(); ++row)
            if (table.entry(row).name == name)
                return row;
        return -1;
    }
    QItemSelectionModel* selection() const { return container->grid()->view()->selectionModel(); }
    // Shows a chart's tab and draws it, so that its points are where a
    // click finds them.
    CColourChartView* show(bool ternary)
    {
        // The tab comes to the front before the chart is grabbed, so the drawing has the size a
        // user would click on. grab() paints at once, without waiting for a paint event.
        container->tabs()->setCurrentIndex(ternary ? container->ternaryTab() : container->plotTab());
        CColourChartView* chart = ternary ? static_cast<CColourChartView*>(container->ternary())
                                          : static_cast<CColourChartView*>(container->plot());
        chart->grab();
        return chart;
    }
    // Where a record is drawn in the chart.
    QPoint pixelOf(bool ternary, int row) const
    {
        // The pixel is worked out from the chart's present size and, for the plot, its present
        // view. It holds only until one of them changes, so ask again after a turn or a resize.
        const ColourEntry entry = table.entry(row);
        if (ternary) {
            TernaryProportions p;
            // A black record has no proportions to put into p, so for the ternary chart only rows
            // with some colour may be asked for.
            ternaryProportions(entry.colour, &p);
            const CChartTernary* chart = container->ternary();
            return TernaryChartPainter::frameFor(QSizeF(chart->size()), chart->font()).toPixel(p).toPoint();
        }
        const CChart3dPlot* plot = container->plot();
        return LabProjection(plot->view(), QSizeF(plot->size())).toPixel(entry.lab).toPoint();
    }

    // The set outlives the window, whose views still ask the model about it
    // while they are destroyed.
    CDataColourTable table;
    QWidget window;
    CDataModel* model = nullptr;
    CChartDataTabContainer* container = nullptr;
    QScopedPointer<QAbstractItemModelTester> tester;
};

// A move with a button held (QTest::mouseMove carries no buttons on Qt 5).
void dragTo(QWidget* widget, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A move is not caused by a button, hence NoButton; the left button goes into the set of those
    // held. sendEvent() returns only when the widget has handled the move, so a test can read the
    // result on the next line.
    QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &event);
}

int ellipseCount(const QByteArray& svg)
{
    return svg.count("<ellipse") + svg.count("<circle");
}

} // namespace

// A test builds its own ChartFixture or main window, so no selection, view or pick passes from one
// test to the next.
class TestDataCharts : public QObject
{
    Q_OBJECT

private slots:
    void clickSelectsTheRecordInTheGrid_data();
    void clickSelectsTheRecordInTheGrid();
    void ctrlClickTogglesAndAMissKeepsTheSelection();
    void gridSelectionRingsThePoints();
    void pointsFollowTheModelWithoutARebuild();
    void hoverTextNamesTheRecord();
    void currentPickIsMarked();
    void samplePagePickReachesTheCharts();
    void dragTurnsWheelZoomsButtonsSetViews();
    void exportWritesPngAndSvg_data();
    void exportWritesPngAndSvg();
    void exportFailureIsReported();
    void printAndCopy();
};

void TestDataCharts::clickSelectsTheRecordInTheGrid_data()
{
    QTest::addColumn<bool>("ternary");
    QTest::addColumn<int>("preset");
    QTest::addRow("3D plot, starting view") << false << int(LabViewPreset::Reset);
    QTest::addRow("3D plot, top") << false << int(LabViewPreset::Top);
    QTest::addRow("3D plot, front") << false << int(LabViewPreset::Front);
    QTest::addRow("3D plot, side") << false << int(LabViewPreset::Side);
    QTest::addRow("ternary chart") << true << 0;
}

void TestDataCharts::clickSelectsTheRecordInTheGrid()
{
    QFETCH(bool, ternary);
    QFETCH(int, preset);
    ChartFixture f;
    // The view is set before show() draws the plot, and pixelOf() reads the same view, so the
    // drawing and the click agree on where the point is.
    f.container->plot()->showPreset(LabViewPreset(preset));
    CColourChartView* chart = f.show(ternary);
    QSignalSpy clicked(chart, &CColourChartView::recordClicked);

    const int row = f.rowOf(QStringLiteral("Sky"));
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, f.pixelOf(ternary, row));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), row);
    QVERIFY(f.selection()->isRowSelected(row, QModelIndex()));
    QCOMPARE(f.selection()->selectedRows().size(), 1);
    QCOMPARE(f.selection()->currentIndex().row(), row);
    QCOMPARE(chart->scene().selectedRows, QVector<int>{row});

    // Another point replaces the selection.
    const int moss = f.rowOf(QStringLiteral("Moss"));
    chart->grab();
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, f.pixelOf(ternary, moss));
    QCOMPARE(f.selection()->selectedRows().size(), 1);
    QVERIFY(f.selection()->isRowSelected(moss, QModelIndex()));
}

// In rows, Brick is 0 and Sky is 3: the plain click gives {3}, Ctrl on Brick gives {0, 3}, Ctrl on
// Sky takes it out and leaves {0}, and the click in the corner must keep {0}.
void TestDataCharts::ctrlClickTogglesAndAMissKeepsTheSelection()
{
    ChartFixture f;
    CColourChartView* chart = f.show(true);
    const int sky = f.rowOf(QStringLiteral("Sky"));
    const int brick = f.rowOf(QStringLiteral("Brick"));
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, f.pixelOf(true, sky));
    chart->grab();
    QTest::mouseClick(chart, Qt::LeftButton, Qt::ControlModifier, f.pixelOf(true, brick));
    // Brick sorts before Sky.
    QCOMPARE(chart->scene().selectedRows, (QVector<int>{brick, sky}));
    chart->grab();
    QTest::mouseClick(chart, Qt::LeftButton, Qt::ControlModifier, f.pixelOf(true, sky));
    QCOMPARE(chart->scene().selectedRows, QVector<int>{brick});
    // A click on no point, in a corner, changes nothing.
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, QPoint(3, chart->height() - 3));
    QCOMPARE(chart->scene().selectedRows, QVector<int>{brick});
}

void TestDataCharts::gridSelectionRingsThePoints()
{
    ChartFixture f;
    const int moss = f.rowOf(QStringLiteral("Moss"));
    // A whole row, or one cell of it, as a click in the grid selects it.
    f.selection()->select(f.selection()->model()->index(moss, CDataModel::NameColumn),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Both charts are checked although only one tab can be in front: the hidden one has to follow
    // the selection too.
    QCOMPARE(f.container->plot()->scene().selectedRows, QVector<int>{moss});
    QCOMPARE(f.container->ternary()->scene().selectedRows, QVector<int>{moss});
    // Without the Rows flag only one cell of row 0 is selected. The record must still be ringed,
    // so the charts cannot rely on whole rows being selected.
    f.selection()->select(f.selection()->model()->index(0, CDataModel::LColumn), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(f.container->plot()->scene().selectedRows, QVector<int>{0});

    // The selection is drawn on top: the point under the mouse is the
    // selected one, and it is drawn in its own colour.
    CColourChartView* chart = f.show(false);
    const QImage frame = chart->grab().toImage();
    const QPoint at = f.pixelOf(false, 0);
    // QColor::name() gives its hex digits in lower case, hence toLower(). The exact match needs a
    // pixel inside the point's fill, clear of the ring and of any smoothed edge.
    QCOMPARE(QColor(frame.pixel(at)).name(), colourName(f.table.entry(0).colour).toLower());
    QCOMPARE(chart->recordAt(at), 0);
    f.selection()->clearSelection();
    QVERIFY(chart->scene().selectedRows.isEmpty());
}

void TestDataCharts::pointsFollowTheModelWithoutARebuild()
{
    ChartFixture f;
    CChartPoints* points = f.container->chartPoints();
    // Read after the fixture's four adds, so only what this test does is measured against it.
    const int rebuilds = points->rebuildCount();
    auto names = [points] {
        QStringList list;
        for (const ChartPoint& point : points->points())
            list << point.name;
        return list;
    };
    QCOMPARE(names(), (QStringList{"Brick", "Jet", "Moss", "Sky"}));

    f.add(QStringLiteral("Ochre"), 0.8, 0.6, 0.1);
    QCOMPARE(names(), (QStringList{"Brick", "Jet", "Moss", "Ochre", "Sky"}));
    // Ochre lands at row 3 and pushes Sky down. The inserted point must carry its own Lab value,
    // not the one that stood there before.
    QCOMPARE(points->points().at(3).lab.L, rgbToLab(RgbColour{0.8, 0.6, 0.1}).L);
    // A rename keeps the row: Red Brick stays at 0 although its name now sorts after Ochre. The
    // point can therefore be changed in place.
    QVERIFY(f.model->renameRecord(0, QStringLiteral("Red Brick")));
    QCOMPARE(points->points().at(0).name, QStringLiteral("Red Brick"));
    QVERIFY(f.model->removeRecord(1));
    QCOMPARE(names(), (QStringList{"Red Brick", "Moss", "Ochre", "Sky"}));
    // Hovering over the grid's buttons changes no point.
    QVERIFY(f.model->setData(f.model->index(0, CDataModel::EditColumn), 1, Qt::EditRole));
    QCOMPARE(points->rebuildCount(), rebuilds);

    // A selection keeps to its record as rows move.
    const int sky = f.rowOf(QStringLiteral("Sky"));
    // By now the rows are Red Brick, Moss, Ochre and Sky, so sky is 3. Taking row 0 away leaves
    // the same record at row 2, which is sky - 1.
    f.selection()->select(f.selection()->model()->index(sky, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QVERIFY(f.model->removeRecord(0));
    QCOMPARE(f.container->plot()->scene().selectedRows, QVector<int>{sky - 1});

    // New and Open put another set in place: every point anew.
    CDataColourTable loaded;
    loaded.addColour(QStringLiteral("Teal"), RgbColour{0, 0.5, 0.5});
    f.model->replaceDataSet(loaded);
    QCOMPARE(points->rebuildCount(), rebuilds + 1);
    QCOMPARE(names(), QStringList{"Teal"});
    f.model->clearDataSet(CDataModel::ClearedSet::Untitled);
    // Clearing counts as a rebuild too. The selection has to go with the points, or a selected row
    // would lie past the end of the list.
    QCOMPARE(points->rebuildCount(), rebuilds + 2);
    QVERIFY(points->points().isEmpty());
    QVERIFY(f.container->plot()->scene().selectedRows.isEmpty());
}

void TestDataCharts::hoverTextNamesTheRecord()
{
    ChartFixture f;
    const int sky = f.rowOf(QStringLiteral("Sky"));
    const QString plotText = f.container->plot()->recordText(sky);
    QVERIFY2(plotText.contains(QStringLiteral("<b>Sky</b>")), qPrintable(plotText));
    QVERIFY(plotText.contains(QStringLiteral("R:0.5300, G:0.6800, B:0.8200")));
    const LabColour lab = f.table.entry(sky).lab;
    QVERIFY(plotText.contains(QStringLiteral("L:%1").arg(lab.L, 0, 'f', 2)));
    const QString ternaryText = f.container->ternary()->recordText(sky);
    // Each share is a value over the sum of the three: 0.53 + 0.68 + 0.82 = 2.03, so 0.53 / 2.03
    // is 26.1 %, 0.68 / 2.03 is 33.5 % and 0.82 / 2.03 is 40.4 %.
    QVERIFY2(ternaryText.contains(QStringLiteral("r : g : b = 26.1 % : 33.5 % : 40.4 %")), qPrintable(ternaryText));
    // Black has values but no proportions; a row out of range has no text.
    const QString jet = f.container->ternary()->recordText(f.rowOf(QStringLiteral("Jet")));
    QVERIFY(jet.contains(QStringLiteral("<b>Jet</b>")));
    // Jet's values add up to 0, which leaves nothing to divide by, so the line of shares is left
    // out.
    QVERIFY(!jet.contains(QStringLiteral("r : g : b")));
    QCOMPARE(f.container->plot()->recordText(99), QString());
    // A name is text, never markup.
    QVERIFY(f.model->renameRecord(0, QStringLiteral("<i>Brick</i>")));
    QVERIFY(f.container->plot()->recordText(0).contains(QStringLiteral("&lt;i&gt;Brick")));
}

void TestDataCharts::currentPickIsMarked()
{
    ChartFixture f;
    const RgbColour pick{0.4, 0.5, 0.6};
    f.container->showCurrentPick(pick, rgbToLab(pick), PickPresence::Picked);
    // This is a copy that keeps the state of the moment, so the later checks call scene() again.
    const ChartScene scene = f.container->plot()->scene();
    QVERIFY(scene.hasPick);
    QCOMPARE(scene.pickLab.L, rgbToLab(pick).L);
    QVERIFY(f.container->ternary()->scene().hasPick);

    // Each chart's page can hide the mark.
    auto* showPick = f.container->findChild<QWidget*>(QStringLiteral("labPlotPage"))
                         ->findChild<QAction*>(QStringLiteral("actionChartShowPick"));
    QVERIFY(showPick && showPick->isChecked());
    showPick->trigger();
    QVERIFY(!f.container->plot()->scene().hasPick);
    QVERIFY(f.container->ternary()->scene().hasPick);
    showPick->trigger();
    QVERIFY(f.container->plot()->scene().hasPick);

    // The colour is passed again unchanged, so it is PickPresence::None alone that has to take the
    // mark away.
    f.container->showCurrentPick(pick, rgbToLab(pick), PickPresence::None);
    QVERIFY(!f.container->plot()->scene().hasPick);
    QVERIFY(!f.container->ternary()->scene().hasPick);
}

void TestDataCharts::samplePagePickReachesTheCharts()
{
    StartedSettings settings;
    CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
    CChartDataTabContainer* container = window.findChild<CChartDataWindow*>()->tabContainer();
    QVERIFY(!container->plot()->scene().hasPick);
    // Nothing here touches the charts: the colour has to travel from the Sample page to both of
    // them by the window's own wiring.
    window.samplePage()->showColour(0.2, 0.4, 0.6, CColourImageWindow::ColourShown::Colour);
    QVERIFY(container->plot()->scene().hasPick);
    QCOMPARE(container->plot()->scene().pickLab.L, rgbToLab(RgbColour{0.2, 0.4, 0.6}).L);
    QCOMPARE(container->ternary()->scene().pickRgb.b, 0.6);
    window.samplePage()->reset(CColourImageWindow::Reset::Full);
    QVERIFY(!container->plot()->scene().hasPick);
}

void TestDataCharts::dragTurnsWheelZoomsButtonsSetViews()
{
    ChartFixture f;
    auto* plot = static_cast<CChart3dPlot*>(f.show(false));
    const LabView start = plot->view();

    // Dragging turns; the press does not select on its way.
    QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // The move is 40 pixels right and 20 down. At half a degree a pixel that takes 20 from the yaw
    // and adds 10 to the pitch.
    dragTo(plot, QPoint(140, 120));
    QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, QPoint(140, 120));
    QCOMPARE(plot->view().yaw, start.yaw - 20.0);
    QCOMPARE(plot->view().pitch, start.pitch + 10.0);
    QVERIFY(f.selection()->selectedRows().isEmpty());

    // Shift and a drag pans.
    QTest::mousePress(plot, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 100));
    // Panning is one to one in pixels: 30 right and 10 up, with up negative.
    dragTo(plot, QPoint(130, 90), Qt::ShiftModifier);
    QTest::mouseRelease(plot, Qt::LeftButton, Qt::ShiftModifier, QPoint(130, 90));
    QCOMPARE(plot->view().pan, QPointF(30, -10));

    // One wheel step zooms in by a fifth.
    QWheelEvent wheel(QPointF(50, 50), QPointF(plot->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &wheel);
    QCOMPARE(plot->view().zoom, 1.2);

    // A name that fits no action triggers nothing and reports nothing; the check after each call
    // is what catches it.
    auto trigger = [plot](const char* name) {
        for (QAction* action : plot->viewActions())
            if (action->objectName() == QLatin1String(name))
                action->trigger();
    };
    trigger("actionPlotTopView");
    QCOMPARE(plot->view().pitch, 90.0);
    // A straight view also puts the zoom of 1.2 back to 1.0, so it does not depend on earlier
    // zooming.
    QCOMPARE(plot->view().zoom, 1.0);
    trigger("actionPlotSideView");
    QCOMPARE(plot->view().yaw, 90.0);
    trigger("actionPlotFrontView");
    QCOMPARE(plot->view().yaw, 0.0);
    QCOMPARE(plot->view().pitch, 0.0);
    trigger("actionPlotResetView");
    QCOMPARE(plot->view().yaw, start.yaw);
    QVERIFY(plot->showGamut());
    trigger("actionPlotShowGamut");
    QVERIFY(!plot->showGamut());
}

void TestDataCharts::exportWritesPngAndSvg_data()
{
    QTest::addColumn<bool>("ternary");
    QTest::addColumn<int>("ellipses");
    // Black has no place in the triangle.
    QTest::addRow("3D plot") << false << 4;
    QTest::addRow("ternary chart") << true << 3;
}

void TestDataCharts::exportWritesPngAndSvg()
{
    QFETCH(bool, ternary);
    QFETCH(int, ellipses);
    ChartFixture f;
    CColourChartView* chart = f.show(ternary);
    auto* page = qobject_cast<CChartPage*>(chart->parentWidget());
    QVERIFY(page);
    QTemporaryDir folder;

    const QString png = folder.filePath(QStringLiteral("chart.png"));
    QVERIFY(page->exportTo(png));
    const QImage image(png);
    // The image is in device pixels: at a ratio of 2, a chart of 900 x 600 gives 1800 x 1200.
    QCOMPARE(image.size(), chart->size() * chart->devicePixelRatioF());

    // A suffix in capitals must choose SVG just as one in small letters does.
    const QString svg = folder.filePath(QStringLiteral("chart.SVG"));
    QVERIFY(page->exportTo(svg));
    const QByteArray drawing = readTextFile(svg);
    QVERIFY(drawing.startsWith("<?xml"));
    QCOMPARE(ellipseCount(drawing), ellipses);

    // The same picture with a larger set: one ellipse a record.
    for (int i = 0; i < 40; ++i)
        f.add(QStringLiteral("Extra %1").arg(i), (i % 7) / 6.0, (i % 5) / 4.0, 0.5);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(chart->writeSvg(&buffer, QSize(800, 600)));
    // The added records all have a blue of 0.5, so none is black and each has a place in the
    // triangle as well: 43 ellipses there, 44 in the plot.
    QCOMPARE(ellipseCount(buffer.data()), ellipses + 40);
}

void TestDataCharts::exportFailureIsReported()
{
    ChartFixture f;
    auto* page = qobject_cast<CChartPage*>(f.show(false)->parentWidget());
    QTemporaryDir folder;
    // QTemporaryDir makes only its own folder, so the one named below it does not exist and the
    // file cannot be created.
    const QString name = folder.filePath(QStringLiteral("no such folder/chart.png"));
    // The answer has to stand ready before exportTo() is called, because the message box holds
    // that call until it is closed.
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
    QVERIFY(!page->exportTo(name));
    QVERIFY(answer.answered());
    QVERIFY2(answer.text().contains(name), qPrintable(answer.text()));
    QVERIFY(!QFile::exists(name));
}

void TestDataCharts::printAndCopy()
{
    ChartFixture f;
    CColourChartView* chart = f.show(true);
    QTemporaryDir folder;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("chart.pdf")));
    chart->print(&printer);
    // The file is read straight after print(), so print() must have finished the document by the
    // time it returns.
    QVERIFY(readTextFile(printer.outputFileName()).startsWith("%PDF"));

    auto* copy = chart->parentWidget()->findChild<QAction*>(QStringLiteral("actionChartCopy"));
    QVERIFY(copy);
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), chart->size() * chart->devicePixelRatioF());
}

TINTWISE_TEST_MAIN(TestDataCharts)
#include "tst_datacharts.moc"
