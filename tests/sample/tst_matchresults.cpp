// Matching on the Sample and Match page: the warnings, the listing rule as
// seen in the rows, the row texts and the automatic repeat.
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageWidget.h"
#include "sample/CMatchResultDelegate.h"
#include "sample/SamplePageFixture.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "tables/CLibColourTable.h"

#include <QAction>
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPainter>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QToolTip>

namespace {

QString greyLine(double value, const QString& name)
{
    return QStringLiteral("%1, %1, %1, %2").arg(value, 0, 'f', 4).arg(name);
}

// Six greys within Delta E 0.25 of grey 0.5, then three far colours.
QStringList closeAndFarTable()
{
    QStringList lines;
    for (int k = 0; k < 6; ++k)
        lines << greyLine(0.5 + 0.0005 * k, QStringLiteral("grey %1").arg(k));
    lines << QStringLiteral("1, 0, 0, Red") << QStringLiteral("0, 1, 0, Lime") << QStringLiteral("0, 0, 1, Blue");
    return lines;
}

} // namespace

class TestMatchResults : public QObject
{
    Q_OBJECT

private slots:
    // At least maxRecordsDisplay rows, then further rows while Delta E < 2.5,
    // 32 rows at most; a table smaller than the minimum lists every entry.
    void listingRule_data()
    {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<int>("maxRecords");
        QTest::addColumn<int>("expectedRows");

        QTest::addRow("close entries beyond the minimum") << closeAndFarTable() << 4 << 6;
        QTest::addRow("minimum reaches past the close entries") << closeAndFarTable() << 8 << 8;
        QTest::addRow("table smaller than the minimum")
            << QStringList{greyLine(0.5, "a"), greyLine(0.9, "b"), greyLine(0.1, "c")} << 4 << 3;
        QStringList forty;
        for (int k = 0; k < 40; ++k)
            forty << greyLine(0.5 + 0.0005 * k, QStringLiteral("grey %1").arg(k));
        QTest::addRow("forty close entries stop at 32") << forty << 1 << 32;
        // A value set in memory beyond the setting's range lists no more
        // than the range allows, however large the table.
        QStringList spread;
        for (int k = 0; k < 40; ++k)
            spread << greyLine(k / 39.0, QStringLiteral("grey %1").arg(k));
        QTest::addRow("huge minimum held to 8") << spread << 1000000 << 8;
    }

    void listingRule()
    {
        QFETCH(QStringList, table);
        QFETCH(int, maxRecords);
        QFETCH(int, expectedRows);

        PageSettings settings;
        settings->set(CAppSettings::MaxRecordsDisplay, maxRecords);
        settings.writeTable(QStringLiteral("test.clrtable"), table);
        auto page = makePage(settings);
        QAbstractItemModelTester tester(page->resultsTable()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        page->showColour(0.5, 0.5, 0.5, CColourImageWindow::ColourShown::Colour);
        page->match(CColourImageWindow::MatchRun::Asked);

        CMatchResultsTable* rows = page->resultsTable();
        QCOMPARE(rows->rowCount(), expectedRows);
        // The page keeps the listed rows only, no record per entry.
        QCOMPARE(page->results().count(), expectedRows);
        for (int i = 0; i < expectedRows; ++i)
            QCOMPARE(resultName(rows, i), page->results().at(i).name);
    }

    void rowTextsAndToolTip()
    {
        PageSettings settings;
        settings.writeTable(QStringLiteral("test.clrtable"),
                            {greyLine(0.525, "Lighter grey"), greyLine(0.5, "Same grey")});
        auto page = makePage(settings);
        CMatchResultsTable* rows = page->resultsTable();
        QCOMPARE(rows->toolTip(), QString());

        page->showColour(0.5, 0.5, 0.5, CColourImageWindow::ColourShown::Colour);
        page->match(CColourImageWindow::MatchRun::Asked);
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(resultName(rows, 0), QStringLiteral("Same grey"));
        QCOMPARE(resultScore(rows, 0), QStringLiteral("Visually identical\n100% match"));
        QCOMPARE(resultName(rows, 1), QStringLiteral("Lighter grey"));
        // Delta E 2.37 between the two greys.
        QCOMPARE(resultScore(rows, 1), QStringLiteral("Noticeably different\n93% match"));
        QCOMPARE(resultValues(rows, 0), QStringLiteral("R:127, G:127, B:127\nL:53.39, a:0.00, b:-0.01"));
        QCOMPARE(resultSwatch(rows, 1), QStringLiteral("#868686"));
        settings->set(CAppSettings::ScoreAsPercent, false);
        page->match(CColourImageWindow::MatchRun::Repeated);
        QCOMPARE(resultScore(rows, 1), QStringLiteral("Noticeably different\nΔE:2.4"));

        const QString tip = rows->toolTip();
        QVERIFY(tip.startsWith(QStringLiteral("Interpretation of results:<ul><li style='margin-bottom:5px;'>"
                                              "Visually identical - colours appear identical to the human eye</li>")));
        const QStringList bands{"Visually identical - ", "Visually similar - ", "Noticeably different - ",
                                "Significantly Different - colours are clearly different</li></ul>"};
        int at = 0;
        for (const QString& band : bands) {
            const int found = tip.indexOf(band, at);
            QVERIFY2(found >= at, qPrintable(band));
            at = found;
        }

        // The tool tip stays when the table is emptied.
        page->reset(CColourImageWindow::Reset::ImageOnly);
        QCOMPARE(rows->rowCount(), 0);
        QCOMPARE(rows->toolTip(), tip);
    }

    void noColourWarning()
    {
        PageSettings settings;
        settings.writeTable(QStringLiteral("test.clrtable"), closeAndFarTable());
        auto page = makePage(settings);
        {
            ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
            page->match(CColourImageWindow::MatchRun::Asked);
            QVERIFY(answer.answered());
            QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
            QCOMPARE(answer.text(), QStringLiteral("No Colour has been selected for matching."));
            QCOMPARE(answer.icon(), int(QMessageBox::Warning));
        }
        // The automatic repeat stays silent.
        page->match(CColourImageWindow::MatchRun::Repeated);
        QCOMPARE(page->resultsTable()->rowCount(), 0);
        QVERIFY(page->results().isEmpty());
    }

    // The warning names the selected table by the text before its first dot,
    // also in the automatic repeat, and leaves the table empty.
    void emptyLibraryWarning_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("expectedName");
        // The chooser's name: the stored choice's base name cut "my.colours"
        // short, and after a change of folder named a table of the old one.
        QTest::addRow("empty my.colours table") << "my.colours.clrtable" << "my.colours";
        QTest::addRow("no table at all") << "" << "";
    }

