#ifndef TINTWISE_WIDGETS_WIDGETRESOURCES_H
#define TINTWISE_WIDGETS_WIDGETRESOURCES_H

#include <QString>

// ":/resources/widgets/", the prefix of every tool-bar and help icon path.
inline const QString widgetResourceRoot = QStringLiteral(":/resources/widgets/");

#endif
