#include "app/FirstFrame.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace {

// Waits for the window's first expose: Qt draws and flushes the frame while
// it handles that event, so a call queued then runs after the frame.
class FirstExpose : public QObject
{
public:
    FirstExpose(QWindow* window, std::function<void()> then)
        : QObject(window)
        , m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window->isExposed() && !m_queued) {
            m_queued = true;
            window->removeEventFilter(this);
            std::function<void()> then = std::move(m_then);
            QMetaObject::invokeMethod(
                window, [then]() { then(); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_then;
    bool m_queued = false;
};

} // namespace

void afterFirstFrame(QWidget* window, std::function<void()> then)
{
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || handle->isExposed()) {
        QObject* context = window ? static_cast<QObject*>(window) : nullptr;
        if (context)
            QMetaObject::invokeMethod(
                context, [then]() { then(); }, Qt::QueuedConnection);
        else
            then();
        return;
    }
    new FirstExpose(handle, std::move(then));
}
