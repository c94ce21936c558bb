#include "app/CommandLine.h"

#include "app/BatchLineReader.h"
#include "app/CommandLineInput.h"
#include "app/CommandLineMatching.h"
#include "app/CommandLineOutput.h"
#include "app/CommandLinePalettes.h"
#include "app/CommandLineScreen.h"
#include "colour/ColourConversions.h"
#include "colour/ColourText.h"
#include "colour/MatchScoring.h"
#include "palettes/PaletteFormat.h"
#include "sampling/ImageFileReader.h"
#include "sampling/ImageLibraries.h"
#include "sampling/LibraryImageReaders.h"
#include "sampling/ImageSampling.h"
#include "sampling/PickedColour.h"
#include "settings/CAppSettings.h"
#include "settings/Product.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/SampleTable.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <cstring>
#include <memory>


namespace {

constexpr int failureStatus = 1;
constexpr int usageStatus = 2;

// Stands for the built-in web colours where a table's path goes: a resource
// path, which no library folder holds.
QString builtInSampleTable()
{
    return QStringLiteral(":/built-in/") + sampleTableFileName();
}
// Far more rows than any table a person reads; it bounds what --count asks for.
constexpr int maximumCount = 100000;
// A batch line longer than this is no colour; it is reported, not stored.
constexpr qint64 maximumBatchLine = 4096;


// A failure that ends a command: one plain line on standard error.
struct CommandError
{
    int status;
    QString message;
};

class CommandLine
{
public:
    explicit CommandLine(const QStringList& arguments) : m_arguments(arguments)
    {
        m_stdout.open(stdout, QIODevice::WriteOnly);
    }

    int run();

private:
    int runCommand();
    void defineOptions();
    int runTables();
    int runExport();
    int runImport();
    // Refuses every option set but those named and the ones every command takes.
    void allowOnly(const QStringList& names, const QString& command) const;
    // Loads a table that must hold at least one colour.
    void loadTable(const QString& path, CLibColourTable* table) const;
    int runSample();
    int runScreenSample(const QStringList& positional);
    int runMatch();
    int runBatch(const PreparedMatchTable& table, const QString& tableName, const ListedRows& listed,
                 OutputFormat format);

    void fail(int status, const QString& message) const { throw CommandError{status, message}; }
    void usage(const QString& message) const { fail(usageStatus, message); }
    void refuseOptions(const QStringList& names, const QString& command) const;

    OutputFormat outputFormat() const;
    ColourAveragingMode averagingMode() const;
    QString libraryFolder() const;
    // The selected table from the settings; a relative path there is taken
    // within the library folder, never the folder the command runs in.
    QString selectedTable() const;
    QImage loadImage(const QString& path) const;
    // Where to pick, as the options give it.
    struct PickRequest
    {
        bool band = false;
        QPoint point;
        int size = 1;
        QRect rect;
    };
    PickRequest pickRequest() const;
    QRect pickArea(const PickRequest& request, const QImage& image) const;
    SampleReport sampleImage(const QString& path) const;
    // The table given by --table (or, empty, the selected one).
    QString resolveTable(QString* displayName) const;
    // The table given as given: a name in the library folder, or a path.
    QString resolveTableName(const QString& given, QString* displayName) const;
    // The rows to list: the window's rule, or exactly --count.
    ListedRows listedRows() const;

    // Flushes the answer so far; a write that failed ends the command.
    void checkOutput();

