#ifndef TINTWISE_SAMPLE_PORTALCOLOURPICKER_H
#define TINTWISE_SAMPLE_PORTALCOLOURPICKER_H

#include "colour/ColourMetaTypes.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

// Asks the desktop portal for one colour from the screen, where no program
// may grab the screen itself (Wayland): org.freedesktop.portal.Screenshot's
// PickColor, answered later by the Response signal of a request object.
// https://flatpak.github.io/xdg-desktop-portal/docs/doc-org.freedesktop.portal.Screenshot.html
class CPortalColourPicker : public QObject
{
    Q_OBJECT

public:
    explicit CPortalColourPicker(const QDBusConnection& bus, QObject* parent = nullptr);

    // Whether the bus has a portal at all (its name has an owner).
    static bool isAvailable(const QDBusConnection& bus);

    // Asks for a colour; picked or failed follows, once. parentWindow is the
    // portal's window identifier ("x11:<hex id>", or empty).
    void pick(const QString& parentWindow = QString());

signals:
    // The colour the portal gave, sRGB components 0..1.
    void picked(const RgbColour& colour);
    // The user cancelled, the portal refused, or no portal answered.
    void failed(const QString& reason);

private slots:
    // The request object's Response(u response, a{sv} results). A D-Bus
    // signal can only be connected by its signature, as a slot name.
    void response(uint code, const QVariantMap& results);

private:
    void fail(const QString& reason);
    void finish();

    QDBusConnection m_bus;
    QString m_requestPath;
    bool m_waiting = false;
};

// The "color" result of a PickColor response, a (ddd) structure; false when
// it is missing or not three numbers in 0..1.
bool portalColour(const QVariant& value, RgbColour* colour);

#endif
