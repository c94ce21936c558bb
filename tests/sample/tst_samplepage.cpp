// The Sample and Match page on its own: title prefix, picking commands, the
// colour display and its buttons.
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageWidget.h"
#include "sample/SamplePageFixture.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "tables/CLibColourTable.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QMessageBox>
#include <QSignalSpy>
#include <QToolButton>

class TestSamplePage : public QObject
{
    Q_OBJECT

private:
    static QToolButton* button(CColourImageWindow* page, const char* command)
    {
        return page->findChild<QToolButton*>(QStringLiteral("button") + QLatin1String(command));
    }
    static QLabel* label(CColourImageWindow* page, const QString& name)
    {
        return page->findChild<QLabel*>(name);
    }

private slots:
    void titlePrefix()
    {
        PageSettings settings;
        auto page = makePage(settings);
        QCOMPARE(page->titlePrefix(), QString());

        QTemporaryDir pictures;
        QDir(pictures.path()).mkdir(QStringLiteral("Pictures"));
        const QString folder = pictures.filePath(QStringLiteral("Pictures"));
        // Through a "." so that only the canonical form reads plainly.
        page->setImageFileName(folder + QStringLiteral("/./leaf.png"));
        QCOMPARE(page->titlePrefix(),
                 QStringLiteral("leaf.png - ") + QDir::toNativeSeparators(QFileInfo(folder).canonicalFilePath())
                     + QStringLiteral(" - "));

        page->setImageFileName(pictures.filePath(QStringLiteral("gone/leaf.png")));
        QCOMPARE(page->titlePrefix(), QStringLiteral("leaf.png - "));
    }

    void startsWithClickPickingSingleSelectionAndNoColour()
    {
        PageSettings settings;
        auto page = makePage(settings);
        QCOMPARE(page->pickMethod(), PickMethod::Click);
        QCOMPARE(page->selectionMode(), SelectionMode::Single);
        QVERIFY(button(page.get(), "ClickSelect")->isChecked());
        QVERIFY(!button(page.get(), "RubberBandSelect")->isChecked());
        QVERIFY(button(page.get(), "SingleSelection")->isChecked());
        QVERIFY(!button(page.get(), "MultipleSelection")->isChecked());
        QVERIFY(!page->colourSelected());
        for (const char* command : {"MatchLibraryColour", "AddColourToDataSet", "AddColourToLibrary"})
            QVERIFY2(!button(page.get(), command)->isEnabled(), command);
        QVERIFY(!button(page.get(), "ClearMultipleSelection")->isEnabled());
        QVERIFY(button(page.get(), "MaintainLibrary")->isEnabled());
        QVERIFY(label(page.get(), "legendLabel")->isHidden());
    }

    // The pick size returns to 1x1 with every change of pick method, even
    // for the rubber band, which does not use it.
    void pickMethodResetsPickSize_data()
    {
        QTest::addColumn<int>("method");
        QTest::addRow("rubber band") << int(PickMethod::RubberBand);
        QTest::addRow("click") << int(PickMethod::Click);
    }

    void pickMethodResetsPickSize()
    {
        QFETCH(int, method);
        PageSettings settings;
        auto page = makePage(settings);
        auto* sizes = page->findChild<QComboBox*>(QStringLiteral("pickSizeCombo"));
        QCOMPARE(sizes->count(), 5);
        QCOMPARE(sizes->itemText(4), QStringLiteral("9x9"));
        sizes->setCurrentIndex(3);
        QCOMPARE(page->view()->imageWidget()->pickSize(), 7);

        const bool rubberBand = PickMethod(method) == PickMethod::RubberBand;
        (rubberBand ? page->actions().rubberBandSelect : page->actions().clickSelect)->trigger();
        QCOMPARE(page->pickMethod(), PickMethod(method));
        QCOMPARE(sizes->currentIndex(), 0);
        QCOMPARE(page->view()->imageWidget()->pickSize(), 1);
        QCOMPARE(button(page.get(), "ClickSelect")->isChecked(), !rubberBand);
        QCOMPARE(button(page.get(), "RubberBandSelect")->isChecked(), rubberBand);
    }

    // Clicking the checked button again keeps it checked.
    void checkedPickButtonStaysChecked()
    {
        PageSettings settings;
        auto page = makePage(settings);
        QToolButton* click = button(page.get(), "ClickSelect");
        click->click();
        QVERIFY(click->isChecked());
        QCOMPARE(page->pickMethod(), PickMethod::Click);
        button(page.get(), "RubberBandSelect")->click();
        QVERIFY(!click->isChecked());
        QVERIFY(button(page.get(), "RubberBandSelect")->isChecked());
    }

    void showColourFillsDisplayAndEnablesCommands()
    {
        PageSettings settings;
        auto page = makePage(settings);
        page->showColour(1.0, 0.5, 0.0, CColourImageWindow::ColourShown::Colour);

        QVERIFY(page->colourSelected());
        QCOMPARE(label(page.get(), "rgbValue0")->text(), QStringLiteral("255"));
        QCOMPARE(label(page.get(), "rgbValue1")->text(), QStringLiteral("127"));
        QCOMPARE(label(page.get(), "rgbValue2")->text(), QStringLiteral("0"));
        QVERIFY(!label(page.get(), "labValue0")->text().isEmpty());
        QVERIFY(!label(page.get(), "legendLabel")->isHidden());
        QCOMPARE(label(page.get(), "swatch")->styleSheet(), QStringLiteral("QLabel#swatch { background-color:#ff8000; }"));
        for (const char* command : {"MatchLibraryColour", "AddColourToDataSet", "AddColourToLibrary"})
            QVERIFY2(button(page.get(), command)->isEnabled(), command);

        // The configuration dialog changed the format: only the RGB texts follow.
        const QString lightness = label(page.get(), "labValue0")->text();
        settings->set(CAppSettings::RgbFormat, 2);
        page->refreshRgbLabels();
        QCOMPARE(label(page.get(), "rgbValue0")->text(), QStringLiteral("0xff"));
        QCOMPARE(label(page.get(), "rgbValue1")->text(), QStringLiteral("0x7f"));
        QCOMPARE(label(page.get(), "labValue0")->text(), lightness);

        page->reset(CColourImageWindow::Reset::ImageOnly);
        QVERIFY(!page->colourSelected());
        QVERIFY(label(page.get(), "rgbValue0")->isHidden());
        QVERIFY(!button(page.get(), "MatchLibraryColour")->isEnabled());
    }