    QStringList m_arguments;
    QCommandLineParser m_parser;
    QFile m_stdout;
    QTextStream m_out{&m_stdout};
    mutable QTextStream m_err{stderr};
    CAppSettings m_settings{CAppSettings::Store::ReadOnly};
};

void CommandLine::defineOptions()
{
    m_parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Samples colours from images and matches them against the colour library, without the window.\n\n"
        "Commands:\n"
        "  tables                               the library tables, the selected one marked\n"
        "  sample IMAGE --at X,Y [--size N]     an N x N pick (N 1..9, clipped at the edges)\n"
        "  sample IMAGE --rect X,Y,W,H          a rectangle\n"
        "  sample --screen X,Y [--size N]       an N x N pick of the screen (X11; device pixels)\n"
        "  match --hex RRGGBB | --rgb R,G,B | --lab L,a,b | IMAGE --at X,Y [--size N]\n"
        "  match --colour TEXT                  a colour as written anywhere: #rgb, #rrggbb, r,g,b,\n"
        "                                       lab:L,a,b, CSS rgb() hsl() lab() lch() oklab() oklch()\n"
        "                                       or a CSS colour name\n"
        "  match -                              one colour a line on standard input, in any of these forms\n"
        "  export TABLE --format FORMAT [-o FILE]\n"
        "                                       a table as a palette file (gpl, ase, aco, css, json, csv)\n"
        "  import FILE [--name NAME]            a palette file (gpl, ase, aco) as a new library table\n\n"
        "Exit status: 0 done, 1 a failure, 2 a usage error."));
    m_parser.addPositionalArgument(QStringLiteral("command"),
                                   QStringLiteral("tables, sample, match, export or import"));
    m_parser.addOptions({
        {QStringLiteral("at"), QStringLiteral("The pixel to pick, counted from the top left."), QStringLiteral("X,Y")},
        {QStringLiteral("screen"),
         QStringLiteral("Pick from the screen at this device pixel (X11 root coordinates) instead of an image."),
         QStringLiteral("X,Y")},
        {QStringLiteral("size"), QStringLiteral("The pick square's side, 1 to 9 pixels (default 1)."),
         QStringLiteral("N")},
        {QStringLiteral("rect"), QStringLiteral("A rectangle to average."), QStringLiteral("X,Y,W,H")},
        {QStringLiteral("hex"), QStringLiteral("A colour to match, as hexadecimal RRGGBB."), QStringLiteral("RRGGBB")},
        {QStringLiteral("rgb"), QStringLiteral("A colour to match, as 8-bit values."), QStringLiteral("R,G,B")},
        {QStringLiteral("lab"), QStringLiteral("A colour to match, as CIE L*a*b* (D65)."), QStringLiteral("L,a,b")},
        {QStringLiteral("colour"), QStringLiteral("A colour to match, written any way the window's Colour value takes."),
         QStringLiteral("TEXT")},
        {{QStringLiteral("o"), QStringLiteral("output")},
         QStringLiteral("export: the file to write (default: standard output)."), QStringLiteral("FILE")},
        {QStringLiteral("name"), QStringLiteral("import: the new table's name (default: the palette's own)."),
         QStringLiteral("NAME")},
        {QStringLiteral("table"),
         QStringLiteral("The library table: a name in the library folder, a path, or all for every table at once "
                        "(default: the selected table)."),
         QStringLiteral("NAME|PATH")},
        {QStringLiteral("count"),
         QStringLiteral("Exactly N rows (default: the window's rule: the configured number, more while close)."),
         QStringLiteral("N")},
        {QStringLiteral("average"), QStringLiteral("Average picks in rgb or lab (default: the setting)."),
         QStringLiteral("rgb|lab")},
        {QStringLiteral("format"),
         QStringLiteral("text (default), csv or json; for export gpl, ase, aco, css, json or csv."),
         QStringLiteral("FORMAT")},
        {QStringLiteral("explain"),
         QStringLiteral("In text, say under each row how it differs: lighter or darker, more or less saturated, "
                        "which way the hue turns.")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")},
        {QStringLiteral("version"), QStringLiteral("Shows the version.")},
    });
}

void CommandLine::checkOutput()
{
    m_out.flush();
    if (m_out.status() == QTextStream::Ok)
        return;
    // Nothing more is written there; the error goes to standard error alone.
    const QString reason = m_stdout.errorString();
    m_out.setDevice(nullptr);
    m_stdout.close();
    fail(failureStatus, QStringLiteral("the answer could not be written to standard output (%1)").arg(reason));
}

int CommandLine::run()
{
    defineOptions();
    try {
        const int status = runCommand();
        checkOutput();
        return status;
    } catch (const CommandError& error) {
        if (m_out.device())
            m_out.flush();
        m_err << "tintwise: " << error.message << '\n';
        m_err.flush();
        return error.status;
    }
}

