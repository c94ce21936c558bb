#include "support/TestMain.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

static int drawnPixelCount(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++count;
    return count;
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
    const QSize mainToolBar(56, 42);
    const char* const mainIcons[] = {
        "btn_toolbar_recent", "btn_toolbar_open_img", "btn_toolbar_configure", "btn_toolbar_exit",
        "btn_toolbar_help", "btn_toolbar_about", "btn_toolbar_zoom_out", "btn_toolbar_zoom_in",
        "btn_toolbar_zoom_actual"};
    for (const char* name : mainIcons)
        QTest::addRow("toolbar/%s", name) << root + "toolbar/" + name + ".png" << mainToolBar;

    const QSize pageButton(46, 34);
    const char* const pageIcons[] = {
        "btn_toolbar_maintain", "btn_toolbar_match", "btn_toolbar_add_data", "btn_toolbar_add_lib",
        "btn_toolbar_pick", "btn_toolbar_pick_drag", "btn_toolbar_pick_single", "btn_toolbar_pick_sum",
        "btn_toolbar_multi_done", "btn_toolbar_new_data", "btn_toolbar_open_data",
        "btn_toolbar_save_data", "btn_toolbar_save_as_data", "btn_toolbar_save_data_mod",
        "btn_toolbar_table"};
    for (const char* name : pageIcons)
        QTest::addRow("sm_toolbar/%s", name) << root + "sm_toolbar/" + name + ".png" << pageButton;

    const QSize small(16, 16);
    QTest::addRow("sm_toolbar/btn_toolbar_multi_clear") << root + "sm_toolbar/btn_toolbar_multi_clear.png" << small;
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

TINTWISE_TEST_MAIN(TestResources)
#include "tst_resources.moc"
