// tintwise sample --screen on a real X display: the command reads the same
// device pixels as the window's screen picker would, from a window of the
// test's own showing flat patches.
#include "sample/ScreenShot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QWidget>
#include <QtTest>

#include "support/TestMain.h"

namespace {

class Patches : public QWidget
{
public:
    Patches()
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        setGeometry(50, 60, 120, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(0, 0, 60, 40, QColor(107, 142, 35));
        painter.fillRect(60, 0, 60, 40, QColor(30, 60, 200));
    }
};

} // namespace

class TestCommandLineScreen : public QObject
{
    Q_OBJECT

private slots:
    void samplesTheScreen_data();
    void samplesTheScreen();
    void refusesWithoutADisplay();

private:
    QJsonObject run(const QStringList& arguments, int* status, const QProcessEnvironment& environment) const;
};

QJsonObject TestCommandLineScreen::run(const QStringList& arguments, int* status,
                                       const QProcessEnvironment& environment) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TINTWISE_EXECUTABLE), arguments);
    if (!process.waitForFinished(60000))
        return QJsonObject();
    *status = process.exitCode();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

void TestCommandLineScreen::samplesTheScreen_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QPoint>("point");
    QTest::addRow("1x1 on olive") << 1 << QColor(107, 142, 35) << QPoint(80, 80);
    QTest::addRow("5x5 on blue") << 5 << QColor(30, 60, 200) << QPoint(140, 80);
    QTest::addRow("9x9 on olive") << 9 << QColor(107, 142, 35) << QPoint(75, 75);
}

void TestCommandLineScreen::samplesTheScreen()
{
    QFETCH(int, size);
    QFETCH(QColor, colour);
    QFETCH(QPoint, point);
    Patches patches;
    patches.show();
    QVERIFY(QTest::qWaitForWindowExposed(&patches));
    // Wait until the X server shows what was painted.
    QTRY_COMPARE(QColor(grabScreens().pixels(QRect(point, QSize(1, 1))).pixel(0, 0)), colour);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    int status = -1;
    const QJsonObject report = run({QStringLiteral("sample"), QStringLiteral("--screen"),
                                    QStringLiteral("%1,%2").arg(point.x()).arg(point.y()), QStringLiteral("--size"),
                                    QString::number(size), QStringLiteral("--format"), QStringLiteral("json")},
                                   &status, environment);
    QCOMPARE(status, 0);
    const QJsonArray rgb = report.value(QStringLiteral("rgb")).toArray();
    QCOMPARE(QColor(rgb.at(0).toInt(), rgb.at(1).toInt(), rgb.at(2).toInt()), colour);
    QCOMPARE(report.value(QStringLiteral("colour_space")).toString(), QStringLiteral("Screen (sRGB assumed)"));
    const QJsonObject area = report.value(QStringLiteral("area")).toObject();
    QCOMPARE(area.value(QStringLiteral("width")).toInt(), size);
    QCOMPARE(area.value(QStringLiteral("x")).toInt(), point.x() - (size - 1) / 2);
}

void TestCommandLineScreen::refusesWithoutADisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TINTWISE_EXECUTABLE),
                  {QStringLiteral("sample"), QStringLiteral("--screen"), QStringLiteral("1,1")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(QString::fromLocal8Bit(process.readAllStandardError()).contains(QStringLiteral("DISPLAY")));
}

TINTWISE_TEST_MAIN(TestCommandLineScreen)
#include "tst_commandlinescreen.moc"