int CommandLine::runCommand()
{
    {
        if (!m_parser.parse(m_arguments))
            usage(m_parser.errorText());
        if (m_parser.isSet(QStringLiteral("help"))) {
            m_out << m_parser.helpText();
            return 0;
        }
        if (m_parser.isSet(QStringLiteral("version"))) {
            m_out << productVersionTitle() << '\n';
            return 0;
        }
        const QStringList positional = m_parser.positionalArguments();
        const QString command = positional.value(0);
        if (command == QLatin1String("tables"))
            return runTables();
        if (command == QLatin1String("sample"))
            return runSample();
        if (command == QLatin1String("match"))
            return runMatch();
        if (command == QLatin1String("export"))
            return runExport();
        if (command == QLatin1String("import"))
            return runImport();
        usage(command.isEmpty() ? QStringLiteral("no command given (tables, sample, match, export or import)")
                                : QStringLiteral("unknown command: %1").arg(command));
    }
    return 0;
}

void CommandLine::refuseOptions(const QStringList& names, const QString& command) const
{
    for (const QString& name : names) {
        if (m_parser.isSet(name))
            usage(QStringLiteral("--%1 does not apply to %2").arg(name, command));
    }
}

OutputFormat CommandLine::outputFormat() const
{
    if (!m_parser.isSet(QStringLiteral("format")))
        return OutputFormat::Text;
    const QString format = m_parser.value(QStringLiteral("format"));
    if (format == QLatin1String("text"))
        return OutputFormat::Text;
    if (format == QLatin1String("csv"))
        return OutputFormat::Csv;
    if (format == QLatin1String("json"))
        return OutputFormat::Json;
    usage(QStringLiteral("--format must be text, csv or json, not %1").arg(format));
    return OutputFormat::Text;
}

ColourAveragingMode CommandLine::averagingMode() const
{
    if (!m_parser.isSet(QStringLiteral("average")))
        return m_settings.averagingMode();
    const QString mode = m_parser.value(QStringLiteral("average"));
    if (mode == QLatin1String("rgb"))
        return ColourAveragingMode::Rgb;
    if (mode == QLatin1String("lab"))
        return ColourAveragingMode::Lab;
    usage(QStringLiteral("--average must be rgb or lab, not %1").arg(mode));
    return ColourAveragingMode::Rgb;
}

QString CommandLine::libraryFolder() const
{
    return m_settings.text(CAppSettings::LibraryDirectory);
}

QString CommandLine::selectedTable() const
{
    const QString selected = m_settings.text(CAppSettings::SelectedLibrary);
    if (selected.isEmpty() || QDir::isAbsolutePath(selected))
        return selected;
    if (libraryFolder().isEmpty())
        return QString();
    return QDir(libraryFolder()).filePath(selected);
}

int CommandLine::runTables()
{
    refuseOptions({QStringLiteral("at"), QStringLiteral("size"), QStringLiteral("rect"), QStringLiteral("hex"),
                   QStringLiteral("rgb"), QStringLiteral("lab"), QStringLiteral("table"), QStringLiteral("count"),
                   QStringLiteral("average"), QStringLiteral("explain"), QStringLiteral("colour"),
                   QStringLiteral("output"), QStringLiteral("name"), QStringLiteral("screen")},
                  QStringLiteral("tables"));
    if (m_parser.positionalArguments().size() > 1)
        usage(QStringLiteral("tables takes no arguments"));
    const OutputFormat format = outputFormat();
    const QString folder = libraryFolder();
    switch (libraryFolderState(folder)) {
    case LibraryFolderState::Usable:
        break;
    case LibraryFolderState::NotSet:
        fail(failureStatus, QStringLiteral("no library folder is set"));
        break;
    case LibraryFolderState::Missing:
        fail(failureStatus, QStringLiteral("the library folder %1 does not exist").arg(QDir::toNativeSeparators(folder)));
        break;
    case LibraryFolderState::NotAFolder:
        fail(failureStatus, QStringLiteral("the library folder %1 is a file, not a folder")
                                .arg(QDir::toNativeSeparators(folder)));
        break;
    case LibraryFolderState::Unreadable:
        fail(failureStatus, QStringLiteral("the library folder %1 cannot be read (permission denied)")
                                .arg(QDir::toNativeSeparators(folder)));
        break;
    }

    // The window remembers the selected table by its canonical path.
    const QString selected = selectedTable();
    QVector<TableListing> tables;
    for (const QFileInfo& file : libraryTableFiles(folder))
        tables.append({file.completeBaseName(), file.absoluteFilePath(),
                       !selected.isEmpty() && file.canonicalFilePath() == QFileInfo(selected).canonicalFilePath()});
    writeTableListing(m_out, format, tables);
    return 0;
}

