// The pieces of the screen picker that need no real screen: the mapping of
// logical to device pixels, the loupe's place, which way a session picks, and
// the desktop portal client against a fake portal on a private session bus.
#include "sample/PortalColourPicker.h"
#include "sample/ScreenMagnifier.h"
#include "sample/ScreenPicking.h"
#include "sample/ScreenShot.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "support/TestMain.h"

namespace {

// Two screens side by side: a plain one, and one at device pixel ratio 2.
ScreenShot twoScreens()
{
    ScreenShot shot;
    ScreenShot::Screen left;
    left.geometry = QRect(0, 0, 100, 80);
    left.ratio = 1.0;
    left.image = QImage(100, 80, QImage::Format_RGB32);
    left.image.fill(QColor(10, 20, 30));
    ScreenShot::Screen right;
    right.geometry = QRect(100, 0, 50, 40);  // 100 x 80 device pixels
    right.ratio = 2.0;
    right.image = QImage(100, 80, QImage::Format_RGB32);
    right.image.fill(QColor(200, 100, 50));
    right.image.setPixel(1, 1, qRgb(1, 2, 3));
    shot.screens = {left, right};
    return shot;
}

// The desktop portal's Screenshot interface as a test controls it: each
// PickColor answers with the request path and then a Response of code and
// colour, sent as a real portal sends it.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    explicit FakePortal(const QDBusConnection& bus) : m_bus(bus) {}

    uint code = 0;
    bool sendColour = true;
    QList<double> colour{0.2, 0.4, 0.6};
    int calls = 0;

public slots:
    QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options, const QDBusMessage& message)
    {
        Q_UNUSED(parentWindow)
        ++calls;
        QString sender = message.service();
        sender.remove(0, 1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        QTimer::singleShot(0, this, [this, path] {
            QDBusMessage response
                = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                             QStringLiteral("Response"));
            QVariantMap results;
            if (sendColour) {
                QDBusArgument value;
                value.beginStructure();
                for (double c : colour)
                    value << c;
                value.endStructure();
                results.insert(QStringLiteral("color"), QVariant::fromValue(value));
            }
            response << code << results;
            m_bus.send(response);
        });
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection m_bus;
};

} // namespace

class TestScreenPicking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void logicalToDevicePixels_data();
    void logicalToDevicePixels();
    void pickAreasStayOnTheirScreen();
    void magnifierStaysBesideThePointer();
    void howASessionPicks_data();
    void howASessionPicks();
    void screenAreaAndColourSpace();
    void portalPicksAColour();
    void portalRefusalsAndBadAnswers_data();
    void portalRefusalsAndBadAnswers();
    void noPortalFails();

private:
    QProcess m_bus;
    QString m_address;
};

void TestScreenPicking::initTestCase()
{
    // A session bus of the test's own, so the fake portal is the only one.
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address=1")});
    QVERIFY2(m_bus.waitForStarted(), "dbus-daemon (package dbus) must be installed");
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
    m_address = QString::fromLocal8Bit(m_bus.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
}

void TestScreenPicking::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    m_bus.kill();
    m_bus.waitForFinished();
}

void TestScreenPicking::logicalToDevicePixels_data()
{
    QTest::addColumn<QPointF>("logical");
    QTest::addColumn<QPoint>("device");
    QTest::addRow("plain screen") << QPointF(10, 20) << QPoint(10, 20);
    QTest::addRow("scaled screen's corner") << QPointF(100, 0) << QPoint(100, 0);
    QTest::addRow("scaled screen: twice the offset") << QPointF(110, 5) << QPoint(120, 10);
    QTest::addRow("scaled screen: half a logical pixel is the odd device pixel") << QPointF(110.5, 5.5)
                                                                                  << QPoint(121, 11);
    QTest::addRow("off every screen: the nearest pixel") << QPointF(500, 500) << QPoint(199, 79);
}

void TestScreenPicking::logicalToDevicePixels()
{
    QFETCH(QPointF, logical);
    QFETCH(QPoint, device);
    const ScreenShot shot = twoScreens();
    QCOMPARE(shot.devicePoint(logical), device);
    if (logical.x() < 150 && logical.y() < 80)
        QCOMPARE(shot.logicalPoint(device), logical);
}

void TestScreenPicking::pickAreasStayOnTheirScreen()
{
    const ScreenShot shot = twoScreens();
    // A 9 x 9 square at the scaled screen's corner is clipped to that screen.
    const QRect corner = shot.pickArea(QPoint(101, 1), 9);
    QCOMPARE(corner, QRect(100, 0, 6, 6));
    const QImage pixels = shot.pixels(QRect(101, 1, 1, 1));
    QCOMPARE(pixels.size(), QSize(1, 1));
    QCOMPARE(QColor(pixels.pixel(0, 0)), QColor(1, 2, 3));
    QCOMPARE(shot.pickArea(QPoint(1000, 1000), 5), QRect());
    QCOMPARE(shot.clampedDevicePoint(QPoint(-5, 90)), QPoint(0, 79));
}

