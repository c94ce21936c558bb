#include "sample/DisplayProfile.h"

#include <QGuiApplication>

#ifdef TINTWISE_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace {

// Far above any display profile (a few kilobytes, LUT profiles a few hundred).
constexpr quint32 maximumProfileBytes = 4u << 20;

} // namespace

QByteArray x11DisplayProfile()
{
#ifdef TINTWISE_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QByteArray();
    // A connection of our own: the property is read once per pick, and this
    // keeps Qt's private native interfaces (which differ between Qt 5 and 6)
    // out of it.
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    QByteArray profile;
    if (connection && !xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        const char name[] = "_ICC_PROFILE";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, std::uint16_t(std::strlen(name)), name), nullptr);
        if (screens.rem && atom && atom->atom != XCB_ATOM_NONE) {
            // Lengths are in 32-bit units.
            xcb_get_property_reply_t* property = xcb_get_property_reply(
                connection,
                xcb_get_property(connection, 0, screens.data->root, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                 maximumProfileBytes / 4),
                nullptr);
            if (property && property->format == 8 && property->bytes_after == 0) {
                const int length = xcb_get_property_value_length(property);
                if (length > 0 && quint32(length) <= maximumProfileBytes)
                    profile = QByteArray(static_cast<const char*>(xcb_get_property_value(property)), length);
            }
            std::free(property);
        }
        std::free(atom);
    }
    if (connection)
        xcb_disconnect(connection);
    return profile;
#else
    return QByteArray();
#endif
}