QImage CommandLine::loadImage(const QString& path) const
{
    ImageReadResult result = ImageReadResult::Read;
    const QImage image = readImageFile(path, &result);
    switch (result) {
    case ImageReadResult::Read:
        break;
    case ImageReadResult::NotAFile:
        fail(failureStatus, QFileInfo::exists(path) ? QStringLiteral("%1: not a regular file").arg(path)
                                                    : QStringLiteral("%1: no such file").arg(path));
        break;
    case ImageReadResult::NotAnImage:
        fail(failureStatus, QStringLiteral("%1: not an image that can be read").arg(path));
        break;
    case ImageReadResult::TooLarge:
        fail(failureStatus, QStringLiteral("%1: the image is too large to hold in memory").arg(path));
        break;
    case ImageReadResult::NoRawDeveloper:
        fail(failureStatus, QStringLiteral("%1: %2").arg(path, missingRawDeveloperMessage()));
        break;
    case ImageReadResult::NoImageLibraries:
        fail(failureStatus, QStringLiteral("%1: %2").arg(path, imageLibrariesProblem()));
        break;
    }
    return image;
}

CommandLine::PickRequest CommandLine::pickRequest() const
{
    const bool at = m_parser.isSet(QStringLiteral("at"));
    const bool rect = m_parser.isSet(QStringLiteral("rect"));
    if (at == rect)
        usage(QStringLiteral("give either --at X,Y or --rect X,Y,W,H"));
    PickRequest request;
    request.band = rect;
    if (rect) {
        if (m_parser.isSet(QStringLiteral("size")))
            usage(QStringLiteral("--size applies to --at only"));
        if (!readRectangle(m_parser.value(QStringLiteral("rect")), request.rect))
            usage(QStringLiteral("--rect must be X,Y,W,H with W and H at least 1, not %1")
                      .arg(m_parser.value(QStringLiteral("rect"))));
        return request;
    }
    if (!readPoint(m_parser.value(QStringLiteral("at")), request.point))
        usage(QStringLiteral("--at must be X,Y, not %1").arg(m_parser.value(QStringLiteral("at"))));
    if (m_parser.isSet(QStringLiteral("size"))
        && !readBoundedNumber(m_parser.value(QStringLiteral("size")), 1, 9, request.size))
        usage(QStringLiteral("--size must be 1 to 9, not %1").arg(m_parser.value(QStringLiteral("size"))));
    return request;
}

QRect CommandLine::pickArea(const PickRequest& request, const QImage& image) const
{
    if (request.band) {
        const QRect area = rubberBandPickArea(request.rect, 1.0, image.size());
        if (area.isEmpty())
            fail(failureStatus, QStringLiteral("the rectangle %1 lies outside the image (%2x%3)")
                                    .arg(m_parser.value(QStringLiteral("rect")))
                                    .arg(image.width())
                                    .arg(image.height()));
        return area;
    }
    if (!QRect(QPoint(0, 0), image.size()).contains(request.point))
        fail(failureStatus, QStringLiteral("the point %1,%2 lies outside the image (%3x%4)")
                                .arg(request.point.x())
                                .arg(request.point.y())
                                .arg(image.width())
                                .arg(image.height()));
    // At zoom factor 1 a widget point is the image pixel it shows.
    return clickPickArea(request.point, 1.0, request.size, image.size());
}

