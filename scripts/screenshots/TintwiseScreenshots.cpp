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
#include "data/CChartDataWindow.h"
#include "colour/MatchScoring.h"
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageWidget.h"
#include "sample/CSampleScreenPick.h"
#include "sample/CMatchResultsModel.h"
#include "sample/CMatchResultsTable.h"
#include "settings/CAppSettings.h"
#include "settings/Product.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMap>
#include <QToolBar>
#include <QToolTip>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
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

// Runs start, which opens a modal dialog, and grabs that dialog once it is
// shown; inside (when given) then runs on it, and may grab a dialog it opens
// in turn. The dialog is closed afterwards.
QPixmap grabModal(const std::function<void()>& start, const std::function<QPixmap(QWidget*)>& inside = nullptr)
{
    QPixmap picture;
    QWidget* const before = QApplication::activeModalWidget();
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == before || !dialog->isVisible())
            return;
        poll.stop();
        settle(300);
        picture = inside ? inside(dialog) : dialog->grab();
        dialog->close();
    });
    poll.start();
    start();
    return picture;
}

// A colour data file of the photo's colours: the 5x5 average (of the
// encoded values, near enough for a picture) at each place.
QString writeDataSet(const QString& path, const QString& imagePath, const QList<QPair<QString, QPoint>>& places)
{
    const QImage image = QImage(imagePath).convertToFormat(QImage::Format_RGB32);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    QTextStream out(&file);
    for (const auto& place : places) {
        double sum[3] = {0, 0, 0};
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QRgb pixel = image.pixel(qBound(0, place.second.x() + dx, image.width() - 1),
                                               qBound(0, place.second.y() + dy, image.height() - 1));
                sum[0] += qRed(pixel);
                sum[1] += qGreen(pixel);
                sum[2] += qBlue(pixel);
            }
        }
        out << QString::number(sum[0] / 25 / 255, 'f', 4) << ", " << QString::number(sum[1] / 25 / 255, 'f', 4)
            << ", " << QString::number(sum[2] / 25 / 255, 'f', 4) << ", " << place.first << '\n';
    }
    return path;
}

class Shots
{
public:
    Shots(CMainWindow& window, const QString& image)
        : m_window(window)
        , m_page(window.samplePage())
        , m_image(image)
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
        settle(100);
        // Asked again until it shows: a move of the pointer on a busy X server
        // may hide the first.
        for (int attempt = 0; attempt < 5 && !QToolTip::isVisible(); ++attempt) {
            QHelpEvent event(QEvent::ToolTip, cell.center(), table->viewport()->mapToGlobal(cell.center()));
            QCoreApplication::sendEvent(table->viewport(), &event);
            waitFor([]() { return QToolTip::isVisible(); }, 2000);
        }
        settle(300);
    }

    QWidget* part(const char* objectName) const { return m_window.findChild<QWidget*>(QLatin1String(objectName)); }

    // Places on the espresso photo (600x400): the crema, the saucer, the table's wood.
    static QPoint crema() { return QPoint(282, 148); }
    static QPoint saucer() { return QPoint(130, 250); }
    static QPoint wood() { return QPoint(520, 40); }

    CMainWindow& m_window;
    CColourImageWindow* m_page;
    QString m_image;
};

// The pick and match of the README: a 5x5 pick of the crema, matched against
// the web colours, the best row detailed.
void pickCrema(Shots& shots)
{
    shots.setPickSize(2);
    shots.clickImage(Shots::crema());
    shots.press("buttonMatchLibraryColour");
}

