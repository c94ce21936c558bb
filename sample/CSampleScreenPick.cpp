#include "sample/CSampleScreenPick.h"

#include "sample/CScreenPicker.h"
#include "sample/DisplayProfile.h"
#include "sample/PortalColourPicker.h"
#include "sample/ScreenShot.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <QColor>

namespace {

// How long the window takes to leave the screen after it is hidden, so that
// the grab shows what lies below it: there is no signal for "the windows
// below have repainted".
constexpr int hideSettleMs = 250;

QString hexAndLab(const PickedColour& pick)
{
    const QColor shown = QColor::fromRgbF(pick.display.r, pick.display.g, pick.display.b);
    return QStringLiteral("%1\nL*a*b* %2, %3, %4")
        .arg(shown.name())
        .arg(pick.lab.L, 0, 'f', 2)
        .arg(pick.lab.a, 0, 'f', 2)
        .arg(pick.lab.b, 0, 'f', 2);
}

} // namespace

CSampleScreenPick::CSampleScreenPick(QWidget* window, std::function<Options()> options)
    : QObject(window), m_window(window), m_options(std::move(options))
{
    m_action = new QAction(QIcon(widgetResourceRoot + QStringLiteral("toolbar/btn_toolbar_pick_screen.png")),
                           tr("Pick from &Screen"), this);
    m_action->setObjectName(QStringLiteral("pickFromScreen"));
    m_action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    m_support = screenPickSupport(QGuiApplication::platformName(),
                                  CPortalColourPicker::isAvailable(QDBusConnection::sessionBus()));
    const QString tip = m_support.method == ScreenPickMethod::Unavailable
                            ? m_support.reason
                            : tr("Pick a colour from anywhere on the screen: [%1]")
                                  .arg(m_action->shortcut().toString(QKeySequence::NativeText));
    m_action->setToolTip(tip);
    m_action->setStatusTip(tip);
    m_action->setEnabled(m_support.method != ScreenPickMethod::Unavailable);
    connect(m_action, &QAction::triggered, this, &CSampleScreenPick::pick);
}

void CSampleScreenPick::pick()
{
    if (m_running || m_support.method == ScreenPickMethod::Unavailable)
        return;
    m_running = true;
    m_current = m_options ? m_options() : Options();
    if (m_support.method == ScreenPickMethod::Portal) {
        auto* portal = new CPortalColourPicker(QDBusConnection::sessionBus(), this);
        connect(portal, &CPortalColourPicker::picked, this, [this, portal](const RgbColour& colour) {
            portal->deleteLater();
            m_running = false;
            const ScreenReading reading = screenReading(QByteArray());
            emit colourGiven(pickedColour(colour, reading.reading.profile), tr("Screen (desktop portal)"));
        });
        connect(portal, &CPortalColourPicker::failed, this, [this, portal](const QString& reason) {
            portal->deleteLater();
            m_running = false;
            emit refused(reason);
        });
        portal->pick();
        return;
    }
    // The display profile is read once per pick: a colour manager may change it.
    QString problem;
    m_reading = screenReading(x11DisplayProfile(), &problem);
    if (!problem.isEmpty())
        emit refused(problem);
    // The whole window steps aside, not only the page.
    m_window->window()->hide();
    QTimer::singleShot(hideSettleMs, this, &CSampleScreenPick::grabAndPick);
}

void CSampleScreenPick::grabAndPick()
{
    const ScreenShot shot = grabScreens();
    if (shot.screens.isEmpty()) {
        restoreWindow();
        emit refused(tr("The screen could not be read."));
        return;
    }
    const ColourAveragingMode mode = m_current.mode;
    const PixelReading reading = m_reading.reading;
    m_picker = new CScreenPicker(shot, m_current.pickSize, [mode, reading](const QImage& pixels) {
        return hexAndLab(pickImageArea(pixels, pixels.rect(), mode, reading));
    }, this);
    connect(m_picker, &CScreenPicker::picked, this, &CSampleScreenPick::takePixels);
    connect(m_picker, &CScreenPicker::cancelled, this, &CSampleScreenPick::restoreWindow);
    m_picker->start();
    emit pickerShown();
}

void CSampleScreenPick::takePixels(const QImage& pixels, const QRect& area)
{
    restoreWindow();
    const PickedColour colour = pickImageArea(pixels, pixels.rect(), m_current.mode, m_reading.reading);
    const QString meaning = m_reading.reading.profile.isValid()
                                ? tr("through %1").arg(m_reading.reading.profile.description())
                                : tr("sRGB assumed");
    emit colourGiven(colour, screenAreaText(area) + QStringLiteral(", ") + meaning);
}

void CSampleScreenPick::restoreWindow()
{
    if (m_picker)
        m_picker->deleteLater();
    m_picker = nullptr;
    m_running = false;
    QWidget* window = m_window->window();
    window->show();
    window->raise();
    window->activateWindow();
}

void CSampleScreenPick::cancel()
{
    if (m_picker)
        m_picker->cancel();
}