int CommandLine::runScreenSample(const QStringList& positional)
{
    if (positional.size() != 1)
        usage(QStringLiteral("sample --screen takes no image"));
    if (m_parser.isSet(QStringLiteral("at")) || m_parser.isSet(QStringLiteral("rect")))
        usage(QStringLiteral("give --screen X,Y alone, without --at or --rect"));
    QPoint point;
    if (!readPoint(m_parser.value(QStringLiteral("screen")), point))
        usage(QStringLiteral("--screen must be X,Y, not %1").arg(m_parser.value(QStringLiteral("screen"))));
    int size = 1;
    if (m_parser.isSet(QStringLiteral("size"))
        && !readBoundedNumber(m_parser.value(QStringLiteral("size")), 1, 9, size))
        usage(QStringLiteral("--size must be 1 to 9, not %1").arg(m_parser.value(QStringLiteral("size"))));
    const OutputFormat format = outputFormat();
    const ColourAveragingMode mode = averagingMode();
    SampleReport report;
    QString error;
    if (!sampleScreen(point, size, mode, &report, &error))
        fail(failureStatus, error);
    writeSampleReport(m_out, format, report);
    return 0;
}

SampleReport CommandLine::sampleImage(const QString& path) const
{
    // Every option is checked before the image is read, so a usage error is
    // reported as one whatever the image.
    const ColourAveragingMode mode = averagingMode();
    const PickRequest request = pickRequest();
    const QImage image = loadImage(path);
    const QRect area = pickArea(request, image);

    // The same reading as the window's: through the embedded profile, at the
    // file's depth, unless profiles are turned off.
    QString problem;
    const PixelReading reading = pixelReadingFor(path, m_settings.flag(CAppSettings::UseEmbeddedProfiles), &problem);
    if (!problem.isEmpty())
        m_err << "tintwise: " << path << ": the colour profile cannot be used (" << problem
              << "); its colours are read as " << fallbackSpaceName(reading) << "\n";
    const PickedColour pick = pickImageArea(image, area, mode, reading);
    return SampleReport{pick.rgb,
                        pick.lab,
                        area,
                        colourSpaceName(reading, m_settings.flag(CAppSettings::UseEmbeddedProfiles)),
                        pick.outOfGamut,
                        pick.hasInks,
                        pick.inks,
                        pick.spread};
}

int CommandLine::runSample()
{
    refuseOptions({QStringLiteral("hex"), QStringLiteral("rgb"), QStringLiteral("lab"), QStringLiteral("table"),
                   QStringLiteral("count"), QStringLiteral("explain"), QStringLiteral("colour"),
                   QStringLiteral("output"), QStringLiteral("name")},
                  QStringLiteral("sample"));
    const QStringList positional = m_parser.positionalArguments();
    if (m_parser.isSet(QStringLiteral("screen")))
        return runScreenSample(positional);
    if (positional.size() != 2)
        usage(QStringLiteral("sample takes one image"));
    const OutputFormat format = outputFormat();
    writeSampleReport(m_out, format, sampleImage(positional.at(1)));
    return 0;
}

QString CommandLine::resolveTable(QString* displayName) const
{
    return resolveTableName(m_parser.value(QStringLiteral("table")), displayName);
}

QString CommandLine::resolveTableName(const QString& table, QString* displayName) const
{
    QString given = table;
    QString path;
    if (given.isEmpty()) {
        path = selectedTable();
        if (path.isEmpty())
            fail(failureStatus, QStringLiteral("no library table is selected; name one with --table"));
    } else if (given.contains(QLatin1Char('/'))) {
        // A path is used as it is.
        path = given;
    } else {
        if (libraryFolder().isEmpty())
            fail(failureStatus, QStringLiteral("there is no library folder to find %1 in").arg(given));
        if (given.endsWith(QLatin1String(".clrtable")))
            given.chop(int(std::strlen(".clrtable")));
        path = libraryTablePath(given, libraryFolder());
    }
    const QFileInfo file(path);
    // The window writes the sample table at its first start; before that
    // (or once it was deleted) its name still answers, with the built-in
    // colours, and nothing is written.
    if (!file.exists() && !file.isSymLink() && file.fileName() == sampleTableFileName()) {
        *displayName = file.completeBaseName();
        return builtInSampleTable();
    }
    if (!file.exists())
        fail(failureStatus, QStringLiteral("%1: no such table").arg(QDir::toNativeSeparators(path)));
    if (!file.isFile())
        fail(failureStatus, QStringLiteral("%1: not a regular file").arg(QDir::toNativeSeparators(path)));
    *displayName = file.completeBaseName();
    return file.absoluteFilePath();
}

