/*
 * Checks how windows are placed on a screen: whether to open maximised, how a stored rectangle is
 * fitted, and which rectangles are the defaults. The functions under test take plain sizes and
 * rectangles, so no window is opened and any screen can be tried. Two tests are table driven:
 * QtTest runs the slot ending in _data first, then calls its partner once for each row.
 */
#include "app/WindowLayout.h"
#include "support/TestMain.h"

class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void fitRectToScreen_data();
    void fitRectToScreen();
    void defaultRects();
    void opensMaximisedOnSmallScreens_data();
    void opensMaximisedOnSmallScreens();
};

// The rows enclose the limits from both sides. 1920x700 is maximised for its height alone and
// 1200x1920 for its width alone, while 1366x768 is not. So the width limit lies above 1200 and no
// higher than 1366, the height limit above 700 and no higher than 768.
void TestWindowLayout::opensMaximisedOnSmallScreens_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("maximised");
    QTest::addRow("netbook 1024x600") << QSize(1024, 600) << true;
    QTest::addRow("laptop 1280x720") << QSize(1280, 720) << true;
    QTest::addRow("1366x768: room enough") << QSize(1366, 768) << false;
    QTest::addRow("wide but low 1920x700") << QSize(1920, 700) << true;
    QTest::addRow("tall but narrow 1200x1920") << QSize(1200, 1920) << true;
    QTest::addRow("full HD") << QSize(1920, 1080) << false;
}

void TestWindowLayout::opensMaximisedOnSmallScreens()
{
    QFETCH(QSize, screen);
    QFETCH(bool, maximised);
    QCOMPARE(opensMaximised(screen), maximised);
}

void TestWindowLayout::fitRectToScreen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("fitted");

    const QRect hd(0, 0, 1920, 1080);
    QTest::addRow("inside: unchanged") << hd << QRect(100, 50, 800, 600) << QRect(100, 50, 800, 600);
    // The expected 64 is minimumWindowExtent, which the test passes for both directions; changing
    // that constant means changing these rows.
    QTest::addRow("too small: enlarged to 64x64 keeping the corner")
        << hd << QRect(300, 200, 10, 20) << QRect(300, 200, 64, 64);
    // A default QRect lies at 0, 0 with no width or height, so only the minimum size applies.
    QTest::addRow("empty (unreadable setting): 64x64 at the origin") << hd << QRect() << QRect(0, 0, 64, 64);
    QTest::addRow("wider than the screen and left of it: left edge, clipped")
        << hd << QRect(-300, 100, 2400, 600) << QRect(0, 100, 1920, 600);
    // 1500 + 800 = 2300 passes the right edge at 1920, so the left edge becomes 1920 - 800 = 1120.
    QTest::addRow("partly right: moved left, size kept")
        << hd << QRect(1500, 100, 800, 600) << QRect(1120, 100, 800, 600);
    // Right-aligning first and clipping afterwards would leave x = -480: the
    // window's left part, with its title bar controls, off the screen.
    QTest::addRow("regression: wider than a narrower screen, right of it, lies on it")
        << QRect(0, 0, 1280, 720) << QRect(100, 50, 1760, 600) << QRect(0, 50, 1280, 600);
    // 900 + 600 = 1500 passes 1080, so the top becomes 1080 - 600 = 480.
    QTest::addRow("below the screen: moved up") << hd << QRect(100, 900, 800, 600) << QRect(100, 480, 800, 600);
    QTest::addRow("above the screen and taller: top edge, clipped")
        << hd << QRect(100, -50, 800, 1500) << QRect(100, 0, 800, 1080);
    QTest::addRow("screen not at the origin") << QRect(1920, 0, 1280, 1024) << QRect(0, 0, 800, 600)
                                              << QRect(1920, 0, 800, 600);
    // A hand-edited store: the far edges of these wrap around in int.
    QTest::addRow("regression: near the integer limits, right") << hd << QRect(2000000000, 100, 500000000, 400)
                                                                << QRect(0, 100, 1920, 400);
    // The position is only 648 above the smallest int, so subtracting a screen or window width
    // from it would overflow. The size fits and is kept.
    QTest::addRow("regression: near the integer limits, left and up")
        << hd << QRect(-2147483000, -2147483000, 300, 200) << QRect(0, 0, 300, 200);
    QTest::addRow("regression: the largest extents") << hd << QRect(0, 0, 2147483647, 2147483647) << hd;
}

void TestWindowLayout::fitRectToScreen()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, stored);
    QFETCH(QRect, fitted);
    // The :: is needed: inside this class the plain name means the test slot, which takes no
    // arguments.
    QCOMPARE(::fitRectToScreen(stored, minimumWindowExtent, minimumWindowExtent, screen), fitted);
}

// The expected help window sizes are rounded down: 85% of 1728 is 1468.8 and gives 1468, and 7.5%
// of it is 129.6 and gives 129. In the last case 2000000000 times 85 would not fit in an int, so a
// percentage cannot be taken by multiplying first in that type.
void TestWindowLayout::defaultRects()
{
    // 90% by 80% of the screen, 1/20 and 1/10 in: centred.
    QCOMPARE(defaultMainWindowRect(QRect(0, 0, 1920, 1080)), QRect(96, 108, 1728, 864));
    // The help window's default depends on the main window's size only.
    QCOMPARE(defaultHelpWindowRect(QRect(500, 500, 1728, 864)), QRect(129, 86, 1468, 691));
    // No overflow from an enormous main window.
    QCOMPARE(defaultHelpWindowRect(QRect(0, 0, 2000000000, 2000000000)),
             QRect(150000000, 200000000, 1700000000, 1600000000));
}

TINTWISE_TEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
