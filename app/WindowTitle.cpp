#include "app/WindowTitle.h"

QString literalWindowTitle(const QString& text)
{
    QString title = text;
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}