void CommandLine::loadTable(const QString& path, CLibColourTable* table) const
{
    if (path == builtInSampleTable()) {
        fillSampleTable(*table);
        return;
    }
    qint64 badLine = 0;
    QString lineProblem;
    const int loaded = table->load(path, &badLine, &lineProblem);
    if (loaded == 1)
        fail(failureStatus, QStringLiteral("%1: the table cannot be read").arg(QDir::toNativeSeparators(path)));
    if (loaded == 3)
        fail(failureStatus, QStringLiteral("%1: the table holds more than %2 colours, the most a table may hold")
                                .arg(QDir::toNativeSeparators(path))
                                .arg(colourTableMaxEntries));
    if (loaded != 0)
        fail(failureStatus,
             QStringLiteral("%1: error in line %2: %3")
                 .arg(QDir::toNativeSeparators(path), QString::number(badLine), lineProblem));
    if (table->count() == 0)
        fail(failureStatus, QStringLiteral("%1: the table is empty").arg(QDir::toNativeSeparators(path)));
}

void CommandLine::allowOnly(const QStringList& names, const QString& command) const
{
    for (const QString& option : m_parser.optionNames()) {
        const QString name = option == QLatin1String("o") ? QStringLiteral("output") : option;
        if (!names.contains(name))
            usage(QStringLiteral("--%1 does not apply to %2").arg(name, command));
    }
}

int CommandLine::runExport()
{
    allowOnly({QStringLiteral("format"), QStringLiteral("output")}, QStringLiteral("export"));
    const QStringList positional = m_parser.positionalArguments();
    if (positional.size() != 2)
        usage(QStringLiteral("export takes one table"));
    if (!m_parser.isSet(QStringLiteral("format")))
        usage(QStringLiteral("give the palette format with --format (%1)").arg(paletteFormatKeys(false)));
    const PaletteFormat* format = paletteFormatByKey(m_parser.value(QStringLiteral("format")));
    if (!format)
        usage(QStringLiteral("--format must be %1 for export, not %2")
                  .arg(paletteFormatKeys(false), m_parser.value(QStringLiteral("format"))));
    QString tableName;
    const QString path = resolveTableName(positional.at(1), &tableName);
    CLibColourTable table;
    loadTable(path, &table);
    const CommandOutcome outcome =
        exportTable(table, tableName, *format, m_parser.value(QStringLiteral("output")), m_out);
    if (outcome.status != 0)
        fail(outcome.status, outcome.message);
    return 0;
}

int CommandLine::runImport()
{
    allowOnly({QStringLiteral("name")}, QStringLiteral("import"));
    const QStringList positional = m_parser.positionalArguments();
    if (positional.size() != 2)
        usage(QStringLiteral("import takes one palette file"));
    const QString folder = libraryFolder();
    switch (libraryFolderState(folder)) {
    case LibraryFolderState::Usable:
        break;
    case LibraryFolderState::NotSet:
        fail(failureStatus, QStringLiteral("no library folder is set"));
        break;
    case LibraryFolderState::Missing:
        fail(failureStatus, QStringLiteral("the library folder %1 does not exist").arg(QDir::toNativeSeparators(folder)));
        break;
    case LibraryFolderState::NotAFolder:
        fail(failureStatus, QStringLiteral("the library folder %1 is a file, not a folder")
                                .arg(QDir::toNativeSeparators(folder)));
        break;
    case LibraryFolderState::Unreadable:
        fail(failureStatus, QStringLiteral("the library folder %1 cannot be read (permission denied)")
                                .arg(QDir::toNativeSeparators(folder)));
        break;
    }
    const CommandOutcome outcome = importPalette(positional.at(1), m_parser.value(QStringLiteral("name")), folder, m_out);
    if (outcome.status != 0)
        fail(outcome.status, outcome.message);
    return 0;
}