void TestScreenPicking::magnifierStaysBesideThePointer()
{
    const QRect screen(0, 0, 800, 600);
    const QSize size = magnifierSize(magnifierZoomDefault);
    QVERIFY(size.width() >= magnifierPixels * 8);
    const QRect middle = magnifierPlace(QPoint(400, 300), size, screen);
    QVERIFY(middle.left() > 400 && middle.top() > 300);
    const QRect corner = magnifierPlace(QPoint(795, 595), size, screen);
    QVERIFY(screen.contains(corner));
    QVERIFY(!corner.contains(QPoint(795, 595)));
    QCOMPARE(nextMagnifierZoom(magnifierZoomMaximum, 1), magnifierZoomMaximum);
    QCOMPARE(nextMagnifierZoom(magnifierZoomMinimum, -1), magnifierZoomMinimum);
    QVERIFY(nextMagnifierZoom(magnifierZoomDefault, 1) > magnifierZoomDefault);
}

void TestScreenPicking::howASessionPicks_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("portal");
    QTest::addColumn<int>("method");
    QTest::addRow("X11 grabs") << QStringLiteral("xcb") << true << int(ScreenPickMethod::Grab);
    QTest::addRow("Wayland asks the portal") << QStringLiteral("wayland") << true << int(ScreenPickMethod::Portal);
    QTest::addRow("Wayland without a portal") << QStringLiteral("wayland-egl") << false
                                              << int(ScreenPickMethod::Unavailable);
    QTest::addRow("offscreen, no portal") << QStringLiteral("offscreen") << false
                                          << int(ScreenPickMethod::Unavailable);
}

void TestScreenPicking::howASessionPicks()
{
    QFETCH(QString, platform);
    QFETCH(bool, portal);
    QFETCH(int, method);
    const ScreenPickSupport support = screenPickSupport(platform, portal);
    QCOMPARE(int(support.method), method);
    // Unavailable says why, for the command's tool tip.
    QCOMPARE(support.reason.isEmpty(), method != int(ScreenPickMethod::Unavailable));
}

void TestScreenPicking::screenAreaAndColourSpace()
{
    QCOMPARE(screenAreaText(QRect(1203, 455, 5, 5)), QStringLiteral("Screen 1203, 455, 5×5"));
    QCOMPARE(screenReading(QByteArray()).colourSpace, QStringLiteral("Screen (sRGB assumed)"));
    QString problem;
    const ScreenReading damaged = screenReading(QByteArray("not a profile"), &problem);
    QVERIFY(!damaged.reading.profile.isValid());
    QCOMPARE(damaged.colourSpace, QStringLiteral("Screen (sRGB assumed)"));
    QVERIFY(!problem.isEmpty());
}

void TestScreenPicking::portalPicksAColour()
{
    QDBusConnection service = QDBusConnection::connectToBus(m_address, QStringLiteral("portal"));
    QVERIFY(service.isConnected());
    FakePortal portal(service);
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    const QDBusConnection client = QDBusConnection::connectToBus(m_address, QStringLiteral("client"));
    QVERIFY(CPortalColourPicker::isAvailable(client));

    CPortalColourPicker picker(client);
    QSignalSpy picked(&picker, &CPortalColourPicker::picked);
    QSignalSpy failed(&picker, &CPortalColourPicker::failed);
    picker.pick();
    QTRY_COMPARE_WITH_TIMEOUT(picked.count(), 1, 10000);
    QCOMPARE(failed.count(), 0);
    const RgbColour colour = picked.at(0).at(0).value<RgbColour>();
    QCOMPARE(colour.r, 0.2);
    QCOMPARE(colour.g, 0.4);
    QCOMPARE(colour.b, 0.6);
    QCOMPARE(portal.calls, 1);
    service.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    service.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
}

void TestScreenPicking::portalRefusalsAndBadAnswers_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<bool>("sendColour");
    QTest::addColumn<QList<double>>("colour");
    QTest::addRow("cancelled") << 1u << true << QList<double>{0.1, 0.1, 0.1};
    QTest::addRow("refused") << 2u << false << QList<double>();
    QTest::addRow("success without a colour") << 0u << false << QList<double>();
    QTest::addRow("two components") << 0u << true << QList<double>{0.1, 0.2};
    QTest::addRow("a component beyond 1") << 0u << true << QList<double>{0.1, 2.0, 0.3};
}

void TestScreenPicking::portalRefusalsAndBadAnswers()
{
    QFETCH(uint, code);
    QFETCH(bool, sendColour);
    QFETCH(QList<double>, colour);
    QDBusConnection service = QDBusConnection::connectToBus(m_address, QStringLiteral("portal"));
    FakePortal portal(service);
    portal.code = code;
    portal.sendColour = sendColour;
    portal.colour = colour;
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    const QDBusConnection client = QDBusConnection::connectToBus(m_address, QStringLiteral("client"));

    CPortalColourPicker picker(client);
    QSignalSpy picked(&picker, &CPortalColourPicker::picked);
    QSignalSpy failed(&picker, &CPortalColourPicker::failed);
    picker.pick();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(picked.count(), 0);
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    service.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    service.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
}

void TestScreenPicking::noPortalFails()
{
    const QDBusConnection client = QDBusConnection::connectToBus(m_address, QStringLiteral("client"));
    QVERIFY(!CPortalColourPicker::isAvailable(client));
    CPortalColourPicker picker(client);
    QSignalSpy failed(&picker, &CPortalColourPicker::failed);
    picker.pick();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 15000);
}

TINTWISE_TEST_MAIN(TestScreenPicking)
#include "tst_screenpicking.moc"
