#ifndef TINTWISE_SAMPLE_CSPREADMEASURER_H
#define TINTWISE_SAMPLE_CSPREADMEASURER_H

#include "colour/ColourSpread.h"
#include "sampling/PendingSpread.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>

// Measures the spread of a large pick on the thread pool once the page has
// painted its average: the measure is started by an event posted below the
// priority of the repaint, so that it takes no core from the frame. Only the
// newest pick's figures are reported: starting another (or cancelling)
// stops the one before at its next step, and its figures, should they come,
// are dropped.
class CSpreadMeasurer : public QObject
{
    Q_OBJECT

public:
    explicit CSpreadMeasurer(QObject* parent = nullptr);
    ~CSpreadMeasurer() override;

    void start(const PendingSpread& spread);
    void cancel();
    // True from start() until its figures are reported or cancelled.
    bool isMeasuring() const { return m_measuring; }

signals:
    void measured(const SpreadFigures& figures);

protected:
    void customEvent(QEvent* event) override;

private:
    void launch();

    // The spread waiting for the frame to be painted.
    PendingSpread m_waiting;
    // The measure waits on the global pool's threads, which do its work: a
    // thread of its own leaves them all to it, as the GUI thread does.
    QThreadPool m_measures;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    quint64 m_generation = 0;
    bool m_measuring = false;
};

#endif
