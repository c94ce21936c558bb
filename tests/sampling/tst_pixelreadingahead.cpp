#include "sampling/PixelReadingAhead.h"
#include "support/TestMain.h"

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// The reading worked out while an image decodes is the one worked out
// afterwards; a reading for another file, or for the other choice of
// profiles, is never handed out in its place.
class TestPixelReadingAhead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void givesWhatReadingAfterwardsGives_data();
    void givesWhatReadingAfterwardsGives();

private:
    QString m_p3;
    QString m_broken;
    QTemporaryDir m_dir;
};

namespace {

// What a reading shows: its space, its depth, its problem, and a colour
// read through it.
QString describe(const PixelReading& reading, const QString& problem)
{
    const LabColour lab = reading.profile.toLab(RgbColour{0.8, 0.3, 0.1});
    return QStringLiteral("%1 valid %2 deep %3 lab %4 %5 %6 (%7)")
        .arg(reading.profile.description())
        .arg(reading.profile.isValid())
        .arg(reading.fullDepth)
        .arg(lab.L, 0, 'f', 6)
        .arg(lab.a, 0, 'f', 6)
        .arg(lab.b, 0, 'f', 6)
        .arg(problem);
}

} // namespace

void TestPixelReadingAhead::initTestCase()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(qRgb(200, 80, 30));
    image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    m_p3 = m_dir.filePath(QStringLiteral("p3.png"));
    QVERIFY(image.save(m_p3));
    // The same file with its profile chunk damaged, which is then not used.
    QFile p3(m_p3);
    QVERIFY(p3.open(QIODevice::ReadOnly));
    QByteArray bytes = p3.readAll();
    const int icc = bytes.indexOf("iCCP");
    QVERIFY(icc > 0);
    for (int i = icc + 20; i < icc + 60; ++i)
        bytes[i] = char(0x5a);
    m_broken = m_dir.filePath(QStringLiteral("broken.png"));
    QFile broken(m_broken);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    QCOMPARE(broken.write(bytes), qint64(bytes.size()));
}

void TestPixelReadingAhead::givesWhatReadingAfterwardsGives_data()
{
    QTest::addColumn<QString>("started");
    QTest::addColumn<bool>("startedWithProfiles");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<bool>("takenWithProfiles");
    QTest::addRow("the same file, through its profile") << "p3" << true << "p3" << true;
    QTest::addRow("the same file, profiles off") << "p3" << false << "p3" << false;
    QTest::addRow("profiles turned on since") << "p3" << false << "p3" << true;
    QTest::addRow("profiles turned off since") << "p3" << true << "p3" << false;
    QTest::addRow("another file") << "broken" << true << "p3" << true;
    QTest::addRow("a damaged profile chunk") << "broken" << true << "broken" << true;
    QTest::addRow("a file that is gone") << "gone" << true << "gone" << true;
}

void TestPixelReadingAhead::givesWhatReadingAfterwardsGives()
{
    QFETCH(QString, started);
    QFETCH(bool, startedWithProfiles);
    QFETCH(QString, taken);
    QFETCH(bool, takenWithProfiles);
    const auto path = [this](const QString& name) {
        return name == QLatin1String("p3") ? m_p3 : name == QLatin1String("broken") ? m_broken : m_dir.filePath(name);
    };
    QString expectedProblem;
    const PixelReading expected = pixelReadingFor(path(taken), takenWithProfiles, &expectedProblem);
    const QString wanted = describe(expected, expectedProblem);

    PixelReadingAhead ahead;
    ahead.start(path(started), startedWithProfiles);
    QString problem = QStringLiteral("left over");
    QCOMPARE(describe(ahead.take(path(taken), takenWithProfiles, &problem), problem), wanted);
    // Taken once: the next reading is worked out again, and the same.
    problem = QStringLiteral("left over");
    QCOMPARE(describe(ahead.take(path(taken), takenWithProfiles, &problem), problem), wanted);
}

TINTWISE_TEST_MAIN(TestPixelReadingAhead)
#include "tst_pixelreadingahead.moc"
