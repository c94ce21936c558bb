#ifndef TINTWISE_TESTS_MATCHFIXTURES_H
#define TINTWISE_TESTS_MATCHFIXTURES_H

#include "colour/ColourConversions.h"
#include "tables/CLibColourTable.h"
#include "tables/SampleTable.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

// Library tables and query colours made the same way on every run, for
// comparing rankings with ones recorded earlier (tests/fixtures/match-rankings.txt).

// count entries with made-up names (syllables and a serial number, so every
// name differs) and random 8-bit colours stored to four decimals, as a table
// file holds them. A few colours repeat, so equal differences occur.
inline void fillGeneratedTable(CColourTable& table, int count, quint32 seed)
{
    static const char* const syllables[] = {"ash", "bel", "cor", "dun", "el", "fen", "gar", "hol",
                                            "ir", "jas", "kel", "lum", "mar", "nor", "ol", "pel",
                                            "quin", "ros", "sal", "tor", "um", "vel", "wyn", "zar"};
    const int syllableCount = int(sizeof syllables / sizeof syllables[0]);
    QRandomGenerator random(seed);
    RgbColour previous;
    for (int i = 0; i < count; ++i) {
        QString name;
        const int parts = 2 + random.bounded(2);
        for (int p = 0; p < parts; ++p)
            name += QLatin1String(syllables[random.bounded(syllableCount)]);
        name[0] = name[0].toUpper();
        name += QStringLiteral(" %1").arg(i);
        RgbColour colour{roundToFourDecimals(random.bounded(256) / 255.0),
                         roundToFourDecimals(random.bounded(256) / 255.0),
                         roundToFourDecimals(random.bounded(256) / 255.0)};
        // One entry in fifty repeats an earlier colour.
        if (i > 0 && random.bounded(50) == 0)
            colour = previous;
        previous = colour;
        table.addEntry(name, colour);
    }
}

// The sample web-colour table as the program writes and reads it.
inline bool loadSampleTable(CLibColourTable& table)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(sampleTableFileName());
    qint64 line = 0;
    return writeSampleTable(path) && table.load(path, &line) == 0;
}

// Query colours: black, white, mid grey, a colour of the table itself, and
// random 8-bit colours.
inline QVector<RgbColour> matchQueries(const CColourTable& table, int randomCount, quint32 seed)
{
    QVector<RgbColour> queries{{0, 0, 0}, {1, 1, 1}, {0.5, 0.5, 0.5}};
    if (table.count() > 0)
        queries.append(table.entry(table.count() / 3).colour);
    QRandomGenerator random(seed);
    for (int i = 0; i < randomCount; ++i)
        queries.append(RgbColour{random.bounded(256) / 255.0, random.bounded(256) / 255.0,
                                 random.bounded(256) / 255.0});
    return queries;
}

#endif
