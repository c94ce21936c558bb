#ifndef TINTWISE_TABLES_NUMBERTEXT_H
#define TINTWISE_TABLES_NUMBERTEXT_H

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdlib>

// How the readers of number text (tables, data sets, the Kettleby import)
// speak of a value that is not a number.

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

// The start of a long value's text, to quote it in a message.
inline QString shortenedForMessage(const QString& text)
{
    constexpr int shown = 40;
    return text.size() <= shown ? text : text.left(shown) + QChar(0x2026);
}

#endif
