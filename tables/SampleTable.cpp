#include "tables/SampleTable.h"

#include "colour/ColourConversions.h"
#include "colour/NamedWebColours.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"

#include <QDateTime>

namespace {

// The 8-bit channel at offset (0, 2 or 4) of RRGGBB as a component with four
// decimals, the precision the table file keeps.
double channel(const char* rgb, int offset)
{
    const int value = QByteArray(rgb + offset, 2).toInt(nullptr, 16);
    return roundToFourDecimals(value / 255.0);
}

} // namespace

void fillSampleTable(CColourTable& table)
{
    for (const NamedWebColour& row : namedWebColours()) {
        const RgbColour colour{channel(row.rgb, 0), channel(row.rgb, 2), channel(row.rgb, 4)};
        // addEntry, not addColour: the file keeps the order of the rows.
        table.addEntry(QString::fromLatin1(row.name), colour);
    }
}

bool writeSampleTable(const QString& path)
{
    // The header's last line break and the writer's one after the header
    // leave an empty line between the comments and the colours.
    CLibColourTable table;
    table.setHeader(QStringLiteral("#Sample colour table containing Web HTML colours\n#Generated:")
                    + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                    + QLatin1Char('\n'));
    fillSampleTable(table);
    return saveColourTableFile(path, table);
}
