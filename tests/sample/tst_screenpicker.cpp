// The screen picker on a real X display (Xvfb): a window of the test's own
// shows flat patches of known colours; the picker, driven by synthetic mouse
// and key events, must take each patch's exact value. Run at device pixel
// ratio 1 and, with QT_SCALE_FACTOR=2, at 2.
#include "sample/CScreenPicker.h"
#include "sample/ScreenMagnifier.h"
#include "sample/ScreenShot.h"

#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include "support/TestMain.h"

namespace {

const QColor patchColours[] = {QColor(200, 30, 40), QColor(20, 120, 200), QColor(250, 250, 250),
                               QColor(60, 140, 70)};
constexpr int patchSide = 60;  // logical pixels; at ratio 2, 120 device pixels

// Four flat patches side by side.
class PatchWindow : public QWidget
{
public:
    PatchWindow()
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        setGeometry(100, 80, 4 * patchSide, patchSide);
    }
    // The centre of patch i, in global logical coordinates.
    QPoint patchCentre(int i) const { return mapToGlobal(QPoint(i * patchSide + patchSide / 2, patchSide / 2)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int i = 0; i < 4; ++i)
            painter.fillRect(i * patchSide, 0, patchSide, patchSide, patchColours[i]);
    }
};

// Every pixel of image is colour.
bool allPixels(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).rgb() != colour.rgb())
                return false;
    return !image.isNull();
}

} // namespace

class TestScreenPicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void picksEachPatchExactly_data();
    void picksEachPatchExactly();
    void arrowKeysMoveOneDevicePixel();
    void escapeChangesNothing();
    void magnifierShowsThePixelUnderThePointer();

private:
    ScreenShot waitForPatches();
    QWidget* overlayUnder(const QPoint& globalPoint) const;

    PatchWindow* m_window = nullptr;
};

void TestScreenPicker::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The scaled run must really be scaled.
    const double expectedRatio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1.0;
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), expectedRatio);
    m_window = new PatchWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestScreenPicker::cleanupTestCase()
{
    delete m_window;
}

// The X server shows the window once it has painted: grab until it does.
ScreenShot TestScreenPicker::waitForPatches()
{
    ScreenShot shot;
    const auto showsPatches = [&] {
        shot = grabScreens();
        for (int i = 0; i < 4; ++i) {
            const QRect area = shot.pickArea(shot.devicePoint(m_window->patchCentre(i)), 9);
            if (!allPixels(shot.pixels(area), patchColours[i]))
                return false;
        }
        return true;
    };
    bool shown = false;
    for (int attempt = 0; attempt < 100 && !(shown = showsPatches()); ++attempt)
        QTest::qWait(50);
    if (!shown)
        qWarning("the patches never showed on the screen");
    return shot;
}

QWidget* TestScreenPicker::overlayUnder(const QPoint& globalPoint) const
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName().startsWith(QLatin1String("screenPickerOverlay")) && w->isVisible()
            && w->geometry().contains(globalPoint))
            return w;
    }
    return nullptr;
}

void TestScreenPicker::picksEachPatchExactly_data()
{
    QTest::addColumn<int>("pickSize");
    for (int size : {1, 5, 9})
        QTest::addRow("%dx%d", size, size) << size;
}

void TestScreenPicker::picksEachPatchExactly()
{
    QFETCH(int, pickSize);
    const ScreenShot shot = waitForPatches();
    const double ratio = shot.screens.value(0).ratio;
    QCOMPARE(ratio, QGuiApplication::primaryScreen()->devicePixelRatio());
    for (int i = 0; i < 4; ++i) {
        CScreenPicker picker(shot, pickSize, [](const QImage&) { return QStringLiteral("caption"); });
        QSignalSpy picked(&picker, &CScreenPicker::picked);
        picker.start();
        const QPoint centre = m_window->patchCentre(i);
        QWidget* overlay = overlayUnder(centre);
        QVERIFY(overlay);
        QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, overlay->mapFromGlobal(centre));
        QCOMPARE(picked.count(), 1);
        const QImage pixels = picked.at(0).at(0).value<QImage>();
        const QRect area = picked.at(0).at(1).toRect();
        // A square of device pixels, whatever the scaling.
        QCOMPARE(area.size(), QSize(pickSize, pickSize));
        QCOMPARE(pixels.size(), QSize(pickSize, pickSize));
        QVERIFY2(allPixels(pixels, patchColours[i]), qPrintable(QStringLiteral("patch %1").arg(i)));
        // The device pixel under the click: the logical point scaled about the screen's corner.
        const QPoint o = shot.screens.at(0).geometry.topLeft();
        const QPoint expected = o + (centre - o) * ratio;
        QCOMPARE(area.center(), expected);
        QTRY_VERIFY(!overlayUnder(centre));
    }
}

