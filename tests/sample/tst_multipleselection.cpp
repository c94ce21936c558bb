// The multiple selection: at most eight items, removal shifts the later items
// down, and the current colour is the average of the items.
#include "colour/ColourConversions.h"
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageWidget.h"
#include "sample/SamplePageFixture.h"
#include "support/TestMain.h"

#include <QAction>
#include <QFrame>
#include <QImage>
#include <QToolButton>

class TestMultipleSelection : public QObject
{
    Q_OBJECT

private:
    static QToolButton* clearAllButton(CColourImageWindow* page)
    {
        return page->findChild<QToolButton*>(QStringLiteral("buttonClearMultipleSelection"));
    }
    static QLabel* maximumLabel(CColourImageWindow* page)
    {
        return page->findChild<QLabel*>(QStringLiteral("maximumLabel"));
    }
    static QLabel* numberLabel(const CMultipleSelect& item)
    {
        return item.frame->findChildren<QLabel*>().first();
    }
    // Item i of a test selection: grey i/10 picked at (i*10, i*10).
    static RgbColour grey(int i) { return RgbColour{i / 10.0, i / 10.0, i / 10.0}; }
    static QRect area(int i) { return QRect(i * 10, i * 10, 3, 3); }

    static std::unique_ptr<CColourImageWindow> pageWithItems(PageSettings& settings, int count, int first = 1,
                                                             QImage* image = nullptr)
    {
        auto page = makePage(settings);
        if (image)
            page->view()->setImage(image);
        page->actions().multipleSelection->trigger();
        for (int i = first; i < first + count; ++i)
            page->addToMultipleSelection(grey(i), area(i));
        return page;
    }

    static void compareColour(const RgbColour& actual, const RgbColour& expected)
    {
        QCOMPARE(actual.r, expected.r);
        QCOMPARE(actual.g, expected.g);
        QCOMPARE(actual.b, expected.b);
    }

private slots:
    void ninthPickIsRefused()
    {
        PageSettings settings;
        auto page = pageWithItems(settings, 8);
        QCOMPARE(page->itemCount(), 8);
        QVERIFY(clearAllButton(page.get())->isEnabled());
        QVERIFY(maximumLabel(page.get())->isHidden());
        for (int i = 0; i < 8; ++i) {
            QVERIFY(page->items()[i].used);
            QVERIFY(!page->items()[i].frame->isHidden());
            QCOMPARE(numberLabel(page->items()[i])->text(), QStringLiteral("%1:").arg(i + 1));
        }

        page->addToMultipleSelection(RgbColour{1, 0, 0}, QRect(90, 90, 1, 1));
        QCOMPARE(page->itemCount(), 8);
        QVERIFY(!maximumLabel(page.get())->isHidden());
        QCOMPARE(maximumLabel(page.get())->text(), QStringLiteral("<font color='Crimson'>Maximum 8 Items</font>"));
        compareColour(page->items()[7].colour, grey(8));
        QCOMPARE(page->items()[7].rectangle, area(8));
    }

    void removingItemShiftsLaterItems()
    {
        PageSettings settings;
        auto page = pageWithItems(settings, 5);
        page->findChild<QToolButton*>(QStringLiteral("multipleSelectClear2"))->click();
        QCOMPARE(page->itemCount(), 4);
        const int kept[] = {1, 2, 4, 5};
        QList<RgbColour> colours;
        for (int i = 0; i < 4; ++i) {
            const CMultipleSelect& item = page->items()[i];
            QVERIFY(item.used);
            QVERIFY(!item.frame->isHidden());
            compareColour(item.colour, grey(kept[i]));
            QCOMPARE(item.rectangle, area(kept[i]));
            QCOMPARE(numberLabel(item)->text(), QStringLiteral("%1:").arg(i + 1));
            colours << grey(kept[i]);
        }
        for (int i = 4; i < 8; ++i) {
            QVERIFY(!page->items()[i].used);
            QVERIFY(page->items()[i].frame->isHidden());
        }
        // The swatch follows the colour that moved into its place.
        QVERIFY(page->items()[2].swatch->styleSheet().contains(QStringLiteral("rgb(102,102,102)")));
        QVERIFY(maximumLabel(page.get())->isHidden());
        QVERIFY(clearAllButton(page.get())->isEnabled());
        compareColour(page->currentColour(), averageColours(colours, ColourAveragingMode::Rgb));
    }

    void fullSelectionAcceptsAgainAfterRemoval()
    {
        PageSettings settings;
        auto page = pageWithItems(settings, 8);
        page->addToMultipleSelection(RgbColour{1, 0, 0}, QRect(90, 90, 1, 1));
        QVERIFY(!maximumLabel(page.get())->isHidden());
        page->findChild<QToolButton*>(QStringLiteral("multipleSelectClear0"))->click();
        QVERIFY(maximumLabel(page.get())->isHidden());
        page->addToMultipleSelection(RgbColour{1, 0, 0}, QRect(90, 90, 1, 1));
        QCOMPARE(page->itemCount(), 8);
        compareColour(page->items()[7].colour, RgbColour{1, 0, 0});
    }

