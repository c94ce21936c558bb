#include "sampling/DisplayImage.h"

#include <QColor>
#include <QPainter>

QImage checkerboardImage(const QSize& size)
{
    QImage board(size, QImage::Format_RGB32);
    if (board.isNull())
        return board;
    const QRgb light = qRgb(220, 220, 220);
    const QRgb dark = qRgb(180, 180, 180);
    for (int y = 0; y < board.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(board.scanLine(y));
        for (int x = 0; x < board.width(); ++x)
            line[x] = ((x / 10 + y / 10) % 2 == 0) ? light : dark;
    }
    return board;
}

QImage displayImageFor(const QImage& loaded)
{
    if (loaded.isNull())
        return QImage();
    if (loaded.format() == QImage::Format_RGB32)
        return loaded;
    if (!loaded.hasAlphaChannel())
        return loaded.convertToFormat(QImage::Format_RGB32);

    QImage display = checkerboardImage(loaded.size());
    if (display.isNull())
        return display;
    QPainter painter(&display);
    painter.drawImage(0, 0, loaded);
    return display;
}
