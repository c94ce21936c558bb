#ifndef TINTWISE_APP_COMMANDLINEOUTPUT_H
#define TINTWISE_APP_COMMANDLINEOUTPUT_H

#include "app/CommandLineInput.h"
#include "colour/ColourSpread.h"
#include "colour/ColourTypes.h"
#include "colour/MatchScoring.h"
#include "palettes/PaletteText.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class QTextStream;

// What the command line prints, in the three forms it offers: aligned
// columns for a person, CSV with a header and JSON with keys for scripts.
enum class OutputFormat { Text, Csv, Json };

// One library table: its name, its file and whether it is the selected one.
struct TableListing
{
    QString name;
    QString path;
    bool selected = false;
};

// An averaged pick: the colour and the image area it came from.
struct SampleReport
{
    // The file's values, and the L*a*b* they mean in the image's colour space.
    RgbColour rgb;
    LabColour lab;
    QRect area;
    // "Display P3", "sRGB (no profile)".
    QString colourSpace;
    bool outOfGamut = false;
    // A CMYK image's inks (0..1), when hasInks; rgb is then the colour's sRGB.
    bool hasInks = false;
    CmykColour inks;
    // How far the area's pixels lie from the average (CIEDE2000).
    SpreadFigures spread;
};

// The listed entries for one colour. input is the colour as the user gave
// it; line is its line of standard input in a batch, 0 otherwise.
struct MatchReport
{
    QString input;
    qint64 line = 0;
    QueryColour query;
    // The colour space of an image the query was picked from; empty for a
    // colour given as numbers.
    QString colourSpace;
    // The listed library entries, best first.
    QList<MatchResult> rows;
    // With every table matched at once, the table of each row; else empty.
    QStringList rowTables;
};

void writeTableListing(QTextStream& out, OutputFormat format, const QVector<TableListing>& tables);
void writeSampleReport(QTextStream& out, OutputFormat format, const SampleReport& report);

// Writes match reports one after another: the CSV header once, a JSON array
// around a batch, a block per colour in text.
class MatchReportWriter
{
public:
    // Batch: the reports of a batch file's lines, Single: one.
    enum class Reports { Single, Batch };
    MatchReportWriter(QTextStream& out, OutputFormat format, const QString& tableName, Reports reports);

    // In text, a line under each row saying in words how it differs from
    // the query, with its weighted lightness, chroma and hue terms (CSV and
    // JSON always carry them as columns).
    void setExplained(bool explained) { m_explain = explained; }
    // Every table was matched at once: each row names its table (a "table"
    // column after the rank).
    void setRowTables(bool rowTables) { m_rowTables = rowTables; }

    void begin();
    void write(const MatchReport& report);
    void end();

private:
    QTextStream& m_out;
    OutputFormat m_format;
    QString m_tableName;
    bool m_batch;
    bool m_explain = false;
    bool m_rowTables = false;
    qint64 m_written = 0;
};

// csvField, the quoting of a CSV field, is the palettes' (palettes/PaletteText.h).

#endif