ListedRows CommandLine::listedRows() const
{
    if (!m_parser.isSet(QStringLiteral("count")))
        return ListedRows::listingRule(m_settings.number(CAppSettings::MaxRecordsDisplay));
    int count = 0;
    if (!readBoundedNumber(m_parser.value(QStringLiteral("count")), 1, maximumCount, count))
        usage(QStringLiteral("--count must be 1 to %1, not %2").arg(maximumCount).arg(m_parser.value(QStringLiteral("count"))));
    return ListedRows::first(count);
}

int CommandLine::runMatch()
{
    const QStringList positional = m_parser.positionalArguments();
    const bool batch = positional.size() == 2 && positional.at(1) == QLatin1String("-");
    const bool image = positional.size() == 2 && !batch;
    if (positional.size() > 2)
        usage(QStringLiteral("match takes at most one image or -"));
    refuseOptions({QStringLiteral("output"), QStringLiteral("name"), QStringLiteral("screen")}, QStringLiteral("match"));
    const int given = int(m_parser.isSet(QStringLiteral("hex"))) + int(m_parser.isSet(QStringLiteral("rgb")))
                      + int(m_parser.isSet(QStringLiteral("lab"))) + int(m_parser.isSet(QStringLiteral("colour")))
                      + int(image) + int(batch);
    if (given != 1)
        usage(QStringLiteral(
            "give one colour: --hex, --rgb, --lab, --colour, an image with --at, or - for standard input"));
    if (!image)
        refuseOptions({QStringLiteral("at"), QStringLiteral("size"), QStringLiteral("rect"), QStringLiteral("average")},
                      QStringLiteral("a match without an image"));
    else
        refuseOptions({QStringLiteral("rect")}, QStringLiteral("match"));
    const OutputFormat format = outputFormat();
    const ListedRows listed = listedRows();

    MatchReport report;
    if (image) {
        if (!m_parser.isSet(QStringLiteral("at")))
            usage(QStringLiteral("give the pixel to pick with --at X,Y"));
        const SampleReport sample = sampleImage(positional.at(1));
        report.input = QStringLiteral("%1 at %2").arg(positional.at(1), m_parser.value(QStringLiteral("at")));
        report.query = QueryColour{sample.rgb, sample.lab};
        report.colourSpace = sample.colourSpace;
    } else if (!batch) {
        const char* names[] = {"hex", "rgb", "lab"};
        bool (*readers[])(const QString&, QueryColour&) = {readHexColour, readRgbColour, readLabColour};
        for (int i = 0; i < 3; ++i) {
            const QString name = QString::fromLatin1(names[i]);
            if (!m_parser.isSet(name))
                continue;
            report.input = m_parser.value(name);
            if (!readers[i](report.input, report.query))
                fail(failureStatus, QStringLiteral("--%1: not a colour: %2").arg(name, report.input));
        }
        if (m_parser.isSet(QStringLiteral("colour"))) {
            report.input = m_parser.value(QStringLiteral("colour"));
            TextColour colour;
            QString reason;
            if (!readColourText(report.input, &colour, &reason))
                fail(failureStatus, QStringLiteral("--colour: not a colour: %1 (%2)").arg(report.input, reason));
            report.query = QueryColour{colour.rgb, colour.lab};
        }
    }

    QString tableName;
    CLibColourTable table;
    CLibraryTables library;
    const bool allTables = m_parser.value(QStringLiteral("table")) == QLatin1String("all");
    if (allTables) {
        library.refresh(libraryFolder());
        for (const CLibraryTables::Problem& problem : library.problems())
            m_err << "tintwise: " << problem.tableName << ": " << problem.reason << "; left out\n";
        if (library.count() == 0)
            fail(failureStatus, QStringLiteral("the library folder holds no table that can be read"));
        tableName = QStringLiteral("all tables");
    } else {
        loadTable(resolveTable(&tableName), &table);
    }

    const PreparedMatchTable prepared = allTables ? PreparedMatchTable(&library) : PreparedMatchTable(table);
    if (batch)
        return runBatch(prepared, tableName, listed, format);

    prepared.fill(report, listed);
    MatchReportWriter writer(m_out, format, tableName, MatchReportWriter::Reports::Single);
    writer.setExplained(m_parser.isSet(QStringLiteral("explain")));
    writer.setRowTables(prepared.namesRowTables());
    writer.begin();
    writer.write(report);
    writer.end();
    return 0;
}

