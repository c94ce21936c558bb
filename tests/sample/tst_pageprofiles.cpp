#include "SamplePageFixture.h"
#include "ViewFixture.h"
#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "sample/CColourDisplay.h"
#include "sample/CMatchResultsTable.h"
#include "sample/CMultipleSelectionStrip.h"
#include "support/TestProfiles.h"

#include <QAction>
#include <QColorSpace>
#include <QBuffer>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QToolTip>
#include <QtEndian>

// The Sample and Match page with images that carry a colour profile, or 16 bits.
class TestPageProfiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<PickedColour>(); }
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    void colourSpaceShownBesideTheValues_data();
    void colourSpaceShownBesideTheValues();
    void matchUsesTheProfilesLab();
    void outOfGamutSwatchSaysSo();
    void unusableProfileIsReportedOnceAndReadAsSrgb();
    void sixteenBitPickShowsFourDecimals();
    void multipleSelectionAveragesThroughTheProfile();
    void dataSetReceivesTheSrgbColour();
    void turningProfilesOffRereadsThePicks();
    void imageShownAsTheFileMeansIt_data();
    void imageShownAsTheFileMeansIt();

private:
    // Saves image (with icc embedded when given) and shows it on page as the
    // main window does: the view first, then the file name.
    static QString show(ViewPage& fixture, QImage image, const QByteArray& icc, const QString& name)
    {
        if (!icc.isEmpty())
            image.setColorSpace(QColorSpace::fromIccProfile(icc));
        const QString path = QDir::homePath() + QLatin1Char('/') + name;
        if (!image.save(path))
            return QString();
        fixture.source = QImage(path);
        fixture.view()->setImage(&fixture.source);
        fixture.page->setImageFileName(path);
        return path;
    }
    static void click(ViewPage& fixture, const QPoint& p)
    {
        sendMouse(fixture.widget(), QEvent::MouseButtonPress, p);
        sendMouse(fixture.widget(), QEvent::MouseButtonRelease, p);
    }
    static QImage flat(const QColor& colour, QImage::Format format = QImage::Format_RGB32)
    {
        QImage image(16, 16, format);
        image.fill(colour);
        return image;
    }
    static QString label(const CColourImageWindow& page, const char* name)
    {
        return page.findChild<QLabel*>(QLatin1String(name))->text();
    }
};

void TestPageProfiles::colourSpaceShownBesideTheValues_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<bool>("useProfiles");
    QTest::addColumn<QString>("name");
    QTest::addRow("Display P3") << TestProfiles::displayP3() << true << "Display P3";
    QTest::addRow("Adobe RGB") << TestProfiles::adobeRgb() << true << "Adobe RGB (1998)";
    QTest::addRow("no profile") << QByteArray() << true << "sRGB (no profile)";
    QTest::addRow("profiles turned off") << TestProfiles::displayP3() << false << "sRGB (profiles not used)";
}

void TestPageProfiles::colourSpaceShownBesideTheValues()
{
    QFETCH(QByteArray, icc);
    QFETCH(bool, useProfiles);
    QFETCH(QString, name);
    ViewSettings settings;
    settings->set(CAppSettings::UseEmbeddedProfiles, useProfiles);
    ViewPage fixture(settings.settings(), flat(QColor(200, 120, 40)));
    QVERIFY(!show(fixture, flat(QColor(200, 120, 40)), icc, QStringLiteral("space.png")).isEmpty());
    click(fixture, QPoint(3, 3));
    QCOMPARE(label(*fixture.page, "colourSpaceLabel"), name);
    // The file's own numbers are shown whatever the space.
    QCOMPARE(label(*fixture.page, "rgbValue0"), QStringLiteral("200"));
    const PickedColour& pick = fixture.page->currentPick();
    const RgbColour file = rgbOf(QColor(200, 120, 40));
    if (icc.isEmpty() || !useProfiles) {
        // Today's numbers, exactly.
        QCOMPARE(pick.lab.L, rgbToLab(file).L);
        QCOMPARE(pick.lab.b, rgbToLab(file).b);
    } else {
        const LabColour through = ColourProfile::fromIcc(icc).toLab(file);
        QCOMPARE(pick.lab.L, through.L);
        QVERIFY(deltaE2000(pick.lab, rgbToLab(file)) > 1.0f);
        QCOMPARE(label(*fixture.page, "labValue0"), QString::number(through.L, 'f', 2));
    }
}

