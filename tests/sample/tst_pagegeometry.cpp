// Texts of the Sample and Match page that must show whole where the panel has
// room for them: the colour space of the values, and the chosen table's name
// after the library changed under the chooser.
#include "sample/CColourDisplay.h"
#include "sample/CColourImageWindow.h"
#include "sample/SamplePageFixture.h"
#include "support/TestMain.h"
#include "widgets/CElidedLabel.h"

#include <QComboBox>
#include <QDir>
#include <QStyleOptionComboBox>

namespace {

void settle()
{
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The width the combo box gives its current text.
int comboTextWidth(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
}

} // namespace

class TestPageGeometry : public QObject
{
    Q_OBJECT

private slots:
    void colourSpaceShowsWhole_data();
    void colourSpaceShowsWhole();
    void chooserWidensAfterRename();
};

void TestPageGeometry::colourSpaceShowsWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("Adobe RGB's compatible profile") << QStringLiteral("Compatible with Adobe RGB (1998)");
    QTest::addRow("a camera's profile") << QStringLiteral("Display P3 (from the image's EXIF colour space)");
}

void TestPageGeometry::colourSpaceShowsWhole()
{
    QFETCH(QString, name);
    PageSettings settings;
    settings.writeTable(QStringLiteral("WebColours.clrtable"), {QStringLiteral("1, 0, 0, Red")});
    auto page = makePage(settings);
    // The page as a 1024x600 screen leaves it beside a narrow image.
    page->resize(1000, 500);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto* display = page->findChild<CColourDisplay*>();
    QVERIFY(display);
    display->showPick(pickedColour(RgbColour{0.2, 0.4, 0.6}, ColourProfile()), 2);
    display->setColourSpace(name);
    settle();

    auto* label = page->findChild<CElidedLabel*>(QStringLiteral("colourSpaceLabel"));
    QVERIFY(label);
    QVERIFY(label->isVisible());
    const int needed = label->fontMetrics().horizontalAdvance(name);
    QVERIFY2(label->contentsRect().width() >= needed,
             qPrintable(QStringLiteral("%1 px for a text of %2 px").arg(label->contentsRect().width()).arg(needed)));
}

void TestPageGeometry::chooserWidensAfterRename()
{
    PageSettings settings;
    settings.writeTable(QStringLiteral("Autumn.clrtable"), {QStringLiteral("1, 0.5, 0, Orange")});
    auto page = makePage(settings);
    page->resize(1000, 500);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto* box = page->findChild<QComboBox*>(QStringLiteral("libraryCombo"));
    QVERIFY(box);
    settle();

    // Renamed outside the page (or by the maintenance dialog), then listed anew.
    const QString longName = QStringLiteral("Autumn: Shades of the Beech Wood");
    QDir library(settings->text(CAppSettings::LibraryDirectory));
    QVERIFY(library.rename(QStringLiteral("Autumn.clrtable"), longName + QStringLiteral(".clrtable")));
    page->reloadLibraryList();
    settle();

    QCOMPARE(box->currentText(), longName);
    const int needed = box->fontMetrics().horizontalAdvance(longName);
    QVERIFY2(comboTextWidth(box) >= needed,
             qPrintable(QStringLiteral("%1 px for a name of %2 px").arg(comboTextWidth(box)).arg(needed)));

    // A file name of a hundred characters is elided: the page keeps its width.
    const int pageWidth = page->minimumSizeHint().width();
    QVERIFY(library.rename(longName + QStringLiteral(".clrtable"), QString(100, QLatin1Char('n')) + QStringLiteral(".clrtable")));
    page->reloadLibraryList();
    settle();
    QCOMPARE(box->currentText().size(), 100);
    QVERIFY2(page->minimumSizeHint().width() <= pageWidth + 100,
             qPrintable(QStringLiteral("%1 px wide, was %2").arg(page->minimumSizeHint().width()).arg(pageWidth)));
}

TINTWISE_TEST_MAIN(TestPageGeometry)
#include "tst_pagegeometry.moc"
