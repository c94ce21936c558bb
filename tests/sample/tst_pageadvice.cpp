// How the Sample and Match page tells a user in which way each result
// differs from the sample, how alike the picks are, and the best match over
// every table of the library.
#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "colour/MatchAdvice.h"
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageWidget.h"
#include "sample/CMatchDetails.h"
#include "sample/MatchAdviceText.h"
#include "sample/SamplePageFixture.h"
#include "sample/ViewFixture.h"
#include "sample/SamplePageActions.h"
#include "sampling/PickedColour.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "widgets/CElidedLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>

namespace {

QString detailsLine(const CColourImageWindow& page, const char* name)
{
    const auto* line = page.findChild<QLabel*>(QLatin1String(name));
    return line ? line->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
}

QColor swatchColour(const CColourImageWindow& page, const char* name)
{
    const auto* swatch = page.findChild<QLabel*>(QLatin1String(name));
    return swatch ? swatch->palette().color(QPalette::Window) : QColor();
}

LabColour labOf(double r, double g, double b)
{
    return rgbToLab(RgbColour{r, g, b});
}

} // namespace

class TestPageAdvice : public QObject
{
    Q_OBJECT

private slots:
    void rowsSayHowTheyDiffer();
    void detailsFollowTheSelectedRow();
    void multipleSelectionSpread_data();
    void multipleSelectionSpread();
    void allTablesRanksEveryTable();
    void allTablesEmpty_data();
    void allTablesEmpty();
    void pickSpreadBesideTheValues_data();
    void pickSpreadBesideTheValues();
    void bandSpreadFollowsItsAverage();
    void newerBandWinsTheSpread();
};

void TestPageAdvice::allTablesEmpty_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("message");
    QTest::addRow("two empty tables") << QStringList{"a.clrtable", "b.clrtable"}
                                      << "Every table of the library is empty, so a match cannot be attempted.";
    QTest::addRow("no table at all") << QStringList()
                                     << "The library folder holds no colour table, so a match cannot be attempted.";
}

// Nothing to rank over all tables: said as it is, and no rows are left.
void TestPageAdvice::allTablesEmpty()
{
    QFETCH(QStringList, tables);
    QFETCH(QString, message);
    PageSettings settings;
    for (const QString& table : qAsConst(tables))
        settings.writeTable(table, {QStringLiteral("# nothing here")});
    auto page = makePage(settings);
    page->findChild<QCheckBox*>(QStringLiteral("allTablesCheck"))->setChecked(true);
    page->showColour(0.5, 0.5, 0.5, CColourImageWindow::ColourShown::Colour);
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
    page->match(CColourImageWindow::MatchRun::Asked);
    QVERIFY(answer.answered());
    QCOMPARE(answer.text(), message);
    QCOMPARE(page->resultsTable()->rowCount(), 0);
}

void TestPageAdvice::pickSpreadBesideTheValues_data()
{
    QTest::addColumn<bool>("checkerboard");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("note");
    QTest::addRow("flat patch: uniform, 0") << false << QStringLiteral("uniform (ΔE00 0.00 / 0.00)") << false;
    QTest::addRow("black and white checkerboard: mixed, with its note") << true << QStringLiteral("mixed (ΔE00 ")
                                                                          << true;
}