void TestPageProfiles::matchUsesTheProfilesLab()
{
    // P3 numbers that mean another colour than the same numbers in sRGB.
    const QColor numbers(204, 77, 51);
    const LabColour meant = ColourProfile::fromIcc(TestProfiles::displayP3()).toLab(rgbOf(numbers));
    const RgbColour meantInSrgb = labToRgb(meant);
    PageSettings settings;
    settings.writeTable(QStringLiteral("t.clrtable"),
                        {QStringLiteral("0.8000, 0.3020, 0.2000, Same Numbers"),
                         QStringLiteral("%1, %2, %3, Same Colour")
                             .arg(meantInSrgb.r, 0, 'f', 4)
                             .arg(meantInSrgb.g, 0, 'f', 4)
                             .arg(meantInSrgb.b, 0, 'f', 4)});
    ViewPage fixture(settings.settings(), flat(numbers));
    fixture.page->reloadLibraryList();
    QVERIFY(!show(fixture, flat(numbers), TestProfiles::displayP3(), QStringLiteral("match.png")).isEmpty());
    click(fixture, QPoint(5, 5));
    fixture.page->match(CColourImageWindow::MatchRun::Asked);
    QCOMPARE(resultName(fixture.page->resultsTable(), 0), QStringLiteral("Same Colour"));
    QVERIFY(fixture.page->results().deltaE(0) < 0.1f);
    QVERIFY(fixture.page->results().deltaE(1) > 2.0f);
}

void TestPageProfiles::outOfGamutSwatchSaysSo()
{
    ViewSettings settings;
    ViewPage fixture(settings.settings(), flat(Qt::red));
    show(fixture, flat(Qt::red), TestProfiles::displayP3(), QStringLiteral("red.png"));
    click(fixture, QPoint(1, 1));
    QVERIFY(fixture.page->currentPick().outOfGamut);
    QLabel* swatch = fixture.page->findChild<QLabel*>(QStringLiteral("swatch"));
    QVERIFY2(swatch->toolTip().contains(QStringLiteral("Out of gamut")), qPrintable(swatch->toolTip()));

    // The tip as shown: in the tool tip's own colours (the swatch's style
    // sheet painted it in the swatch colour, unreadable on a dark one), and
    // wrapped (one line of some 900 pixels).
    const QColor swatchColour = swatch->grab().toImage().pixelColor(swatch->width() / 2, swatch->height() / 2);
    QToolTip::showText(swatch->mapToGlobal(swatch->rect().center()), swatch->toolTip(), swatch);
    // The tip deletes itself once hidden.
    QPointer<QWidget> tip;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            tip = widget;
    }
    QVERIFY(tip);
    QVERIFY2(tip->width() < 500, qPrintable(QString::number(tip->width())));
    QVERIFY(tip->height() > 2 * tip->fontMetrics().height());
    const QImage painted = tip->grab().toImage();
    const QColor background = painted.pixelColor(painted.width() / 2, 2);
    QVERIFY2(background != swatchColour, qPrintable(background.name()));
    QToolTip::hideText();
    QTRY_VERIFY(!tip || !tip->isVisible());

    // An in-gamut colour has no such tip.
    show(fixture, flat(QColor(128, 128, 128)), TestProfiles::displayP3(), QStringLiteral("grey.png"));
    click(fixture, QPoint(1, 1));
    QVERIFY(swatch->toolTip().isEmpty());
}

