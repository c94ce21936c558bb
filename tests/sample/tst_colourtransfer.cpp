#include "colour/ColourText.h"
#include "sample/CColourDisplay.h"
#include "sample/CMultipleSelectionStrip.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "SamplePageFixture.h"
#include "support/TestMain.h"

// Colours into and out of the Sample and Match page without an image: the
// clipboard, the Colour value entry and drops on the swatch.
class TestColourTransfer : public QObject
{
    Q_OBJECT

private:
    static QAction* action(QObject* page, const char* name)
    {
        QAction* found = page->findChild<QAction*>(QString::fromLatin1(name));
        Q_ASSERT(found);
        return found;
    }

    static QString currentHex(const CColourImageWindow& page) { return eightBitHex(page.currentPick().rgb); }

private slots:
    void pasteText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::addRow("hex") << "#6b8e23" << "#6b8e23";
        QTest::addRow("css rgb") << "rgb(107 142 35)" << "#6b8e23";
        QTest::addRow("css name") << "OliveDrab" << "#6b8e23";
        QTest::addRow("css lab, D50") << "lab(46.2775% -47.5621 48.5837)" << "#008000";
    }

    void pasteText()
    {
        QFETCH(QString, text);
        PageSettings settings;
        auto page = makePage(settings);
        QSignalSpy status(page.get(), &CColourImageWindow::statusMessage);
        QGuiApplication::clipboard()->setText(text);
        action(page.get(), "pasteColour")->trigger();
        QVERIFY(page->colourSelected());
        QTEST(currentHex(*page), "hex");
        QCOMPARE(status.last().at(0).toString(), QStringLiteral("Pasted colour"));
    }

    void pasteColourData()
    {
        PageSettings settings;
        auto page = makePage(settings);
        auto* data = new QMimeData;
        data->setColorData(QColor(107, 142, 35));
        QGuiApplication::clipboard()->setMimeData(data);
        action(page.get(), "pasteColour")->trigger();
        QCOMPARE(currentHex(*page), QStringLiteral("#6b8e23"));
    }

    // Text that is no colour is said so and changes nothing.
    void pasteRefused()
    {
        PageSettings settings;
        auto page = makePage(settings);
        page->showColour(1.0, 0.0, 0.0, CColourImageWindow::ColourShown::Colour);
        QSignalSpy status(page.get(), &CColourImageWindow::statusMessage);
        QGuiApplication::clipboard()->setText(QStringLiteral("hello world"));
        action(page.get(), "pasteColour")->trigger();
        QCOMPARE(currentHex(*page), QStringLiteral("#ff0000"));
        QCOMPARE(status.last().at(0).toString(),
                 QStringLiteral("The clipboard holds no colour: \"hello world\" is no colour."));
    }

    void typedValueIsMatchedAtOnce()
    {
        PageSettings settings;
        settings->set(CAppSettings::SelectedLibrary,
                      settings.writeTable(QStringLiteral("test.clrtable"),
                                          {"0.4196, 0.5569, 0.1373, Olive Drab", "1.0000, 0.0000, 0.0000, Red"}));
        auto page = makePage(settings);
        page->showColour(1.0, 0.0, 0.0, CColourImageWindow::ColourShown::Colour);
        page->match(CColourImageWindow::MatchRun::Asked);
        QCOMPARE(resultName(page->resultsTable(), 0), QStringLiteral("Red"));
        auto* edit = page->findChild<QLineEdit*>(QStringLiteral("colourValueEdit"));
        QVERIFY(edit);
        edit->setText(QStringLiteral("oklch(0.58 0.13 125)"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(page->colourSelected());
        QCOMPARE(resultName(page->resultsTable(), 0), QStringLiteral("Olive Drab"));
    }

    void pastedIntoTheMultipleSelection()
    {
        PageSettings settings;
        auto page = makePage(settings);
        page->actions().multipleSelection->trigger();
        QGuiApplication::clipboard()->setText(QStringLiteral("#ffffff"));
        action(page.get(), "pasteColour")->trigger();
        QGuiApplication::clipboard()->setText(QStringLiteral("#000000"));
        action(page.get(), "pasteColour")->trigger();
        QCOMPARE(page->itemCount(), 2);
    }

    // Copy puts text and colour data on the clipboard; the Copy As choice
    // made last is what Copy copies from then on.
    void copyRemembersTheLastChoice()
    {
        PageSettings settings;
        auto page = makePage(settings);
        QVERIFY(!action(page.get(), "copyColour")->isEnabled());
        page->showColour(107 / 255.0, 142 / 255.0, 35 / 255.0, CColourImageWindow::ColourShown::Colour);
        QVERIFY(action(page.get(), "copyColour")->isEnabled());
        action(page.get(), "copyColour")->trigger();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->text(), QStringLiteral("#6b8e23"));
        QCOMPARE(qvariant_cast<QColor>(data->colorData()), QColor(107, 142, 35));
        action(page.get(), "copyAsCssRgb")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("rgb(107 142 35)"));
        QGuiApplication::clipboard()->clear();
        action(page.get(), "copyColour")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("rgb(107 142 35)"));
        action(page.get(), "copyAsHex")->trigger();
    }

    void dropOnTheSwatch()
    {
        PageSettings settings;
        auto page = makePage(settings);
        auto* display = page->findChild<CColourDisplay*>(QStringLiteral("colourDisplay"));
        QVERIFY(display);
        QMimeData data;
        data.setText(QStringLiteral("hsl(120 100% 25%)"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(display, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(display, &drop);
        QVERIFY(page->colourSelected());
        QCOMPARE(page->currentPick().rgb.g, 0.5);
    }
};

TINTWISE_TEST_MAIN(TestColourTransfer)

#include "tst_colourtransfer.moc"
