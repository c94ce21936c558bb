#include "app/FirstFrame.h"
#include "support/TestMain.h"

#include <QPaintEvent>
#include <QWidget>
#include <QtTest>

namespace {

// Counts its paint events, as the window's first frame.
class PaintedWidget : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

class TestFirstFrame : public QObject
{
    Q_OBJECT

private slots:
    void runsOnceAfterTheFirstFrame();
    void aWindowAlreadyShownRunsAtTheNextTurn();
};

// Work put off at start-up runs after the window painted, never before it,
// and only once however often the window is exposed again.
void TestFirstFrame::runsOnceAfterTheFirstFrame()
{
    PaintedWidget window;
    window.resize(300, 200);
    window.show();
    int calls = 0;
    int paintsBefore = -1;
    afterFirstFrame(&window, [&]() {
        ++calls;
        paintsBefore = window.paints;
    });
    QCOMPARE(calls, 0);
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
    QVERIFY2(paintsBefore >= 1, "it ran before the window was painted");

    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QCOMPARE(calls, 1);
}

void TestFirstFrame::aWindowAlreadyShownRunsAtTheNextTurn()
{
    PaintedWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int calls = 0;
    afterFirstFrame(&window, [&]() { ++calls; });
    QCOMPARE(calls, 0);
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
}

TINTWISE_TEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
