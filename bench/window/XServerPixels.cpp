#include "XServerPixels.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

XServerPixels::XServerPixels()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_connection = connection;
    m_root = screens.data->root;
}

XServerPixels::~XServerPixels()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

QRgb XServerPixels::pixel(const QPoint& p) const
{
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(p.x()), int16_t(p.y()), 1, 1, ~0u),
        nullptr);
    if (!reply)
        return 0;
    QRgb value = 0;
    // A 24-bit screen gives 32 bits a pixel, B, G, R and a pad byte.
    if (xcb_get_image_data_length(reply) >= 4) {
        const uint8_t* data = xcb_get_image_data(reply);
        value = qRgb(data[2], data[1], data[0]);
    }
    std::free(reply);
    return value;
}

QRect XServerPixels::largestWindow() const
{
    QRect largest;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
    if (!tree)
        return largest;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!viewable)
            continue;
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, children[i]), nullptr);
        if (geometry) {
            const QRect r(geometry->x, geometry->y, geometry->width, geometry->height);
            if (qint64(r.width()) * r.height() > qint64(largest.width()) * largest.height())
                largest = r;
            std::free(geometry);
        }
    }
    std::free(tree);
    return largest;
}
