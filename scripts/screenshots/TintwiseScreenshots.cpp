// Makes one screenshot of the help or the README from the real main window:
// started as the program starts it (first start, settings, window placed on
// the screen), an image opened by dropping it on the window, picked and
// matched with the mouse and the page's own buttons, and the window or a part
// of it grabbed. scripts/screenshots.sh runs it under an Xvfb of the screen
// size each picture needs. It runs in a temporary home of its own, so it
// never touches the user's settings or Documents.
//
// Usage: tintwise_screenshots SHOT OUTPUT.png IMAGE
#include "app/CMainWindow.h"
#include "app/FirstStart.h"
#include "app/WindowLayout.h"
#include "colour/MatchScoring.h"
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageWidget.h"
#include "sample/CMatchResultsModel.h"
#include "sample/CMatchResultsTable.h"
#include "settings/CAppSettings.h"
#include "settings/Product.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Delivers what the window has to lay out and paint, and what that posts in
// turn, for a little while.
void settle(int milliseconds = 300)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

bool waitFor(const std::function<bool()>& done, int milliseconds = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// What the screen shows in the rectangle of widget's own coordinates, tool
// tips and all, grown by margin and kept on the screen.
QPixmap grabScreen(const QWidget* widget, QRect rect, int margin = 0)
{
    rect = QRect(widget->mapToGlobal(rect.topLeft()), rect.size()).adjusted(-margin, -margin, margin, margin);
    QScreen* screen = QGuiApplication::primaryScreen();
    rect = rect.intersected(screen->geometry());
    return screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height());
}

class Shots
{
public:
    Shots(CMainWindow& window)
        : m_window(window)
        , m_page(window.samplePage())
    {
    }

    bool openImage(const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint centre = m_window.rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_window, &enter);
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_window, &drop);
        const QString wanted = QFileInfo(path).absoluteFilePath();
        return waitFor([&]() { return QFileInfo(m_page->imageFileName()).absoluteFilePath() == wanted; });
    }

    void setPickSize(int index) { m_page->findChild<QComboBox*>(QStringLiteral("pickSizeCombo"))->setCurrentIndex(index); }

    // A click on the pixel at imagePoint of the image as shown.
    void clickImage(const QPoint& imagePoint)
    {
        CImageWidget* widget = m_page->view()->imageWidget();
        const QImage& image = m_page->view()->loadedImage();
        const double scale = double(widget->width()) / qMax(1, image.width());
        const QPoint at(int((imagePoint.x() + 0.5) * scale), int((imagePoint.y() + 0.5) * scale));
        QTest::mouseMove(widget, at);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        settle(100);
    }

    void press(const char* buttonName)
    {
        m_page->findChild<QToolButton*>(QLatin1String(buttonName))->click();
        settle(100);
    }

    void selectResult(int row)
    {
        m_page->resultsTable()->selectRow(row);
        settle(100);
    }

    // The row's tool tip, as a hovering mouse shows it.
    void showResultToolTip(int row, int column)
    {
        CMatchResultsTable* table = m_page->resultsTable();
        const QRect cell = table->visualRect(table->model()->index(row, column));
        QTest::mouseMove(table->viewport(), cell.center());
        QHelpEvent event(QEvent::ToolTip, cell.center(), table->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(table->viewport(), &event);
        settle(400);
    }

    QWidget* part(const char* objectName) const { return m_window.findChild<QWidget*>(QLatin1String(objectName)); }

    // Places on the espresso photo (600x400): the crema, the saucer, the table's wood.
    static QPoint crema() { return QPoint(282, 148); }
    static QPoint saucer() { return QPoint(130, 250); }
    static QPoint wood() { return QPoint(520, 40); }

    CMainWindow& m_window;
    CColourImageWindow* m_page;
};

// The pick and match of the README: a 5x5 pick of the crema, matched against
// the web colours, the best row detailed.
void pickCrema(Shots& shots)
{
    shots.setPickSize(2);
    shots.clickImage(Shots::crema());
    shots.press("buttonMatchLibraryColour");
}

QPixmap makeShot(const QString& name, Shots& shots)
{
    CMainWindow& window = shots.m_window;
    if (name == QLatin1String("readme") || name == QLatin1String("sample-page")) {
        pickCrema(shots);
        return window.grab();
    }
    if (name == QLatin1String("results")) {
        pickCrema(shots);
        shots.selectResult(1);
        shots.showResultToolTip(1, CMatchResultsModel::EntryColumn);
        QWidget* table = shots.part("resultsTable");
        // The list with the row's tool tip over it.
        return grabScreen(table, table->rect(), 4);
    }
    if (name == QLatin1String("advice")) {
        pickCrema(shots);
        shots.selectResult(1);
        QWidget* details = shots.part("matchDetails");
        return grabScreen(details, details->rect(), 4);
    }
    if (name == QLatin1String("multiple-selection")) {
        shots.setPickSize(2);
        shots.press("buttonMultipleSelection");
        shots.clickImage(Shots::crema());
        shots.clickImage(Shots::saucer());
        shots.clickImage(Shots::wood());
        QWidget* page = shots.m_page;
        QWidget* panel = shots.part("sampleToolBar");
        const QRect panelRect(panel->mapTo(page, QPoint(0, 0)), panel->size());
        // The panel and the part of the photo with the three picks.
        const int width = qMin(page->width(), panelRect.right() + 660);
        return grabScreen(page, QRect(0, 0, width, panelRect.top() + panelRect.height() * 62 / 100));
    }
    return QPixmap();
}

// A home of its own: the first start makes its folders and the web colours
// there, and the settings written go there too.
void useTemporaryHome(const QTemporaryDir& home)
{
    const QByteArray path = QFile::encodeName(home.path());
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/.config");
    qputenv("XDG_DATA_HOME", path + "/.local/share");
    qputenv("XDG_CACHE_HOME", path + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", path + "/Documents");
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
}

} // namespace

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(resources);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SHOT OUTPUT.png IMAGE\n", argv[0]);
        return 2;
    }
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    useTemporaryHome(home);

    QApplication application(argc, argv);
    initMatchBandTexts();
    const QString shot = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QString image = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();

    CAppSettings settings(CAppSettings::Store::ReadWrite);
    runFirstStart(settings);
    // The tip of the day is not part of any picture.
    CMainWindow window(settings, productVersionTitle());
    showMainWindow(&window, QGuiApplication::primaryScreen());
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    settle();
    Shots shots(window);
    if (!shots.openImage(image)) {
        std::fprintf(stderr, "%s did not open\n", argv[3]);
        return 1;
    }
    settle();
    const QPixmap picture = makeShot(shot, shots);
    if (picture.isNull() || !picture.save(output)) {
        std::fprintf(stderr, "no picture %s for %s\n", argv[2], argv[1]);
        return 1;
    }
    window.close();
    return 0;
}