    void emptyLibraryWarning()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, expectedName);
        PageSettings settings;
        if (!fileName.isEmpty())
            settings->set(CAppSettings::SelectedLibrary,
                          settings.writeTable(fileName, {QStringLiteral("# nothing here")}));
        auto page = makePage(settings);
        page->showColour(0.5, 0.5, 0.5, CColourImageWindow::ColourShown::Colour);
        const QString expected =
            expectedName.isEmpty()
                ? QStringLiteral("The library folder holds no colour table, so a match cannot be attempted.")
                : QStringLiteral("The %1 Colour Match Library is empty, so a match cannot be attempted.").arg(expectedName);
        for (const auto run : {CColourImageWindow::MatchRun::Asked, CColourImageWindow::MatchRun::Repeated}) {
            ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
            page->match(run);
            QVERIFY(answer.answered());
            QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
            QCOMPARE(answer.text(), expected);
            QCOMPARE(page->resultsTable()->rowCount(), 0);
        }
    }

    void automaticRepeatFollowsSettings()
    {
        PageSettings settings;
        settings.writeTable(QStringLiteral("test.clrtable"), closeAndFarTable());
        settings.writeTable(QStringLiteral("other.clrtable"), closeAndFarTable());
        settings->set(CAppSettings::SelectedLibrary,
                      QFileInfo(settings.libraryPath("test.clrtable")).canonicalFilePath());
        auto page = makePage(settings);
        CMatchResultsTable* rows = page->resultsTable();
        page->showColour(0.5, 0.5, 0.5, CColourImageWindow::ColourShown::Colour);

        // Nothing before a match has been run.
        page->match(CColourImageWindow::MatchRun::Repeated);
        QCOMPARE(rows->rowCount(), 0);

        page->match(CColourImageWindow::MatchRun::Asked);
        QCOMPARE(resultScore(rows, 0), QStringLiteral("Visually identical\n100% match"));

        settings->set(CAppSettings::ScoreAsPercent, false);
        settings->set(CAppSettings::MaxRecordsDisplay, 8);
        page->match(CColourImageWindow::MatchRun::Repeated);
        QCOMPARE(resultScore(rows, 0), QStringLiteral("Visually identical\nΔE:0.0"));
        QCOMPARE(rows->rowCount(), 8);

        // A change of table keeps the rows but stops the repeat until the next match.
        auto* box = page->findChild<QComboBox*>(QStringLiteral("libraryCombo"));
        box->setCurrentIndex(box->findText(QStringLiteral("other")));
        QCOMPARE(rows->rowCount(), 8);
        settings->set(CAppSettings::MaxRecordsDisplay, 4);
        page->match(CColourImageWindow::MatchRun::Repeated);
        QCOMPARE(rows->rowCount(), 8);
        page->match(CColourImageWindow::MatchRun::Asked);
        QCOMPARE(rows->rowCount(), 6);
    }

    // Once a match has been run, each new colour is matched at once: a pick,
    // and every change of the multiple selection. Before the first match a
    // pick changes no rows.
    void rowsFollowEachNewColour()
    {
        PageSettings settings;
        settings.writeTable(QStringLiteral("test.clrtable"),
                            {QStringLiteral("1, 0, 0, Red"), QStringLiteral("0, 0, 1, Blue"),
                             QStringLiteral("0.5, 0, 0.5, Purple"), QStringLiteral("0, 1, 0, Lime")});
        auto page = makePage(settings);
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter(&image).fillRect(20, 0, 20, 20, Qt::blue);
        page->view()->setImage(&image);
        CImageWidget* widget = page->view()->imageWidget();
        CMatchResultsTable* rows = page->resultsTable();

        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(rows->rowCount(), 0);
        page->match(CColourImageWindow::MatchRun::Asked);
        QCOMPARE(resultName(rows, 0), QStringLiteral("Red"));

        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 5));
        QCOMPARE(resultName(rows, 0), QStringLiteral("Blue"));

        page->actions().multipleSelection->trigger();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(resultName(rows, 0), QStringLiteral("Red"));
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 5));
        QCOMPARE(resultName(rows, 0), QStringLiteral("Purple"));
        page->findChild<QToolButton*>(QStringLiteral("multipleSelectClear0"))->click();
        QCOMPARE(resultName(rows, 0), QStringLiteral("Blue"));
    }

    // A name wider than its cell ends in "…" and shows whole in a tool tip;
    // elsewhere the table's tool tip explains the bands.
    void longNamesAreElided()
    {
        PageSettings settings;
        const QString longName = QStringLiteral("A <very> long name ") + QString(60, QLatin1Char('x'));
        settings.writeTable(QStringLiteral("test.clrtable"),
                            {greyLine(0.5, longName), greyLine(0.9, QStringLiteral("Short"))});
        auto page = makePage(settings);
        page->resize(1000, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->showColour(0.5, 0.5, 0.5, CColourImageWindow::ColourShown::Colour);
        page->match(CColourImageWindow::MatchRun::Asked);
        CMatchResultsTable* rows = page->resultsTable();
        QCOMPARE(resultName(rows, 0), longName);

        const auto toolTipAt = [&](int row, int column) {
            const QRect cell = rows->visualRect(rows->model()->index(row, column));
            QHelpEvent event(QEvent::ToolTip, cell.center(), rows->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(rows->viewport(), &event);
            const QString text = QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
            QToolTip::hideText();
            return text;
        };
        const QRect cell = rows->visualRect(rows->model()->index(0, CMatchResultsModel::EntryColumn));
        const int width = cell.marginsRemoved(CMatchResultDelegate::padding()).width();
        const QString shown = CMatchResultDelegate::shownText(rows->fontMetrics(), longName, width);
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        // Every cell's tip starts with the row's whole name, as typed, and
        // says how the row differs from the sample.
        QCOMPARE(toolTipAt(0, CMatchResultsModel::EntryColumn).section(QLatin1Char('\n'), 0, 0), longName);
        QCOMPARE(CMatchResultDelegate::shownText(rows->fontMetrics(), QStringLiteral("Short"), width),
                 QStringLiteral("Short"));
        QCOMPARE(toolTipAt(1, CMatchResultsModel::EntryColumn).section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Short"));
        QVERIFY(toolTipAt(0, CMatchResultsModel::ScoreColumn).contains(QStringLiteral("no visible difference")));
        // Below the rows the list's own tip explains the bands.
        QCOMPARE(rows->toolTip().left(26), QStringLiteral("Interpretation of results:"));
        page->close();
    }

    void matchButtonRunsMatch()
    {
        PageSettings settings;
        settings.writeTable(QStringLiteral("test.clrtable"), closeAndFarTable());
        auto page = makePage(settings);
        auto* matchButton = page->findChild<QToolButton*>(QStringLiteral("buttonMatchLibraryColour"));
        page->showColour(1.0, 0.0, 0.0, CColourImageWindow::ColourShown::Colour);
        QVERIFY(matchButton->isEnabled());
        matchButton->click();
        QCOMPARE(resultName(page->resultsTable(), 0), QStringLiteral("Red"));
    }
};

TINTWISE_TEST_MAIN(TestMatchResults)
#include "tst_matchresults.moc"
