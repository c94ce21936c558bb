#include "support/TestMain.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

static int drawnPixelCount(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++count;
    return count;
}

// True when the icon, laid over the button's background, appears pixel for
// pixel somewhere in the painted button: it was painted at its own size.
static bool containsUnscaled(const QImage& button, const QImage& icon)
{
    QImage expected(icon.size(), QImage::Format_ARGB32);
    expected.fill(button.pixelColor(0, 0));
    QPainter(&expected).drawImage(0, 0, icon);
    const auto close = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2 && qAbs(qBlue(a) - qBlue(b)) <= 2;
    };
    for (int dy = 0; dy + icon.height() <= button.height(); ++dy)
        for (int dx = 0; dx + icon.width() <= button.width(); ++dx) {
            bool same = true;
            for (int y = 0; same && y < icon.height(); ++y)
                for (int x = 0; same && x < icon.width(); ++x)
                    same = close(button.pixel(dx + x, dy + y), expected.pixel(x, y));
            if (same)
                return true;
        }
    return false;
}

// Every icon the program loads is embedded under the path it asks for, is a
// readable image of the size it is shown at, and has a 2x partner for
// high-DPI screens.
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void iconLoads_data();
    void iconLoads();
    void relativeLightBulbPathResolves();
    void buttonPaintsIconUnscaled_data();
    void buttonPaintsIconUnscaled();
};

void TestResources::initTestCase()
{
    Q_INIT_RESOURCE(resources);
}

void TestResources::iconLoads_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    const QSize appSizes[] = {QSize(16, 16), QSize(32, 32), QSize(48, 48)};
    for (const QSize& size : appSizes) {
        const QString path = QStringLiteral(":/resources/icons/TintwiseIcon%1x%2.png").arg(size.width()).arg(size.height());
        QTest::addRow("%s", qPrintable(path)) << path << size;
    }

    const QString root = QStringLiteral(":/resources/widgets/");
    // A tool button paints its icon scaled into the button less its frame, so
    // icons on buttons of a fixed size leave that frame out: the 21 px recent
    // images button less its 1 px hover border, the 46 x 34 page buttons and
    // the 16 x 16 remove buttons less the style's 1 px frame.
    QTest::addRow("toolbar/btn_toolbar_recent") << root + "toolbar/btn_toolbar_recent.png" << QSize(19, 42);

    const QSize mainToolBar(56, 42);
    const char* const mainIcons[] = {
        "btn_toolbar_open_img", "btn_toolbar_configure", "btn_toolbar_exit",
        "btn_toolbar_help", "btn_toolbar_about", "btn_toolbar_zoom_out", "btn_toolbar_zoom_in",
        "btn_toolbar_zoom_actual", "btn_toolbar_zoom_fit"};
    for (const char* name : mainIcons)
        QTest::addRow("toolbar/%s", name) << root + "toolbar/" + name + ".png" << mainToolBar;

    const QSize pageButton(44, 32);
    const char* const pageIcons[] = {
        "btn_toolbar_maintain", "btn_toolbar_match", "btn_toolbar_add_data", "btn_toolbar_add_lib",
        "btn_toolbar_pick", "btn_toolbar_pick_drag", "btn_toolbar_pick_single", "btn_toolbar_pick_sum",
        "btn_toolbar_multi_done", "btn_toolbar_new_data", "btn_toolbar_open_data",
        "btn_toolbar_save_data", "btn_toolbar_save_as_data", "btn_toolbar_save_data_mod"};
    for (const char* name : pageIcons)
        QTest::addRow("sm_toolbar/%s", name) << root + "sm_toolbar/" + name + ".png" << pageButton;
    // The table icon is a tab icon, painted at the tab widget's icon size.
    QTest::addRow("sm_toolbar/btn_toolbar_table") << root + "sm_toolbar/btn_toolbar_table.png" << QSize(46, 34);
    QTest::addRow("sm_toolbar/btn_toolbar_multi_clear") << root + "sm_toolbar/btn_toolbar_multi_clear.png"
                                                        << QSize(14, 14);

    const QSize small(16, 16);
    QTest::addRow("other/gridEdit") << root + "other/gridEdit.png" << small;
    QTest::addRow("other/gridDelete") << root + "other/gridDelete.png" << small;

    const QSize helpToolBar(50, 38);
    const char* const helpIcons[] = {"btn_help_home", "btn_help_back", "btn_help_forward", "btn_help_print",
                                     "btn_help_close"};
    for (const char* name : helpIcons)
        QTest::addRow("help/%s", name) << root + "help/" + name + ".png" << helpToolBar;

    QTest::addRow("LightBulb") << QStringLiteral(":/resources/LightBulb.png") << QSize(48, 48);
}