void TestPageProfiles::unusableProfileIsReportedOnceAndReadAsSrgb()
{
    ViewSettings settings;
    ViewPage fixture(settings.settings(), flat(Qt::blue));
    QSignalSpy status(fixture.page.get(), &CColourImageWindow::statusMessage);
    // A PNG whose iCCP chunk holds a grey profile: readable, but no RGB image can use it.
    QImage image = flat(QColor(10, 20, 200));
    const QString path = QDir::homePath() + QStringLiteral("/grey-profile.png");
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QByteArray icc = TestProfiles::grey();
        QByteArray compressed = qCompress(icc);
        compressed.remove(0, 4); // qCompress puts the size before the zlib stream
        const QByteArray typed = QByteArray("iCCP") + "grey" + QByteArray(2, '\0') + compressed;
        QByteArray chunk(4, '\0');
        qToBigEndian<quint32>(quint32(typed.size() - 4), chunk.data());
        chunk += typed + QByteArray(4, '\0'); // the CRC is not checked by our reader
        png.insert(8 + 25, chunk);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png);
    }
    fixture.source = QImage(path);
    QVERIFY(!fixture.source.isNull());
    fixture.view()->setImage(&fixture.source);
    fixture.page->setImageFileName(path);
    QCOMPARE(status.count(), 1);
    QVERIFY2(status.at(0).at(0).toString().contains(QStringLiteral("read as sRGB")),
             qPrintable(status.at(0).at(0).toString()));
    click(fixture, QPoint(2, 2));
    click(fixture, QPoint(3, 3));
    // Once, at the open; picks say nothing more about it.
    int reports = 0;
    for (const QList<QVariant>& s : qAsConst(status))
        reports += s.at(0).toString().contains(QStringLiteral("colour profile")) ? 1 : 0;
    QCOMPARE(reports, 1);
    QCOMPARE(label(*fixture.page, "colourSpaceLabel"), QStringLiteral("sRGB (no profile)"));
    QCOMPARE(fixture.page->currentPick().lab.L, rgbToLab(rgbOf(QColor(10, 20, 200))).L);
}

void TestPageProfiles::sixteenBitPickShowsFourDecimals()
{
    ViewSettings settings;
    settings->set(CAppSettings::RgbFormat, 1);
    QImage image(16, 16, QImage::Format_RGBA64);
    image.fill(QColor(QRgba64::fromRgba64(30001, 40000, 50000, 65535)));
    ViewPage fixture(settings.settings(), flat(Qt::white));
    show(fixture, image, QByteArray(), QStringLiteral("deep.png"));
    click(fixture, QPoint(4, 4));
    QCOMPARE(label(*fixture.page, "rgbValue0"), QString::number(30001 / 65535.0, 'f', 4));
    QVERIFY(std::fabs(fixture.page->currentColour().r - 30001 / 65535.0) < 1e-12);
    // Turned off, the same file is read at 8 bits, as before.
    settings->set(CAppSettings::UseEmbeddedProfiles, false);
    fixture.page->updatePixelReading();
    click(fixture, QPoint(4, 4));
    QCOMPARE(label(*fixture.page, "rgbValue0"), QStringLiteral("0.46"));
    QCOMPARE(fixture.page->currentColour().r, qRound(30001 / 257.0) / 255.0);
}

void TestPageProfiles::multipleSelectionAveragesThroughTheProfile()
{
    ViewSettings settings;
    settings->set(CAppSettings::AverageInRgb, false);
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 30));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            image.setPixelColor(x, y, QColor(30, 160, 90));
    ViewPage fixture(settings.settings(), image);
    show(fixture, image, TestProfiles::adobeRgb(), QStringLiteral("two.png"));
    fixture.page->actions().multipleSelection->trigger();
    click(fixture, QPoint(2, 2));
    click(fixture, QPoint(15, 5));
    QCOMPARE(fixture.page->itemCount(), 2);
    const ColourProfile adobe = ColourProfile::fromIcc(TestProfiles::adobeRgb());
    const LabColour first = adobe.toLab(rgbOf(QColor(200, 40, 30)));
    const LabColour second = adobe.toLab(rgbOf(QColor(30, 160, 90)));
    const PickedColour& average = fixture.page->currentPick();
    QVERIFY(std::fabs(average.lab.L - (first.L + second.L) / 2) < 1e-9);
    QVERIFY(std::fabs(average.lab.a - (first.a + second.a) / 2) < 1e-9);
}

