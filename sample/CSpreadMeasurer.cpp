#include "sample/CSpreadMeasurer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFutureWatcher>
#include <QtConcurrent>

namespace {

// Asks for the waiting spread to be measured; posted with a priority below
// the repaint's (which Qt posts at Qt::LowEventPriority), so the frame that
// shows the average is painted first.
const QEvent::Type LaunchEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
constexpr int LaunchPriority = Qt::LowEventPriority - 1;

} // namespace

CSpreadMeasurer::CSpreadMeasurer(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<SpreadFigures>();
    m_measures.setMaxThreadCount(1);
}

CSpreadMeasurer::~CSpreadMeasurer()
{
    // A measure still running holds what it reads; told to stop, it ends
    // at its next step, which the pool's destruction waits for.
    cancel();
}

void CSpreadMeasurer::cancel()
{
    if (m_cancelled)
        m_cancelled->store(true);
    m_cancelled.reset();
    m_waiting = PendingSpread();
    ++m_generation;
    m_measuring = false;
}

void CSpreadMeasurer::start(const PendingSpread& spread)
{
    cancel();
    m_waiting = spread;
    m_measuring = true;
    QCoreApplication::postEvent(this, new QEvent(LaunchEvent), LaunchPriority);
}

void CSpreadMeasurer::customEvent(QEvent* event)
{
    // A launch posted for a spread since dropped finds none waiting.
    if (event->type() == LaunchEvent && m_waiting.isPending())
        launch();
}

void CSpreadMeasurer::launch()
{
    const PendingSpread spread = std::exchange(m_waiting, PendingSpread());
    const auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_cancelled = cancelled;
    const quint64 generation = m_generation;
    auto* watcher = new QFutureWatcher<SpreadFigures>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation]() {
        watcher->deleteLater();
        if (generation != m_generation)
            return;
        m_measuring = false;
        m_cancelled.reset();
        emit measured(watcher->result());
    });
    watcher->setFuture(
        QtConcurrent::run(&m_measures, [spread, cancelled]() { return spread.measure(cancelled.get()); }));
}
