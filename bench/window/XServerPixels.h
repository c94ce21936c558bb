#ifndef TINTWISE_BENCH_XSERVERPIXELS_H
#define TINTWISE_BENCH_XSERVERPIXELS_H

#include <QRect>
#include <QRgb>

#include <cstdint>

struct xcb_connection_t;

// A connection of its own to the X server ($DISPLAY) that reads what the
// server holds: a pixel of the root window is on screen once the frame that
// painted it was flushed and the server drew it.
class XServerPixels
{
public:
    XServerPixels();
    ~XServerPixels();
    XServerPixels(const XServerPixels&) = delete;
    XServerPixels& operator=(const XServerPixels&) = delete;

    bool isValid() const { return m_connection != nullptr; }
    // The pixel at p (screen coordinates), as the server holds it now.
    QRgb pixel(const QPoint& p) const;
    // The largest viewable top-level window, or an empty rectangle.
    QRect largestWindow() const;

private:
    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
};

#endif
