#include "sample/PortalColourPicker.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRandomGenerator>

#include <cmath>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString screenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

} // namespace

bool portalColour(const QVariant& value, RgbColour* colour)
{
    if (!value.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::StructureType)
        return false;
    double c[3] = {0.0, 0.0, 0.0};
    argument.beginStructure();
    for (double& component : c) {
        if (argument.atEnd())
            return false;
        const QVariant v = argument.asVariant();
        if (v.userType() != QMetaType::Double)
            return false;
        component = v.toDouble();
        if (!(component >= 0.0 && component <= 1.0))
            return false;
    }
    const bool exact = argument.atEnd();
    argument.endStructure();
    if (!exact)
        return false;
    *colour = RgbColour{c[0], c[1], c[2]};
    return true;
}

CPortalColourPicker::CPortalColourPicker(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus)
{
}

bool CPortalColourPicker::isAvailable(const QDBusConnection& bus)
{
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(portalService).value();
}

void CPortalColourPicker::pick(const QString& parentWindow)
{
    if (m_waiting)
        return;
    if (!m_bus.isConnected()) {
        emit failed(tr("There is no session bus to ask the desktop portal on."));
        return;
    }
    // The request's object path is known before the call, from our bus name
    // and a token of our own: subscribing to its Response first means no
    // answer can come before we listen.
    const QString token = QStringLiteral("tintwise%1").arg(QRandomGenerator::global()->generate());
    QString sender = m_bus.baseService();
    sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    m_requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    m_waiting = true;
    m_bus.connect(portalService, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                  SLOT(response(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, screenshotInterface,
                                                       QStringLiteral("PickColor"));
    call << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 10000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            fail(tr("The desktop portal did not pick a colour: %1").arg(reply.error().message()));
            return;
        }
        // An older portal may choose its own request path: listen there too.
        const QString path = reply.value().path();
        if (m_waiting && path != m_requestPath) {
            m_bus.disconnect(portalService, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                             SLOT(response(uint, QVariantMap)));
            m_requestPath = path;
            m_bus.connect(portalService, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                          SLOT(response(uint, QVariantMap)));
        }
    });
}

void CPortalColourPicker::response(uint code, const QVariantMap& results)
{
    if (!m_waiting)
        return;
    if (code == 1) {
        fail(tr("The colour pick was cancelled."));
        return;
    }
    RgbColour colour;
    if (code != 0 || !portalColour(results.value(QStringLiteral("color")), &colour)) {
        fail(tr("The desktop portal refused to pick a colour."));
        return;
    }
    finish();
    emit picked(colour);
}

void CPortalColourPicker::fail(const QString& reason)
{
    if (!m_waiting)
        return;
    finish();
    emit failed(reason);
}

void CPortalColourPicker::finish()
{
    if (m_waiting)
        m_bus.disconnect(portalService, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                         SLOT(response(uint, QVariantMap)));
    m_waiting = false;
}
