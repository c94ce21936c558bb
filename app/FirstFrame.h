#ifndef TINTWISE_APP_FIRSTFRAME_H
#define TINTWISE_APP_FIRSTFRAME_H

#include <functional>

class QWidget;

// Calls then once, after the shown window's first frame has been drawn: for
// work at start-up that need not hold the first frame back.
void afterFirstFrame(QWidget* window, std::function<void()> then);

#endif
