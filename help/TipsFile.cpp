#include "help/TipsFile.h"

#include "app/AppGlobals.h"
#include "tables/RegularFile.h"

#include <QFile>
#include <QIODevice>

QStringList readTips(QIODevice* device)
{
    QStringList tips;
    QString tip;
    qint64 bytesRead = 0;
    while (!device->atEnd() && bytesRead < maximumTipsFileBytes) {
        const QByteArray bytes = device->readLine(maximumTipsFileBytes - bytesRead + 1);
        if (bytes.isEmpty())
            break;
        bytesRead += bytes.size();
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.isEmpty()) {
            if (!tip.isEmpty())
                tips.append(tip);
            tip.clear();
        } else {
            tip = tip.isEmpty() ? line : tip + QLatin1Char(' ') + line;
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