    void selectionModeChangeEmptiesSelectionButKeepsColour()
    {
        PageSettings settings;
        auto page = makePage(settings);
        page->actions().multipleSelection->trigger();
        QVERIFY(button(page.get(), "MultipleSelection")->isChecked());
        QVERIFY(!button(page.get(), "SingleSelection")->isChecked());
        page->addToMultipleSelection(RgbColour{1, 0, 0}, QRect(0, 0, 1, 1));
        page->addToMultipleSelection(RgbColour{1, 0, 0}, QRect(4, 4, 1, 1));
        QCOMPARE(page->itemCount(), 2);

        page->actions().singleSelection->trigger();
        QCOMPARE(page->selectionMode(), SelectionMode::Single);
        QCOMPARE(page->itemCount(), 0);
        for (const CMultipleSelect* item = page->items(); item != page->items() + 8; ++item) {
            QVERIFY(!item->used);
            QVERIFY(item->frame->isHidden());
        }
        QVERIFY(!button(page.get(), "ClearMultipleSelection")->isEnabled());
        QVERIFY(page->colourSelected());
        QCOMPARE(label(page.get(), "rgbValue0")->text(), QStringLiteral("255"));
    }

    // A new image clears the zoom, the multiple selection, the colour and the
    // results; the pick method, selection mode and pick size stay.
    void newImageResetsSamplingButKeepsPicking()
    {
        PageSettings settings;
        settings.writeTable(QStringLiteral("test.clrtable"), {QStringLiteral("1, 0, 0, Red"), QStringLiteral("0, 0, 1, Blue")});
        auto page = makePage(settings);
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        page->view()->setImage(&image);

        page->actions().rubberBandSelect->trigger();
        auto* sizes = page->findChild<QComboBox*>(QStringLiteral("pickSizeCombo"));
        sizes->setCurrentIndex(2);
        page->actions().multipleSelection->trigger();
        page->addToMultipleSelection(RgbColour{1, 0, 0}, QRect(2, 2, 5, 5));
        page->match(CColourImageWindow::MatchRun::Asked);
        QCOMPARE(page->resultsTable()->rowCount(), 2);
        page->view()->zoom(7);
        QCOMPARE(page->view()->zoomIndex(), 8);

        QImage next(10, 10, QImage::Format_RGB32);
        next.fill(Qt::blue);
        page->view()->setImage(&next);

        QCOMPARE(page->pickMethod(), PickMethod::RubberBand);
        QVERIFY(button(page.get(), "RubberBandSelect")->isChecked());
        QCOMPARE(page->selectionMode(), SelectionMode::Multiple);
        QVERIFY(button(page.get(), "MultipleSelection")->isChecked());
        QCOMPARE(sizes->currentIndex(), 2);
        QCOMPARE(page->view()->imageWidget()->pickSize(), 5);

        QCOMPARE(page->view()->zoomIndex(), 7);
        QCOMPARE(page->itemCount(), 0);
        QVERIFY(!page->items()[0].used);
        QVERIFY(page->items()[0].frame->isHidden());
        QVERIFY(!button(page.get(), "ClearMultipleSelection")->isEnabled());
        QVERIFY(!page->colourSelected());
        QVERIFY(label(page.get(), "rgbValue0")->isHidden());
        for (const char* command : {"MatchLibraryColour", "AddColourToDataSet", "AddColourToLibrary"})
            QVERIFY2(!button(page.get(), command)->isEnabled(), command);
        QVERIFY(page->results().isEmpty());
        QCOMPARE(page->resultsTable()->rowCount(), 0);
        QCOMPARE(page->libraryTable()->count(), 2);
    }

    // The page asks its window to record the colour; without one it asks nothing.
    void addColourToDataSetAsksTheWindow()
    {
        PageSettings settings;
        auto page = makePage(settings);
        QSignalSpy requested(page.get(), &CColourImageWindow::addColourToDataSetRequested);
        QVERIFY(!page->actions().addToDataSet->isEnabled());
        page->addCurrentToDataSet();
        QCOMPARE(requested.count(), 0);

        page->showColour(0.25, 0.5, 0.75, CColourImageWindow::ColourShown::Colour);
        button(page.get(), "AddColourToDataSet")->click();
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.at(0).at(0).toDouble(), 0.25);
        QCOMPARE(requested.at(0).at(1).toDouble(), 0.5);
        QCOMPARE(requested.at(0).at(2).toDouble(), 0.75);
    }

    void addToLibraryWithoutColourIsRefused()
    {
        PageSettings settings;
        auto page = makePage(settings);
        ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
        page->addCurrentToLibrary();
        QVERIFY(answer.answered());
        QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
        QCOMPARE(answer.text(), QStringLiteral("Please  first match the colour ...."));
        QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    }
};

TINTWISE_TEST_MAIN(TestSamplePage)
#include "tst_samplepage.moc"
