#include "sampling/ImageRelease.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// One thread of its own, so that a release never takes a thread of the
// global pool, whose threads make the tiles of the display.
QThreadPool& releasePool()
{
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

QVector<QImage>& waiting()
{
    static QVector<QImage> images;
    return images;
}

void releaseWaiting()
{
    QVector<QImage> images = std::exchange(waiting(), QVector<QImage>());
    if (images.isEmpty())
        return;
    // The pool's thread holds the last of these references and drops them.
    releasePool().start([held = std::move(images)]() mutable { held.clear(); });
}

// A timer, not a posted event: the event loop sends the events posted
// before it (the paint of the new image) first.
// It belongs to the application, and goes with it.
QTimer* releaseTimer()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, releaseWaiting);
    }
    return timer;
}

} // namespace

void releaseInBackground(QVector<QImage> images)
{
    images.erase(std::remove_if(images.begin(), images.end(), [](const QImage& image) { return image.isNull(); }),
                 images.end());
    if (images.isEmpty())
        return;
    waiting() += std::move(images);
    if (!QCoreApplication::instance()) {
        releaseWaiting();
        return;
    }
    releaseTimer()->start();
}

void waitForImageReleases()
{
    releaseWaiting();
    releasePool().waitForDone();
}