// The Data page with a set of the photo's colours: the grid, its buttons,
// and the two charts with two records selected and the current pick marked.
QPixmap dataShot(const QString& name, Shots& shots)
{
    const bool charts = name == QLatin1String("data-plot3d") || name == QLatin1String("data-ternary");
    QList<QPair<QString, QPoint>> places{{QStringLiteral("Crema"), QPoint(282, 148)},
                                         {QStringLiteral("Cup glaze"), QPoint(115, 240)},
                                         {QStringLiteral("Saucer rim"), QPoint(470, 330)},
                                         {QStringLiteral("Table, back"), QPoint(560, 40)},
                                         {QStringLiteral("Table, front"), QPoint(40, 380)}};
    if (charts) {
        // Twenty places over the whole photo.
        for (int i = 0; i < 15; ++i)
            places.append({QStringLiteral("Photo %1").arg(i + 1), QPoint(20 + (i % 5) * 140, 40 + (i / 5) * 150)});
    }
    const QString folder = QDir::homePath() + QStringLiteral("/Documents");
    QDir().mkpath(folder);
    const QString path = writeDataSet(folder + QStringLiteral("/Espresso colours.txt"), shots.m_image, places);
    auto* data = shots.m_window.findChild<CChartDataWindow*>();
    auto* tabs = shots.m_window.findChild<QTabWidget*>(QStringLiteral("mainTabs"));
    if (path.isEmpty() || !data || !tabs)
        return QPixmap();
    pickCrema(shots);
    tabs->setCurrentWidget(data);
    if (!data->loadDataFile(path))
        return QPixmap();
    settle();
    if (name == QLatin1String("data-buttons")) {
        // The heading and the four buttons under it.
        QWidget* bar = shots.part("dataToolBar");
        QWidget* last = shots.part("buttonSaveDataFileAs");
        if (!bar || !last)
            return QPixmap();
        const int bottom = last->mapTo(bar, QPoint(0, last->height())).y() + 8;
        return bar->grab(QRect(0, 0, bar->width(), bottom));
    }
    auto* grid = shots.m_window.findChild<QAbstractItemView*>(QStringLiteral("dataGridView"));
    if (!grid)
        return QPixmap();
    if (!charts) {
        // The grid down to its last record.
        const int rows = grid->model()->rowCount();
        int bottom = 0;
        for (int row = 0; row < rows; ++row)
            bottom = qMax(bottom, grid->visualRect(grid->model()->index(row, 0)).bottom());
        return grid->grab(QRect(0, 0, grid->width(), grid->viewport()->mapTo(grid, QPoint(0, bottom)).y() + 4));
    }
    grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->selectionModel()->select(grid->model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auto* dataTabs = shots.m_window.findChild<QTabWidget*>(QStringLiteral("dataTabs"));
    QWidget* chartPage = shots.part(name == QLatin1String("data-plot3d") ? "labPlotPage" : "ternaryChartPage");
    if (!dataTabs || !chartPage)
        return QPixmap();
    dataTabs->setCurrentWidget(chartPage);
    settle();
    return chartPage->grab();
}

// Pick from Screen over another window (the photo shown by a window of its
// own): the loupe beside the pointer on the crema, and then Esc.
QPixmap screenPickerShot(Shots& shots)
{
    QLabel photo;
    photo.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    photo.setPixmap(QPixmap(shots.m_image));
    photo.move(340, 160);
    photo.show();
    photo.raise();
    if (!QTest::qWaitForWindowExposed(&photo))
        return QPixmap();
    settle();
    shots.m_page->screenPick()->action()->trigger();
    QWidget* overlay = nullptr;
    waitFor([&]() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("screenPickerOverlay0") && top->isVisible())
                overlay = top;
        }
        return overlay != nullptr;
    });
    if (!overlay || !QTest::qWaitForWindowExposed(overlay))
        return QPixmap();
    settle();
    const QPoint pointer = photo.mapToGlobal(Shots::crema());
    QTest::mouseMove(overlay, overlay->mapFromGlobal(pointer));
    settle(400);
    // The loupe opens below and right of the pointer.
    const QRect area(pointer - QPoint(206, 70), QSize(520, 320));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect shown = area.intersected(screen->geometry());
    const QPixmap picture = screen->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height());
    QTest::keyClick(overlay, Qt::Key_Escape);
    settle();
    return picture;
}

// A button's icon of the window's tool bar, as the bar draws it:
// "toolbar-zoom-in" is the icon of actionZoomIn.
QPixmap toolBarIcon(const QString& name, Shots& shots)
{
    static const QMap<QString, QString> actions{
        {QStringLiteral("recent"), QStringLiteral("actionRecentImages")},
        {QStringLiteral("open"), QStringLiteral("actionOpenImage")},
        {QStringLiteral("configure"), QStringLiteral("actionConfigure")},
        {QStringLiteral("zoom-out"), QStringLiteral("actionZoomOut")},
        {QStringLiteral("zoom-actual"), QStringLiteral("actionZoomActualSize")},
        {QStringLiteral("zoom-fit"), QStringLiteral("actionZoomFit")},
        {QStringLiteral("zoom-in"), QStringLiteral("actionZoomIn")},
        {QStringLiteral("help"), QStringLiteral("actionHelpContents")},
        {QStringLiteral("about"), QStringLiteral("actionAbout")},
        {QStringLiteral("exit"), QStringLiteral("actionExit")},
    };
    const QString actionName = actions.value(name.mid(int(qstrlen("toolbar-"))));
    for (QToolBar* bar : shots.m_window.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->objectName() != actionName)
                continue;
            const auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (button)
                return action->icon().pixmap(button->iconSize());
        }
    }
    return QPixmap();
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
    if (name == QLatin1String("add-colour-data")) {
        pickCrema(shots);
        return grabModal([&]() { shots.press("buttonAddColourToDataSet"); });
    }
    if (name == QLatin1String("library-maintenance"))
        return grabModal([&]() { shots.press("buttonMaintainLibrary"); });
    if (name == QLatin1String("table-editor")) {
        return grabModal([&]() { shots.press("buttonMaintainLibrary"); },
                         [&](QWidget* maintenance) {
                             auto* chooser = maintenance->findChild<QComboBox*>(QStringLiteral("tableChooser"));
                             if (chooser)
                                 chooser->setCurrentIndex(qMax(0, chooser->findText(QStringLiteral("WebColours"))));
                             auto* edit = maintenance->findChild<QAbstractButton*>(QStringLiteral("editTableButton"));
                             return edit ? grabModal([edit]() { edit->click(); }) : QPixmap();
                         });
    }
    if (name.startsWith(QLatin1String("data-")))
        return dataShot(name, shots);
    if (name == QLatin1String("screen-picker"))
        return screenPickerShot(shots);
    if (name.startsWith(QLatin1String("toolbar-")))
        return toolBarIcon(name, shots);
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
    Shots shots(window, image);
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
