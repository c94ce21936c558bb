#ifndef TINTWISE_TABLES_NUMBERTEXT_H
#define TINTWISE_TABLES_NUMBERTEXT_H

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdlib>

// Whether text that QString::toDouble refused is written as a number but
// lies beyond what a double holds ("1e999"), so that a message can say it is
// out of range rather than not a number.
inline bool numberBeyondRange(const QString& text)
{
    const QByteArray latin = text.toLatin1();
    char* end = nullptr;
    errno = 0;
    std::strtod(latin.constData(), &end);
    return end == latin.constData() + latin.size() && errno == ERANGE;
}

#endif