void TestScreenPicker::arrowKeysMoveOneDevicePixel()
{
    const ScreenShot shot = waitForPatches();
    CScreenPicker picker(shot, 1, {});
    QSignalSpy picked(&picker, &CScreenPicker::picked);
    picker.start();
    const QPoint start = shot.devicePoint(m_window->patchCentre(0));
    picker.setDevicePoint(start);
    QWidget* overlay = overlayUnder(m_window->patchCentre(0));
    QVERIFY(overlay);
    QTest::keyClick(overlay, Qt::Key_Right);
    QCOMPARE(picker.devicePoint(), start + QPoint(1, 0));
    QTest::keyClick(overlay, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(picker.devicePoint(), start + QPoint(1, 10));
    const int zoom = picker.zoom();
    QTest::keyClick(overlay, Qt::Key_Plus);
    QVERIFY(picker.zoom() > zoom);
    QTest::keyClick(overlay, Qt::Key_Return);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(1).toRect(), QRect(start + QPoint(1, 10), QSize(1, 1)));
}

void TestScreenPicker::escapeChangesNothing()
{
    const ScreenShot shot = waitForPatches();
    for (const bool rightClick : {false, true}) {
        CScreenPicker picker(shot, 5, {});
        QSignalSpy picked(&picker, &CScreenPicker::picked);
        QSignalSpy cancelled(&picker, &CScreenPicker::cancelled);
        picker.start();
        QWidget* overlay = overlayUnder(m_window->patchCentre(1));
        QVERIFY(overlay);
        if (rightClick)
            QTest::mouseClick(overlay, Qt::RightButton, Qt::NoModifier,
                              overlay->mapFromGlobal(m_window->patchCentre(1)));
        else
            QTest::keyClick(overlay, Qt::Key_Escape);
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(picked.count(), 0);
        QVERIFY(!picker.isActive());
        // A second cancel or a pick after the end emits nothing.
        picker.pick();
        picker.cancel();
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(picked.count(), 0);
    }
}

// The loupe's centre square is the colour of the device pixel picked from:
// checked on the painted overlay, for a point on each patch.
void TestScreenPicker::magnifierShowsThePixelUnderThePointer()
{
    const ScreenShot shot = waitForPatches();
    CScreenPicker picker(shot, 1, [](const QImage&) { return QString(); });
    picker.start();
    for (int i = 0; i < 4; ++i) {
        const QPoint centre = m_window->patchCentre(i);
        picker.setDevicePoint(shot.devicePoint(centre));
        QWidget* overlay = overlayUnder(centre);
        QVERIFY(overlay);
        QImage painted = overlay->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const double ratio = painted.devicePixelRatio();
        const QSize size = magnifierSize(picker.zoom());
        const QRect place = magnifierPlace(overlay->mapFromGlobal(centre), size, overlay->rect());
        // The centre of the loupe's middle square, in the painted image's pixels.
        const QPoint middle(place.left() + size.width() / 2, place.top() + 2 + magnifierPixels * picker.zoom() / 2);
        QCOMPARE(QColor(painted.pixel(middle * ratio)).rgb(), patchColours[i].rgb());
    }
    picker.cancel();
}

TINTWISE_TEST_MAIN(TestScreenPicker)
#include "tst_screenpicker.moc"