void TestResources::iconLoads()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
    // A blank picture would load as well; every icon draws something.
    QVERIFY(drawnPixelCount(image) > 0);

    const QString hiDpiPath = path.left(path.size() - 4) + QStringLiteral("@2x.png");
    const QImage hiDpi(hiDpiPath);
    QVERIFY2(!hiDpi.isNull(), qPrintable(hiDpiPath));
    QCOMPARE(hiDpi.size(), size * 2);

    const QIcon icon(path);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.actualSize(size), size);
    QVERIFY(!icon.pixmap(size).isNull());
}

void TestResources::relativeLightBulbPathResolves()
{
    // The tip of the day names its picture without the slash after the colon.
    const QPixmap bulb(QStringLiteral(":resources/LightBulb.png"));
    QVERIFY(!bulb.isNull());
    QCOMPARE(bulb.size(), QSize(48, 48));
}

void TestResources::buttonPaintsIconUnscaled_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("buttonSize");
    QTest::addColumn<bool>("onMainToolBar");

    const QString root = QStringLiteral(":/resources/widgets/");
    QTest::addRow("recent images, 21 px wide on the main tool bar")
        << root + "toolbar/btn_toolbar_recent.png" << QSize(21, 0) << true;
    QTest::addRow("open image on the main tool bar") << root + "toolbar/btn_toolbar_open_img.png" << QSize() << true;
    QTest::addRow("page button 46 x 34") << root + "sm_toolbar/btn_toolbar_save_data_mod.png" << QSize(46, 34) << false;
    QTest::addRow("remove button 16 x 16") << root + "sm_toolbar/btn_toolbar_multi_clear.png" << QSize(16, 16) << false;
}

// Tool buttons made as the program makes them show the icon at its own size,
// not shrunk into the space inside the button's frame.
void TestResources::buttonPaintsIconUnscaled()
{
    QFETCH(QString, path);
    QFETCH(QSize, buttonSize);
    QFETCH(bool, onMainToolBar);

    const QImage icon(path);
    QVERIFY(!icon.isNull());
    QWidget window;
    QAction action(QIcon(path), QStringLiteral("icon"), &window);
    QToolButton* button = nullptr;
    if (onMainToolBar) {
        auto* toolBar = new QToolBar(&window);
        toolBar->setIconSize(QSize(56, 42));
        toolBar->setStyleSheet(QStringLiteral("QWidget {border:none;}"));
        toolBar->addAction(&action);
        button = qobject_cast<QToolButton*>(toolBar->widgetForAction(&action));
        QVERIFY(button);
        button->setStyleSheet(QStringLiteral("QWidget:hover {border:1px solid gray;}"));
        if (buttonSize.width() > 0)
            button->setFixedWidth(buttonSize.width());
        toolBar->adjustSize();
    } else {
        button = new QToolButton(&window);
        button->setFixedSize(buttonSize);
        button->setIconSize(buttonSize);
        button->setAutoRaise(true);
        button->setDefaultAction(&action);
    }
    // Away from the pointer: a hovered button paints another background
    // (Qt 6 tells a window shown under the pointer that it is there).
    QCursor::setPos(0, 0);
    window.move(200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage painted = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(containsUnscaled(painted, icon.convertToFormat(QImage::Format_ARGB32)), qPrintable(path));
}

TINTWISE_TEST_MAIN(TestResources)
#include "tst_resources.moc"