int CommandLine::runBatch(const PreparedMatchTable& table, const QString& tableName, const ListedRows& listed,
                          OutputFormat format)
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        fail(failureStatus, QStringLiteral("standard input cannot be read"));

    BatchLineReader lines(input, maximumBatchLine);
    MatchReportWriter writer(m_out, format, tableName, MatchReportWriter::Reports::Batch);
    writer.setExplained(m_parser.isSet(QStringLiteral("explain")));
    writer.setRowTables(table.namesRowTables());
    writer.begin();
    bool anyBad = false;
    qint64 lineNumber = 0;
    // Lines are read and answered a block at a time, so memory stays bounded
    // however long the input is, and the answers keep the input's order.
    constexpr int blockLines = 4096;
    QVector<MatchReport> block;
    block.reserve(blockLines);
    bool atEnd = false;
    while (!atEnd) {
        block.clear();
        while (block.size() < blockLines) {
            BatchLine line;
            if (!lines.next(line)) {
                atEnd = true;
                break;
            }
            ++lineNumber;
            if (line.tooLong) {
                m_err << "tintwise: line " << lineNumber << ": the line is too long (" << line.length
                      << " bytes, at most " << maximumBatchLine << "): " << QString::fromUtf8(line.bytes.left(32))
                      << "...\n";
                anyBad = true;
                continue;
            }
            if (line.holdsNul) {
                m_err << "tintwise: line " << lineNumber << ": the line holds a NUL byte\n";
                anyBad = true;
                continue;
            }
            const QString text = QString::fromUtf8(line.bytes).trimmed();
            if (text.isEmpty())
                continue;
            MatchReport report;
            report.input = text;
            report.line = lineNumber;
            if (!readBatchColour(text, report.query)) {
                m_err << "tintwise: line " << lineNumber << ": not a colour: " << text << '\n';
                anyBad = true;
                continue;
            }
            block.append(report);
        }
        table.answer(block, listed);
        for (const MatchReport& report : qAsConst(block))
            writer.write(report);
        // A reader that has gone (a full disk, a closed output) ends the batch.
        checkOutput();
    }
    writer.end();
    checkOutput();
    m_err.flush();
    return anyBad ? failureStatus : 0;
}

} // namespace

bool isCommandLineInvocation(int argc, char** argv)
{
    if (argc < 2)
        return false;
    const char* first = argv[1];
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0 || std::strcmp(first, "--version") == 0)
        return true;
    // Any word that is no option is taken as a command, so a mistyped one is
    // reported rather than silently opening the window; Qt's window options
    // begin with '-'.
    return first[0] != '-';
}

int runCommandLine(int argc, char** argv)
{
    // A pick from the screen needs a display and a GUI application; every
    // other command needs neither.
    std::unique_ptr<QCoreApplication> application;
    if (asksForTheScreen(argc, argv)) {
        const QString unreadable = screenUnreadableBeforeStart();
        if (!unreadable.isEmpty()) {
            QTextStream(stderr) << "tintwise: " << unreadable << '\n';
            return 1;
        }
        application.reset(new QGuiApplication(argc, argv));
    } else {
        application.reset(new QCoreApplication(argc, argv));
    }
    // A profile Qt's readers cannot parse is reported by the program itself,
    // once, in its own words; Qt's own warning would say it a second time.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.icc.warning=false"));
    initMatchBandTexts();
    QStringList arguments = QCoreApplication::arguments();
    return CommandLine(arguments).run();
}