// Turned off (or on), the swatch and L*a*b* kept the old colour under the
// new colour-space name: the pick, and every multiple-selection item, is
// read again from its area.
void TestPageProfiles::turningProfilesOffRereadsThePicks()
{
    ViewSettings settings;
    const QImage image = flat(QColor(200, 40, 30));
    ViewPage fixture(settings.settings(), image);
    show(fixture, image, TestProfiles::adobeRgb(), QStringLiteral("red.png"));
    click(fixture, QPoint(2, 2));
    const LabColour throughProfile = ColourProfile::fromIcc(TestProfiles::adobeRgb()).toLab(rgbOf(QColor(200, 40, 30)));
    QVERIFY(std::fabs(fixture.page->currentPick().lab.a - throughProfile.a) < 1e-6);

    settings->set(CAppSettings::UseEmbeddedProfiles, false);
    fixture.page->updatePixelReading();
    fixture.page->rereadPicks();
    const LabColour asSrgb = rgbToLab(rgbOf(QColor(200, 40, 30)));
    QVERIFY2(std::fabs(fixture.page->currentPick().lab.a - asSrgb.a) < 1e-6,
             qPrintable(QString::number(fixture.page->currentPick().lab.a)));
    QCOMPARE(fixture.page->colourSpaceName(), QStringLiteral("sRGB (profiles not used)"));

    // The items of a multiple selection too.
    settings->set(CAppSettings::UseEmbeddedProfiles, true);
    fixture.page->updatePixelReading();
    fixture.page->actions().multipleSelection->trigger();
    click(fixture, QPoint(2, 2));
    click(fixture, QPoint(5, 5));
    QCOMPARE(fixture.page->itemCount(), 2);
    settings->set(CAppSettings::UseEmbeddedProfiles, false);
    fixture.page->updatePixelReading();
    fixture.page->rereadPicks();
    QCOMPARE(fixture.page->itemCount(), 2);
    QVERIFY(std::fabs(fixture.page->currentPick().lab.a - asSrgb.a) < 1e-6);
}

void TestPageProfiles::dataSetReceivesTheSrgbColour()
{
    ViewSettings settings;
    ViewPage fixture(settings.settings(), flat(QColor(180, 90, 60)));
    show(fixture, flat(QColor(180, 90, 60)), TestProfiles::displayP3(), QStringLiteral("data.png"));
    click(fixture, QPoint(1, 1));
    QSignalSpy added(fixture.page.get(), &CColourImageWindow::addColourToDataSetRequested);
    fixture.page->actions().addToDataSet->trigger();
    QCOMPARE(added.count(), 1);
    // Data sets hold sRGB: the colour the pick means, not the file's numbers.
    const RgbColour stored{added.at(0).at(0).toDouble(), added.at(0).at(1).toDouble(), added.at(0).at(2).toDouble()};
    QVERIFY(deltaE2000(rgbToLab(stored), fixture.page->currentPick().lab) < 0.05f);
    QVERIFY(std::fabs(stored.r - 180 / 255.0) > 0.01);
}

void TestPageProfiles::imageShownAsTheFileMeansIt_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<bool>("useProfiles");
    QTest::addColumn<bool>("converted");
    QTest::addRow("Display P3") << TestProfiles::displayP3() << true << true;
    QTest::addRow("Adobe RGB") << TestProfiles::adobeRgb() << true << true;
    QTest::addRow("no profile") << QByteArray() << true << false;
    QTest::addRow("profiles turned off") << TestProfiles::displayP3() << false << false;
}

void TestPageProfiles::imageShownAsTheFileMeansIt()
{
    QFETCH(QByteArray, icc);
    QFETCH(bool, useProfiles);
    QFETCH(bool, converted);
    ViewSettings settings;
    settings->set(CAppSettings::UseEmbeddedProfiles, useProfiles);
    const QColor numbers(204, 77, 51);
    ViewPage fixture(settings.settings(), flat(Qt::white));
    show(fixture, flat(numbers), icc, QStringLiteral("shown.png"));
    // What is sampled keeps the file's numbers.
    QCOMPARE(QColor(fixture.view()->loadedImage().pixel(3, 3)), numbers);
    QColor expected = numbers;
    if (converted) {
        const RgbColour screen = ColourProfile::fromIcc(icc).toDisplayRgb(rgbOf(numbers));
        expected = QColor::fromRgbF(screen.r, screen.g, screen.b);
    }
    const QColor shown(fixture.view()->displayImage().pixel(3, 3));
    // Little CMS's 8-bit table may round a step the other way.
    QVERIFY2(std::abs(shown.red() - expected.red()) <= 1 && std::abs(shown.green() - expected.green()) <= 1
                 && std::abs(shown.blue() - expected.blue()) <= 1,
             qPrintable(QStringLiteral("shown %1, expected %2").arg(shown.name(), expected.name())));
    QCOMPARE(converted, shown != numbers);
}

TINTWISE_TEST_MAIN(TestPageProfiles)
#include "tst_pageprofiles.moc"