// A click on the image measures how alike the square's pixels are; the word
// shows beside the values, the figures and the note under the image.
void TestPageAdvice::pickSpreadBesideTheValues()
{
    QFETCH(bool, checkerboard);
    QFETCH(QString, shown);
    QFETCH(bool, note);
    PageSettings settings;
    settings.writeTable(QStringLiteral("test.clrtable"), {QStringLiteral("0.5, 0.5, 0.5, Grey")});
    auto page = makePage(settings);
    QImage image(20, 20, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, checkerboard && (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(40, 90, 160));
    page->view()->setImage(&image);
    page->findChild<QComboBox*>(QStringLiteral("pickSizeCombo"))->setCurrentIndex(2);
    page->resize(1000, 600);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QTest::mouseClick(page->view()->imageWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(page->colourSelected());
    QCOMPARE(page->currentPick().spread.count, qint64(25));

    const auto* besideValues = page->findChild<QLabel*>(QStringLiteral("spreadLabel"));
    QVERIFY(besideValues && besideValues->isVisible());
    QVERIFY2(besideValues->text().startsWith(shown), qPrintable(besideValues->text()));
    const QString details = detailsLine(*page, "detailsSpread");
    QVERIFY2(details.startsWith(MatchAdviceText::spreadLine(page->currentPick().spread)), qPrintable(details));
    QCOMPARE(details.contains(QStringLiteral("its average may match no colour in it")), note);
    QCOMPARE(besideValues->toolTip().contains(QStringLiteral("may match no colour")), note);

    // A typed colour is no area: nothing is said of its uniformity.
    auto* value = page->findChild<QLineEdit*>(QStringLiteral("colourValueEdit"));
    value->setText(QStringLiteral("#336699"));
    QTest::keyClick(value, Qt::Key_Return);
    QCOMPARE(besideValues->text(), QString());
    QCOMPARE(detailsLine(*page, "detailsSpread"), QString());
    page->close();
}

namespace {

// A noisy photo-sized image, large enough that a band over it is averaged
// first and its spread measured after; its left column is one flat colour.
QImage noisyImage()
{
    QImage image(1100, 1000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x < 20 ? qRgb(40, 90, 160)
                                        : qRgb((x * 37 + y) % 256, (y * 11 + x / 7) % 256, ((x ^ y) * 3) % 256));
    return image;
}

// A shown page of image, matching against one grey entry.
auto shownPageOf(PageSettings& settings, QImage& image)
{
    settings.writeTable(QStringLiteral("test.clrtable"), {QStringLiteral("0.5, 0.5, 0.5, Grey")});
    auto page = makePage(settings);
    page->view()->setImage(&image);
    page->resize(1000, 600);
    page->show();
    return page;
}

// A rubber band from the widget's corner to end, clipped to the image.
void dragBand(CImageWidget* widget, const QPoint& end)
{
    sendMouse(widget, QEvent::MouseButtonPress, QPoint(0, 0));
    sendMouse(widget, QEvent::MouseMove, end);
    sendMouse(widget, QEvent::MouseButtonRelease, end);
}

} // namespace

// A band over a large area shows its average, values and matches at once;
// the spread line keeps the last pick's words (it never goes blank between
// picks) until the band's own figures come from the other threads, the same
// figures a pick made at once gives. A colour typed meanwhile drops them.
void TestPageAdvice::bandSpreadFollowsItsAverage()
{
    PageSettings settings;
    QImage image = noisyImage();
    auto page = shownPageOf(settings, image);
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    CImageWidget* widget = page->view()->imageWidget();
    const auto* besideValues = page->findChild<QLabel*>(QStringLiteral("spreadLabel"));
    QVERIFY(besideValues);

    // A click on the flat column, matched: a uniform pick.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    page->match(CColourImageWindow::MatchRun::Asked);
    const QString uniform = besideValues->text();
    QVERIFY2(uniform.startsWith(QStringLiteral("uniform")), qPrintable(uniform));
    QVERIFY(!widget->spreadPending());

    page->actions().rubberBandSelect->trigger();
    QSignalSpy measured(widget, &CImageWidget::spreadMeasured);
    dragBand(widget, QPoint(widget->width() + 5, widget->height() + 5));
    const PickedColour whole = pickImageArea(image, image.rect(), ColourAveragingMode::Rgb, PixelReading());
    QVERIFY(widget->spreadPending());
    QCOMPARE(page->currentPick().lab.L, whole.lab.L);
    QCOMPARE(page->currentPick().spread.count, qint64(0));
    QCOMPARE(page->resultsTable()->rowCount(), 1);
    QCOMPARE(besideValues->text(), uniform);

    QVERIFY(measured.wait(30000));
    QCOMPARE(measured.count(), 1);
    QCOMPARE(page->currentPick().spread.count, whole.spread.count);
    QCOMPARE(page->currentPick().spread.median, whole.spread.median);
    QCOMPARE(page->currentPick().spread.percentile95, whole.spread.percentile95);
    QCOMPARE(besideValues->text(), MatchAdviceText::spreadShort(whole.spread));
    QVERIFY2(detailsLine(*page, "detailsSpread").startsWith(MatchAdviceText::spreadLine(whole.spread)),
             qPrintable(detailsLine(*page, "detailsSpread")));

    // A colour typed while a band's spread is measured is no area.
    dragBand(widget, QPoint(1104, 959));
    QVERIFY(widget->spreadPending());
    auto* value = page->findChild<QLineEdit*>(QStringLiteral("colourValueEdit"));
    value->setText(QStringLiteral("#336699"));
    QTest::keyClick(value, Qt::Key_Return);
    QCOMPARE(besideValues->text(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!widget->spreadPending(), 30000);
    QCoreApplication::processEvents();
    QCOMPARE(besideValues->text(), QString());
    QCOMPARE(page->currentPick().spread.count, qint64(0));
    page->close();
}

// Two bands in a row: the first's spread, still being measured, is dropped,
// and only the second's is reported and shown.
void TestPageAdvice::newerBandWinsTheSpread()
{
    PageSettings settings;
    QImage image = noisyImage();
    auto page = shownPageOf(settings, image);
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->actions().rubberBandSelect->trigger();
    CImageWidget* widget = page->view()->imageWidget();
    QSignalSpy measured(widget, &CImageWidget::spreadMeasured);

    dragBand(widget, QPoint(widget->width() + 5, widget->height() + 5));
    const QRect second(0, 0, 1100, 960);
    dragBand(widget, QPoint(1104, 959));
    QVERIFY(measured.wait(30000));
    QTRY_VERIFY_WITH_TIMEOUT(!widget->spreadPending(), 30000);
    QCoreApplication::processEvents();
    QCOMPARE(measured.count(), 1);
    const PickedColour expected = pickImageArea(image, second, ColourAveragingMode::Rgb, PixelReading());
    QCOMPARE(page->currentPick().lab.L, expected.lab.L);
    QCOMPARE(page->currentPick().spread.count, expected.spread.count);
    QCOMPARE(page->currentPick().spread.median, expected.spread.median);
    const auto* besideValues = page->findChild<QLabel*>(QStringLiteral("spreadLabel"));
    QCOMPARE(besideValues->text(), MatchAdviceText::spreadShort(expected.spread));
    page->close();
}

// Each row's terms and sentence are those of its library colour against the
// sample, and its tool tip holds them.
void TestPageAdvice::rowsSayHowTheyDiffer()
{
    PageSettings settings;
    settings.writeTable(QStringLiteral("test.clrtable"),
                        {QStringLiteral("0.60, 0.60, 0.60, Lighter grey"), QStringLiteral("0.5, 0.5, 0.5, Same grey"),
                         QStringLiteral("0.55, 0.40, 0.40, Dusty rose")});
    auto page = makePage(settings);
    page->showColour(0.5, 0.5, 0.5, CColourImageWindow::ColourShown::Colour);
    page->match(CColourImageWindow::MatchRun::Asked);
    CMatchResultsTable* rows = page->resultsTable();
    QCOMPARE(rows->rowCount(), 3);
    const LabColour sample = labOf(0.5, 0.5, 0.5);
    for (int row = 0; row < rows->rowCount(); ++row) {
        const MatchResult& result = rows->listed().at(row);
        const DeltaE2000Terms terms = deltaE2000Terms(result.lab, sample);
        QCOMPARE(resultData(rows, row, 0, CMatchResultsModel::AdviceRole), MatchAdviceText::adviceLine(terms));
        QCOMPARE(resultData(rows, row, 0, CMatchResultsModel::TermsRole), MatchAdviceText::termsLine(terms));
        const QString tip = resultData(rows, row, CMatchResultsModel::ScoreColumn, Qt::ToolTipRole);
        QVERIFY2(tip.contains(matchAdvice(terms)), qPrintable(tip));
        QVERIFY2(tip.contains(MatchAdviceText::signedTerm(terms.lightness)), qPrintable(tip));
    }
    QCOMPARE(resultName(rows, 0), QStringLiteral("Same grey"));
    QCOMPARE(resultData(rows, 0, 0, CMatchResultsModel::AdviceRole),
             QStringLiteral("Compared with the sample: no visible difference."));
    const int lighter = resultName(rows, 1) == QStringLiteral("Lighter grey") ? 1 : 2;
    QVERIFY(resultData(rows, lighter, 0, CMatchResultsModel::AdviceRole).contains(QStringLiteral("lighter")));
    QVERIFY(resultData(rows, lighter, 0, CMatchResultsModel::TermsRole).startsWith(QStringLiteral("ΔL′/S_L +")));
}

void TestPageAdvice::detailsFollowTheSelectedRow()
{
    PageSettings settings;
    settings.writeTable(QStringLiteral("test.clrtable"),
                        {QStringLiteral("0.5, 0.5, 0.5, Same grey"), QStringLiteral("0.3, 0.3, 0.3, Dark grey")});
    auto page = makePage(settings);
    // Before a match the area says what it is for.
    QCOMPARE(detailsLine(*page, "detailsName"), QString());
    QVERIFY(!detailsLine(*page, "detailsAdvice").isEmpty());

    page->showColour(0.5, 0.5, 0.5, CColourImageWindow::ColourShown::Colour);
    page->match(CColourImageWindow::MatchRun::Asked);
    CMatchResultsTable* rows = page->resultsTable();
    // The best row is detailed at once.
    QCOMPARE(rows->currentResult(), 0);
    QCOMPARE(detailsLine(*page, "detailsName"), QStringLiteral("Same grey: Visually identical, 100% match"));
    QCOMPARE(swatchColour(*page, "sampleSwatch"), QColor(QStringLiteral("#808080")));
    QCOMPARE(swatchColour(*page, "librarySwatch"), QColor(QStringLiteral("#808080")));

    // A click on the other row details it.
    const QRect cell = rows->visualRect(rows->model()->index(1, CMatchResultsModel::EntryColumn));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(rows->currentResult(), 1);
    QVERIFY(detailsLine(*page, "detailsName").startsWith(QStringLiteral("Dark grey: ")));
    QCOMPARE(detailsLine(*page, "detailsAdvice"), resultData(rows, 1, 0, CMatchResultsModel::AdviceRole));
    QVERIFY(detailsLine(*page, "detailsAdvice").contains(QStringLiteral("clearly darker")));
    QCOMPARE(detailsLine(*page, "detailsTerms"), resultData(rows, 1, 0, CMatchResultsModel::TermsRole));
    QCOMPARE(swatchColour(*page, "librarySwatch"), QColor(QStringLiteral("#4d4d4d")));
    QCOMPARE(swatchColour(*page, "sampleSwatch"), QColor(QStringLiteral("#808080")));

    // A new image empties the rows, and the details with them.
    page->reset(CColourImageWindow::Reset::ImageOnly);
    QCOMPARE(detailsLine(*page, "detailsName"), QString());
    QCOMPARE(detailsLine(*page, "detailsTerms"), QString());
    page->close();
}

void TestPageAdvice::multipleSelectionSpread_data()
{
    QTest::addColumn<RgbColour>("first");
    QTest::addColumn<RgbColour>("second");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("note");
    QTest::addRow("one grey twice: uniform") << RgbColour{0.5, 0.5, 0.5} << RgbColour{0.5, 0.5, 0.5}
                                             << QStringLiteral("uniform") << false;
    QTest::addRow("two near greys: textured") << RgbColour{0.5, 0.5, 0.5} << RgbColour{0.52, 0.52, 0.52}
                                              << QStringLiteral("textured") << false;
    QTest::addRow("red and blue: mixed, with its note") << RgbColour{1, 0, 0} << RgbColour{0, 0, 1}
                                                        << QStringLiteral("mixed") << true;
}

// The largest difference between two picks, with its word; a mixed set is
// told that its average may match none of them.
void TestPageAdvice::multipleSelectionSpread()
{
    QFETCH(RgbColour, first);
    QFETCH(RgbColour, second);
    QFETCH(QString, word);
    QFETCH(bool, note);
    PageSettings settings;
    settings.writeTable(QStringLiteral("test.clrtable"), {QStringLiteral("0.5, 0.5, 0.5, Grey")});
    auto page = makePage(settings);
    page->actions().multipleSelection->trigger();
    page->addToMultipleSelection(first, QRect(1, 1, 1, 1));
    QCOMPARE(detailsLine(*page, "detailsSpread"), QString());
    page->addToMultipleSelection(second, QRect(5, 5, 1, 1));
    const QString spread = detailsLine(*page, "detailsSpread");
    const double largest = deltaE2000(rgbToLab(first), rgbToLab(second));
    QVERIFY2(spread.startsWith(MatchAdviceText::pairSpreadLine(largest, 2)), qPrintable(spread));
    QVERIFY2(spread.contains(QStringLiteral(": ") + word), qPrintable(spread));
    QCOMPARE(spread.contains(QStringLiteral("may match no colour")), note);
}

void TestPageAdvice::allTablesRanksEveryTable()
{
    PageSettings settings;
    settings.writeTable(QStringLiteral("Reds.clrtable"),
                        {QStringLiteral("1, 0, 0, Red"), QStringLiteral("0.8, 0, 0, Dark red")});
    settings.writeTable(QStringLiteral("Blues.clrtable"),
                        {QStringLiteral("0, 0, 1, Blue"), QStringLiteral("0.98, 0.02, 0.02, Nearly red")});
    settings->set(CAppSettings::MaxRecordsDisplay, 3);
    auto page = makePage(settings);
    auto* allTables = page->findChild<QCheckBox*>(QStringLiteral("allTablesCheck"));
    QVERIFY(allTables);
    page->showColour(1.0, 0.0, 0.0, CColourImageWindow::ColourShown::Colour);
    page->match(CColourImageWindow::MatchRun::Asked);
    CMatchResultsTable* rows = page->resultsTable();
    // One table: the chooser's first, Blues.
    QCOMPARE(resultName(rows, 0), QStringLiteral("Nearly red"));
    QCOMPARE(resultData(rows, 0, 0, CMatchResultsModel::TableRole), QString());

    // Checked, the rows change at once and come from both tables, each
    // naming its own.
    allTables->setChecked(true);
    QCOMPARE(rows->rowCount(), 3);
    QStringList listed;
    for (int row = 0; row < rows->rowCount(); ++row)
        listed << resultName(rows, row) + QStringLiteral(" / ") + resultData(rows, row, 0, CMatchResultsModel::TableRole);
    QCOMPARE(listed, (QStringList{"Red / Reds", "Nearly red / Blues", "Dark red / Reds"}));
    QVERIFY(resultData(rows, 1, 0, Qt::ToolTipRole).contains(QStringLiteral("(Blues)")));

    // A table changed on disk is read again for the next match.
    settings.writeTable(QStringLiteral("Blues.clrtable"),
                        {QStringLiteral("0, 0, 1, Blue"), QStringLiteral("1, 0, 0, Exactly red")});
    page->match(CColourImageWindow::MatchRun::Asked);
    QStringList names;
    for (int row = 0; row < 2; ++row)
        names << resultName(rows, row);
    names.sort();
    QCOMPARE(names, (QStringList{"Exactly red", "Red"}));

    // Unchecked, the chosen table as it was loaded when chosen.
    allTables->setChecked(false);
    QCOMPARE(resultName(rows, 0), QStringLiteral("Nearly red"));
    QCOMPARE(resultData(rows, 0, 0, CMatchResultsModel::TableRole), QString());
}

TINTWISE_TEST_MAIN(TestPageAdvice)
#include "tst_pageadvice.moc"
