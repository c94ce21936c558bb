#include "app/CommandLineOutput.h"

#include "colour/ColourConversions.h"
#include "colour/ColourFormat.h"
#include "colour/MatchAdvice.h"
#include "colour/MatchScoring.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

QString number(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

QString eightBitTriple(const RgbColour& c, const QString& separator)
{
    return QString::number(eightBitValue(c.r)) + separator + QString::number(eightBitValue(c.g)) + separator
           + QString::number(eightBitValue(c.b));
}

QJsonArray eightBitArray(const RgbColour& c)
{
    return QJsonArray{eightBitValue(c.r), eightBitValue(c.g), eightBitValue(c.b)};
}

QJsonArray labArray(const LabColour& lab)
{
    return QJsonArray{roundToFourDecimals(lab.L), roundToFourDecimals(lab.a), roundToFourDecimals(lab.b)};
}

QJsonObject colourObject(const RgbColour& rgb, const LabColour& lab)
{
    return QJsonObject{{QStringLiteral("rgb"), eightBitArray(rgb)},
                       {QStringLiteral("hex"), eightBitHexText(rgb)},
                       {QStringLiteral("lab"), labArray(lab)}};
}

QString bandWords(float d)
{
    return matchBandShortText(matchBand(d));
}

// Pads text on the right to width characters.
QString padded(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

// A weighted difference term with its sign, "+1.23" or "-0.45".
QString signedTerm(double term, int decimals)
{
    const QString text = number(term, decimals);
    return term >= 0.0 && !text.startsWith(QLatin1Char('-')) ? QLatin1Char('+') + text : text;
}

QString textColour(const RgbColour& rgb, const LabColour& lab)
{
    return QStringLiteral("RGB ") + eightBitTriple(rgb, QStringLiteral(", ")) + QStringLiteral("  ") + eightBitHexText(rgb)
           + QStringLiteral("  L*a*b* ") + number(lab.L, 2) + QStringLiteral(", ") + number(lab.a, 2)
           + QStringLiteral(", ") + number(lab.b, 2);
}

} // namespace

void writeTableListing(QTextStream& out, OutputFormat format, const QVector<TableListing>& tables)
{
    switch (format) {
    case OutputFormat::Text:
        for (const TableListing& t : tables)
            out << (t.selected ? "* " : "  ") << t.name << '\n';
        break;
    case OutputFormat::Csv:
        out << "name,path,selected\n";
        for (const TableListing& t : tables)
            out << csvField(t.name) << ',' << csvField(t.path) << ',' << (t.selected ? "true" : "false") << '\n';
        break;
    case OutputFormat::Json: {
        QJsonArray list;
        for (const TableListing& t : tables)
            list.append(QJsonObject{{QStringLiteral("name"), t.name},
                                    {QStringLiteral("path"), t.path},
                                    {QStringLiteral("selected"), t.selected}});
        out << QJsonDocument(list).toJson(QJsonDocument::Indented);
        break;
    }
    }
}

namespace {

// A CMYK pick's inks as percentages, two decimals.
QVector<double> inkPercentages(const CmykColour& inks)
{
    QVector<double> percent;
    for (double ink : {inks.c, inks.m, inks.y, inks.k})
        percent.append(std::round(ink * 10000.0) / 100.0);
    return percent;
}

} // namespace

void writeSampleReport(QTextStream& out, OutputFormat format, const SampleReport& report)
{
    const RgbColour& c = report.rgb;
    const QRect& a = report.area;
    const QVector<double> inks = inkPercentages(report.inks);
    const Uniformity uniformity = uniformityOf(report.spread);
    switch (format) {
    case OutputFormat::Text:
        out << textColour(c, report.lab) << '\n';
        if (report.hasInks)
            out << QStringLiteral("CMYK %1%, %2%, %3%, %4%\n")
                       .arg(number(inks[0], 2), number(inks[1], 2), number(inks[2], 2), number(inks[3], 2));
        out << QStringLiteral("averaged over %1x%2 pixels at %3,%4").arg(a.width()).arg(a.height()).arg(a.x()).arg(a.y())
            << ", " << report.colourSpace << (report.outOfGamut ? ", out of the sRGB gamut" : "") << '\n';
        out << QStringLiteral("%1: the pixels differ from the average by %2 (median) and %3 (95th percentile), CIEDE2000\n")
                   .arg(uniformityWord(uniformity), number(report.spread.median, 2),
                        number(report.spread.percentile95, 2));
        if (uniformity == Uniformity::Mixed)
            out << "the area is mixed: its average may match no colour in it\n";
        break;
    case OutputFormat::Csv:
        // The ink columns only for a CMYK image, so that every other file's
        // rows stay as they were.
        out << "r,g,b,hex,red,green,blue,L,a,b,x,y,width,height,colour_space,spread_median,spread_p95,uniformity"
            << (report.hasInks ? ",cyan,magenta,yellow,black\n" : "\n")
            << eightBitTriple(c, QStringLiteral(",")) << ',' << eightBitHexText(c) << ',' << number(c.r, 4) << ','
            << number(c.g, 4) << ',' << number(c.b, 4) << ',' << number(report.lab.L, 4) << ','
            << number(report.lab.a, 4) << ',' << number(report.lab.b, 4) << ',' << a.x() << ',' << a.y() << ','
            << a.width() << ',' << a.height() << ',' << csvField(report.colourSpace) << ','
            << number(report.spread.median, 2) << ',' << number(report.spread.percentile95, 2) << ','
            << uniformityWord(uniformity);
        if (report.hasInks)
            out << ',' << number(inks[0], 2) << ',' << number(inks[1], 2) << ',' << number(inks[2], 2) << ','
                << number(inks[3], 2);
        out << '\n';
        break;
    case OutputFormat::Json: {
        QJsonObject object = colourObject(c, report.lab);
        object.insert(QStringLiteral("rgb_decimal"),
                      QJsonArray{roundToFourDecimals(c.r), roundToFourDecimals(c.g), roundToFourDecimals(c.b)});
        object.insert(QStringLiteral("colour_space"), report.colourSpace);
        object.insert(QStringLiteral("out_of_gamut"), report.outOfGamut);
        // The inks as percentages, as print software shows them.
        if (report.hasInks)
            object.insert(QStringLiteral("cmyk"), QJsonArray{inks[0], inks[1], inks[2], inks[3]});
        object.insert(QStringLiteral("area"), QJsonObject{{QStringLiteral("x"), a.x()},
                                                          {QStringLiteral("y"), a.y()},
                                                          {QStringLiteral("width"), a.width()},
                                                          {QStringLiteral("height"), a.height()}});
        object.insert(QStringLiteral("spread"),
                      QJsonObject{{QStringLiteral("median"), report.spread.median},
                                  {QStringLiteral("p95"), report.spread.percentile95},
                                  {QStringLiteral("pixels"), double(report.spread.count)},
                                  {QStringLiteral("uniformity"), uniformityWord(uniformity)}});
        out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        break;
    }
    }
}

MatchReportWriter::MatchReportWriter(QTextStream& out, OutputFormat format, const QString& tableName,
                                     Reports reports)
    : m_out(out), m_format(format), m_tableName(tableName), m_batch(reports == Reports::Batch)
{
}

void MatchReportWriter::begin()
{
    if (m_format == OutputFormat::Csv) {
        if (m_batch)
            m_out << "line,query,";
        m_out << (m_rowTables ? "rank,table," : "rank,") << "name,r,g,b,hex,L,a,b,delta_e,percent,band,dL,dC,dH,advice\n";
    } else if (m_format == OutputFormat::Json && m_batch) {
        m_out << "[\n";
    }
}

void MatchReportWriter::write(const MatchReport& report)
{
    switch (m_format) {
    case OutputFormat::Text: {
        if (m_written > 0)
            m_out << '\n';
        if (m_batch)
            m_out << "line " << report.line << ": ";
        m_out << textColour(report.query.rgb, report.query.lab) << "  in " << m_tableName << '\n';
        int nameWidth = 4;
        for (const MatchResult& row : report.rows)
            nameWidth = std::max(nameWidth, int(row.name.size()));
        nameWidth = std::min(nameWidth, 40);
        int tableWidth = 5;
        for (const QString& table : report.rowTables)
            tableWidth = std::min(std::max(tableWidth, int(table.size())), 32);
        m_out << "Rank  ";
        if (m_rowTables)
            m_out << padded(QStringLiteral("Table"), tableWidth) << "  ";
        m_out << padded(QStringLiteral("Name"), nameWidth)
              << "  RGB          Hex      L*      a*      b*        dE00  Match  Band\n";
        for (int i = 0; i < report.rows.size(); ++i) {
            const MatchResult& row = report.rows.at(i);
            m_out << QString::number(i + 1).rightJustified(4) << "  ";
            if (m_rowTables)
                m_out << padded(report.rowTables.value(i), tableWidth) << "  ";
            m_out << padded(row.name, nameWidth) << "  "
                  << padded(eightBitTriple(row.colour, QStringLiteral(",")), 11) << "  " << eightBitHexText(row.colour) << "  "
                  << number(row.lab.L, 2).rightJustified(6) << "  " << number(row.lab.a, 2).rightJustified(6) << "  "
                  << number(row.lab.b, 2).rightJustified(6) << "  " << number(row.deltaE, 2).rightJustified(8) << "  "
                  << (number(matchPercent(row.deltaE), 0) + QLatin1Char('%')).rightJustified(5) << "  "
                  << bandWords(row.deltaE) << '\n';
            if (m_explain) {
                const DeltaE2000Terms terms = deltaE2000Terms(row.lab, report.query.lab);
                m_out << "      " << matchAdvice(terms) << "  (dL " << signedTerm(terms.lightness, 2) << ", dC "
                      << signedTerm(terms.chroma, 2) << ", dH " << signedTerm(terms.hue, 2) << ")\n";
            }
        }
        break;
    }
    case OutputFormat::Csv:
        for (int i = 0; i < report.rows.size(); ++i) {
            const MatchResult& row = report.rows.at(i);
            if (m_batch)
                m_out << report.line << ',' << csvField(report.input) << ',';
            m_out << (i + 1) << ',';
            if (m_rowTables)
                m_out << csvField(report.rowTables.value(i)) << ',';
            m_out << csvField(row.name) << ',' << eightBitTriple(row.colour, QStringLiteral(",")) << ','
                  << eightBitHexText(row.colour) << ',' << number(row.lab.L, 4) << ',' << number(row.lab.a, 4) << ','
                  << number(row.lab.b, 4) << ',' << number(row.deltaE, 4) << ',' << number(matchPercent(row.deltaE), 2)
                  << ',' << csvField(bandWords(row.deltaE));
            const DeltaE2000Terms terms = deltaE2000Terms(row.lab, report.query.lab);
            m_out << ',' << number(terms.lightness, 4) << ',' << number(terms.chroma, 4) << ','
                  << number(terms.hue, 4) << ',' << csvField(matchAdvice(terms)) << '\n';
        }
        break;
    case OutputFormat::Json: {
        QJsonArray matches;
        for (int i = 0; i < report.rows.size(); ++i) {
            const MatchResult& row = report.rows.at(i);
            QJsonObject object = colourObject(row.colour, row.lab);
            object.insert(QStringLiteral("rank"), i + 1);
            if (m_rowTables)
                object.insert(QStringLiteral("table"), report.rowTables.value(i));
            object.insert(QStringLiteral("name"), row.name);
            object.insert(QStringLiteral("delta_e"), roundToFourDecimals(row.deltaE));
            object.insert(QStringLiteral("percent"), roundToFourDecimals(matchPercent(row.deltaE)));
            object.insert(QStringLiteral("band"), bandWords(row.deltaE));
            const DeltaE2000Terms terms = deltaE2000Terms(row.lab, report.query.lab);
            object.insert(QStringLiteral("dL"), roundToFourDecimals(terms.lightness));
            object.insert(QStringLiteral("dC"), roundToFourDecimals(terms.chroma));
            object.insert(QStringLiteral("dH"), roundToFourDecimals(terms.hue));
            object.insert(QStringLiteral("advice"), matchAdvice(terms));
            matches.append(object);
        }
        QJsonObject query = colourObject(report.query.rgb, report.query.lab);
        query.insert(QStringLiteral("input"), report.input);
        if (!report.colourSpace.isEmpty())
            query.insert(QStringLiteral("colour_space"), report.colourSpace);
        QJsonObject object{{QStringLiteral("query"), query},
                           {QStringLiteral("table"), m_tableName},
                           {QStringLiteral("matches"), matches}};
        if (m_batch) {
            object.insert(QStringLiteral("line"), double(report.line));
            if (m_written > 0)
                m_out << ",\n";
            m_out << QJsonDocument(object).toJson(QJsonDocument::Compact);
        } else {
            m_out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        }
        break;
    }
    }
    ++m_written;
}

void MatchReportWriter::end()
{
    if (m_format == OutputFormat::Json && m_batch)
        m_out << (m_written > 0 ? "\n]\n" : "]\n");
}
