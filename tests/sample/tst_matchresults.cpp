// Matching on the Sample and Match page: the warnings, the listing rule as
// seen in the rows, the row texts and the automatic repeat.
#include "sample/CColourImageWindow.h"
#include "tables/CLibColourTable.h"

#include "sample/SamplePageFixture.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QMessageBox>
#include <QToolButton>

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
    }

    void listingRule()
    {
        QFETCH(QStringList, table);
        QFETCH(int, maxRecords);
        QFETCH(int, expectedRows);

        PageSettings settings;
        settings->maxRecordsDisplay = maxRecords;
        settings.writeTable(QStringLiteral("test.clrtable"), table);
        auto page = makePage();
        page->showColour(0.5, 0.5, 0.5, false);
        page->match(false);

        QTableWidget* rows = page->resultsTable();
        QCOMPARE(rows->rowCount(), expectedRows);
        QCOMPARE(page->results().size(), table.size());
        for (int i = 0; i < expectedRows; ++i)
            QCOMPARE(resultName(rows, i), page->results().at(i)->name);
        QCOMPARE(resultName(rows, 0), QString(table.size() == 3 ? "a" : "grey 0"));
    }

    void rowTextsAndToolTip()
    {
        PageSettings settings;
        settings.writeTable(QStringLiteral("test.clrtable"),
                            {greyLine(0.525, "Lighter grey"), greyLine(0.5, "Same grey")});
        auto page = makePage();
        QTableWidget* rows = page->resultsTable();
        QCOMPARE(rows->toolTip(), QString());

        page->showColour(0.5, 0.5, 0.5, false);
        page->match(false);
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(resultName(rows, 0), QStringLiteral("Same grey"));
        QCOMPARE(resultScore(rows, 0), QStringLiteral("Visually identical\n100% match"));
        QCOMPARE(resultName(rows, 1), QStringLiteral("Lighter grey"));
        // Delta E 2.37 between the two greys.
        QCOMPARE(resultScore(rows, 1), QStringLiteral("Noticably different\n93% match"));
        QCOMPARE(resultValues(rows, 0), QStringLiteral("R:127, G:127, B:127<br />L:53.39, a:0.00, b:-0.01<br />"));
        const auto* swatch = qobject_cast<QLabel*>(rows->cellWidget(1, 0));
        QVERIFY(swatch);
        QCOMPARE(swatch->styleSheet(), QStringLiteral("background-color:#868686;"));
        settings->rgbDifference = false;
        page->match(true);
        QCOMPARE(resultScore(rows, 1), QStringLiteral("Noticably different\nΔE:2.4"));

        const QString tip = rows->toolTip();
        QVERIFY(tip.startsWith(QStringLiteral("Interpretation of results:<ul><li style='margin-bottom:5px;'>"
                                              "Visually identical - colours appear identical to the human eye</li>")));
        const QStringList bands{"Visually identical - ", "Visually similar - ", "Noticably different - ",
                                "Significantly Different - colours are clearly different</li></ul>"};
        int at = 0;
        for (const QString& band : bands) {
            const int found = tip.indexOf(band, at);
            QVERIFY2(found >= at, qPrintable(band));
            at = found;
        }

        // The tool tip stays when the table is emptied.
        page->reset(false);
        QCOMPARE(rows->rowCount(), 0);
        QCOMPARE(rows->toolTip(), tip);
    }

    void noColourWarning()
    {
        PageSettings settings;
        settings.writeTable(QStringLiteral("test.clrtable"), closeAndFarTable());
        auto page = makePage();
        {
            ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
            page->match(false);
            QVERIFY(answer.answered());
            QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
            QCOMPARE(answer.text(), QStringLiteral("No Colour has been selected for matching."));
            QCOMPARE(answer.icon(), int(QMessageBox::Warning));
        }
        // The automatic repeat stays silent.
        page->match(true);
        QCOMPARE(page->resultsTable()->rowCount(), 0);
        QVERIFY(page->results().isEmpty());
    }

    // The warning names the selected table by the text before its first dot,
    // also in the automatic repeat, and leaves the table empty.
    void emptyLibraryWarning_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("expectedName");
        QTest::addRow("empty my.colours table") << "my.colours.clrtable" << "my";
        QTest::addRow("no table at all") << "" << "selected";
    }

    void emptyLibraryWarning()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, expectedName);
        PageSettings settings;
        if (!fileName.isEmpty())
            settings->selectedLibrary = settings.writeTable(fileName, {QStringLiteral("# nothing here")});
        auto page = makePage();
        page->showColour(0.5, 0.5, 0.5, false);
        const QString expected =
            QStringLiteral("The %1 Colour Match Library is empty, so a match cannot be attempted.").arg(expectedName);
        for (bool automatic : {false, true}) {
            ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
            page->match(automatic);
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
        settings->selectedLibrary = QFileInfo(settings.libraryPath("test.clrtable")).canonicalFilePath();
        auto page = makePage();
        QTableWidget* rows = page->resultsTable();
        page->showColour(0.5, 0.5, 0.5, false);

        // Nothing before a match has been run.
        page->match(true);
        QCOMPARE(rows->rowCount(), 0);

        page->match(false);
        QCOMPARE(resultScore(rows, 0), QStringLiteral("Visually identical\n100% match"));

        settings->rgbDifference = false;
        settings->maxRecordsDisplay = 8;
        page->match(true);
        QCOMPARE(resultScore(rows, 0), QStringLiteral("Visually identical\nΔE:0.0"));
        QCOMPARE(rows->rowCount(), 8);

        // A change of table keeps the rows but stops the repeat until the next match.
        auto* box = page->findChild<QComboBox*>(QStringLiteral("libraryCombo"));
        box->setCurrentIndex(box->findText(QStringLiteral("other")));
        QCOMPARE(rows->rowCount(), 8);
        settings->maxRecordsDisplay = 4;
        page->match(true);
        QCOMPARE(rows->rowCount(), 8);
        page->match(false);
        QCOMPARE(rows->rowCount(), 6);
    }

    void matchButtonRunsMatch()
    {
        PageSettings settings;
        settings.writeTable(QStringLiteral("test.clrtable"), closeAndFarTable());
        auto page = makePage();
        auto* matchButton = page->findChild<QToolButton*>(QStringLiteral("buttonMatchLibraryColour"));
        page->showColour(1.0, 0.0, 0.0, false);
        QVERIFY(matchButton->isEnabled());
        matchButton->click();
        QCOMPARE(resultName(page->resultsTable(), 0), QStringLiteral("Red"));
    }
};

TINTWISE_TEST_MAIN(TestMatchResults)
#include "tst_matchresults.moc"
