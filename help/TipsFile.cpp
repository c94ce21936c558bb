#include "help/TipsFile.h"

#include "settings/Product.h"
#include "tables/RegularFile.h"

#include <QFile>
#include <QIODevice>

QStringList readTips(QIODevice* device)
{
    // The whole (bounded) text at once, then its lines: reading line by line
    // asked for a buffer of the whole limit for every line.
    const QByteArray text = device->read(maximumTipsFileBytes);
    QStringList tips;
    QString tip;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QString line = QString::fromUtf8(text.constData() + start, int(end - start)).trimmed();
        start = end + 1;
        if (line.isEmpty()) {
            if (!tip.isEmpty())
                tips.append(tip);
            tip.clear();
        } else {
            // Appended in place: building a new string for every line made a
            // file of many short lines take time by the square of its size.
            if (!tip.isEmpty())
                tip.append(QLatin1Char(' '));
            tip.append(line);
        }
    }
    if (!tip.isEmpty())
        tips.append(tip);
    return tips;
}

QStringList readTipsFile(const QString& path)
{
    // Only a regular file: a FIFO would wait for a writer.
    if (!isRegularFile(path))
        return QStringList();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringList();
    return readTips(&file);
}

QString tipsFilePath()
{
    return applicationDirectory() + QStringLiteral("/tips.txt");
}

int tipIndexToShow(int storedIndex, int count)
{
    int index = storedIndex;
    if (index >= count)
        index = count - 1;
    if (index < 0)
        index = 0;
    return index;
}

int tipIndexAfter(int shown, int count)
{
    return shown + 1 >= count ? 0 : shown + 1;
}