    void removingOnlyItemKeepsColourDisplay()
    {
        PageSettings settings;
        auto page = makePage(settings);
        page->actions().multipleSelection->trigger();
        page->addToMultipleSelection(RgbColour{0.2, 0.4, 0.6}, QRect(1, 1, 1, 1));
        QVERIFY(clearAllButton(page.get())->isEnabled());
        compareColour(page->currentColour(), RgbColour{0.2, 0.4, 0.6});

        page->findChild<QToolButton*>(QStringLiteral("multipleSelectClear0"))->click();
        QCOMPARE(page->itemCount(), 0);
        QVERIFY(!clearAllButton(page.get())->isEnabled());
        QVERIFY(page->colourSelected());
        compareColour(page->currentColour(), RgbColour{0.2, 0.4, 0.6});
    }

    void clearAllEmptiesSelection()
    {
        PageSettings settings;
        auto page = pageWithItems(settings, 8);
        page->addToMultipleSelection(RgbColour{1, 0, 0}, QRect(90, 90, 1, 1));
        clearAllButton(page.get())->click();
        QCOMPARE(page->itemCount(), 0);
        QVERIFY(!clearAllButton(page.get())->isEnabled());
        QVERIFY(maximumLabel(page.get())->isHidden());
        for (int i = 0; i < 8; ++i)
            QVERIFY(page->items()[i].frame->isHidden());
        page->addToMultipleSelection(RgbColour{1, 0, 0}, QRect(90, 90, 1, 1));
        QCOMPARE(page->itemCount(), 1);
    }

    // The image frames every item with its number: a ninth pick changes
    // nothing, a removal numbers the later frames down, and a change of
    // selection mode removes them all.
    void markersFollowTheSelection()
    {
        PageSettings settings;
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(qRgb(40, 90, 160));
        auto page = pageWithItems(settings, 8, 1, &image);
        const CImageWidget* widget = page->view()->imageWidget();
        QList<QRect> eight;
        for (int i = 1; i <= 8; ++i)
            eight << area(i);
        QCOMPARE(widget->selectionMarkers(), eight);

        page->addToMultipleSelection(RgbColour{1, 0, 0}, QRect(90, 90, 3, 3));
        QCOMPARE(widget->selectionMarkers(), eight);

        // Items 2 to 8 are now numbered 1 to 7, as if only they had been picked.
        page->findChild<QToolButton*>(QStringLiteral("multipleSelectClear0"))->click();
        eight.removeFirst();
        QCOMPARE(widget->selectionMarkers(), eight);

        page->actions().singleSelection->trigger();
        QVERIFY(widget->selectionMarkers().isEmpty());

        // A new image starts without markers.
        page->actions().multipleSelection->trigger();
        page->addToMultipleSelection(grey(1), area(1));
        QVERIFY(page->view()->setImage(&image));
        QVERIFY(widget->selectionMarkers().isEmpty());
    }

    void averagingFollowsSetting_data()
    {
        QTest::addColumn<bool>("rgbAverage");
        QTest::addRow("RGB") << true;
        QTest::addRow("L*a*b*") << false;
    }

    void averagingFollowsSetting()
    {
        QFETCH(bool, rgbAverage);
        PageSettings settings;
        settings->set(CAppSettings::AverageInRgb, rgbAverage);
        auto page = makePage(settings);
        page->actions().multipleSelection->trigger();
        page->addToMultipleSelection(RgbColour{0, 0, 0}, QRect(0, 0, 1, 1));
        page->addToMultipleSelection(RgbColour{1, 1, 1}, QRect(5, 5, 1, 1));

        const QList<RgbColour> both{RgbColour{0, 0, 0}, RgbColour{1, 1, 1}};
        const RgbColour rgb = averageColours(both, ColourAveragingMode::Rgb);
        const RgbColour lab = averageColours(both, ColourAveragingMode::Lab);
        QVERIFY(qAbs(rgb.r - lab.r) > 0.01);
        compareColour(page->currentColour(), rgbAverage ? rgb : lab);
    }

    void swatchShowsColourAndValues()
    {
        PageSettings settings;
        settings->set(CAppSettings::RgbFormat, 2);
        auto page = makePage(settings);
        page->actions().multipleSelection->trigger();
        page->addToMultipleSelection(RgbColour{1, 0, 0}, QRect(0, 0, 1, 1));
        const QLabel* swatch = page->items()[0].swatch;
        QCOMPARE(swatch->toolTip(), QStringLiteral("R:0xff, G:0x00, B:0x00<br />L:53.23, a:80.11, b:67.22"));
        QCOMPARE(swatch->styleSheet(),
                 QStringLiteral("QLabel {background-color:rgb(255,0,0);} QToolTip {border:2px solid Goldenrod; "
                                "background-color:LemonChiffon; padding:3px;}"));
    }
};

TINTWISE_TEST_MAIN(TestMultipleSelection)
#include "tst_multipleselection.moc"
