#include "colour/ColourConversions.h"
#include "colour/ColourProfile.h"
#include "colour/ColourSpaceName.h"
#include "colour/DeltaE2000.h"
#include "colour/LabConstants.h"
#include "sampling/ImageFileReader.h"
#include "sampling/PickedColour.h"
#include "support/TestMain.h"
#include "support/TestProfiles.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>

#include <lcms2.h>
#include <tiffio.h>
#include <zlib.h>

#include <cmath>
#include <cstring>

Q_DECLARE_METATYPE(CmykColour)

// Files in CMYK, in grey and in RGB spaces named without a profile, made
// with the tools Debian ships (ImageMagick, ArgyllCMS) or by hand, each
// picked and compared with Little CMS's own transform and ArgyllCMS's
// xicclu: within 0.01 ΔE00 for every profiled case.
class TestColourSpaces : public QObject
{
    Q_OBJECT

private slots:
    void cmykThroughItsProfile_data();
    void cmykThroughItsProfile();
    void cmykWithoutAProfileIsApproximate();
    void damagedCmykAndGreyProfilesStillOpen_data();
    void damagedCmykAndGreyProfilesStillOpen();
    void cmykAveragesAndTheCommandLine();
    void greyThroughItsProfile_data();
    void greyThroughItsProfile();
    void spacesMarkedWithoutAProfile_data();
    void spacesMarkedWithoutAProfile();
    void namesAsUsersKnowThem_data();
    void namesAsUsersKnowThem();

private:
    QString fixture(const QString& name) const { return QDir::homePath() + QLatin1Char('/') + name; }
};

namespace {

// The inks of the CMYK fixtures, one 16 x 16 block each, so that a JPEG's
// 8 x 8 blocks are flat and keep their values.
const CmykColour fixtureInks[] = {
    {0.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {1.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 0.4}, {0.2, 0.4, 0.6, 0.1},
};
constexpr int inkCount = int(sizeof fixtureInks / sizeof fixtureInks[0]);
constexpr int block = 16;

QString runTool(const QString& program, const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return QStringLiteral("ERROR: %1 did not start").arg(program);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("ERROR: %1 failed: %2").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The fixture's inks as raw samples (8 or 16 bits, little-endian).
QByteArray rawInks(int bits)
{
    QByteArray raw;
    for (int y = 0; y < block; ++y)
        for (int i = 0; i < inkCount; ++i)
            for (int x = 0; x < block; ++x)
                for (double ink : {fixtureInks[i].c, fixtureInks[i].m, fixtureInks[i].y, fixtureInks[i].k}) {
                    if (bits == 8) {
                        raw.append(char(qRound(ink * 255.0)));
                    } else {
                        uchar word[2];
                        qToLittleEndian<quint16>(quint16(qRound(ink * 65535.0)), word);
                        raw.append(reinterpret_cast<const char*>(word), 2);
                    }
                }
    return raw;
}

// ImageMagick writes raw samples of the given kind ("cmyk", "gray") as
// file, with the profile (when given) embedded.
QString convertRaw(const QString& kind, const QByteArray& raw, int width, int height, int bits,
                   const QString& profile, const QString& file)
{
    QFile rawFile(file + QStringLiteral(".raw"));
    if (!rawFile.open(QIODevice::WriteOnly) || rawFile.write(raw) != raw.size())
        return QStringLiteral("ERROR: cannot write the raw samples");
    rawFile.close();
    QStringList arguments{QStringLiteral("-size"), QStringLiteral("%1x%2").arg(width).arg(height),
                          QStringLiteral("-depth"), QString::number(bits), QStringLiteral("-endian"),
                          QStringLiteral("LSB"), kind + QLatin1Char(':') + rawFile.fileName()};
    if (!profile.isEmpty())
        arguments << QStringLiteral("-profile") << profile;
    arguments << QStringLiteral("-quality") << QStringLiteral("100") << QStringLiteral("-sampling-factor")
              << QStringLiteral("1x1") << file;
    return runTool(QStringLiteral("convert"), arguments);
}

// The fixture's inks as a TIFF of one plane an ink (PlanarConfiguration 2,
// which ImageMagick does not write for CMYK), in strips of a few rows or in
// tiles, with the profile embedded.
bool writePlanarCmykTiff(const QString& path, int bits, bool tiled, const QByteArray& icc)
{
    const int width = block * inkCount;
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(block));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(bits));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(4));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_SEPARATED));
    TIFFSetField(tiff, TIFFTAG_INKSET, uint16_t(INKSET_CMYK));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_SEPARATE));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_ADOBE_DEFLATE));
    TIFFSetField(tiff, TIFFTAG_ICCPROFILE, uint32_t(icc.size()), icc.constData());
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, uint32_t(16));
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, uint32_t(16));
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(3));
    }
    auto sample = [bits](const CmykColour& inks, int plane) {
        const double ink[4] = {inks.c, inks.m, inks.y, inks.k};
        return quint16(qRound(ink[plane] * (bits == 8 ? 255.0 : 65535.0)));
    };
    bool written = true;
    const int bytes = bits / 8;
    for (int plane = 0; plane < 4 && written; ++plane) {
        if (tiled) {
            QByteArray tile(16 * 16 * bytes, '\0');
            for (int tx = 0; tx < width && written; tx += 16) {
                for (int i = 0; i < 16 * 16; ++i) {
                    const quint16 v = sample(fixtureInks[(tx + i % 16) / block], plane);
                    if (bits == 8)
                        tile[i] = char(v);
                    else
                        reinterpret_cast<quint16*>(tile.data())[i] = v;
                }
                written = TIFFWriteTile(tiff, tile.data(), uint32_t(tx), 0, 0, uint16_t(plane)) >= 0;
            }
        } else {
            QByteArray row(width * bytes, '\0');
            for (int x = 0; x < width; ++x) {
                const quint16 v = sample(fixtureInks[x / block], plane);
                if (bits == 8)
                    row[x] = char(v);
                else
                    reinterpret_cast<quint16*>(row.data())[x] = v;
            }
            for (int y = 0; y < block && written; ++y)
                written = TIFFWriteScanline(tiff, row.data(), uint32_t(y), uint16_t(plane)) >= 0;
        }
    }
    TIFFClose(tiff);
    return written;
}

// Bradford adaptation D50 -> the program's D65 (Lam 1985; the cone matrix
// as ICC.1 Annex E gives it), worked out here rather than taken from the
// code under test.
XyzColour d50ToD65(double X, double Y, double Z)
{
    const double m[3][3] = {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
    const double inverse[3][3] = {{0.9869929, -0.1470543, 0.1599627},
                                  {0.4323053, 0.5183603, 0.0492912},
                                  {-0.0085287, 0.0400428, 0.9684867}};
    auto cone = [&](const double v[3], double out[3]) {
        for (int r = 0; r < 3; ++r)
            out[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2];
    };
    const double d50[3] = {0.9642, 1.0, 0.8249};
    const double d65[3] = {labconstants::WhiteX / 100.0, 1.0, labconstants::WhiteZ / 100.0};
    double s[3], d[3], c[3];
    cone(d50, s);
    cone(d65, d);
    const double v[3] = {X, Y, Z};
    cone(v, c);
    for (int i = 0; i < 3; ++i)
        c[i] *= d[i] / s[i];
    double out[3];
    for (int r = 0; r < 3; ++r)
        out[r] = inverse[r][0] * c[0] + inverse[r][1] * c[1] + inverse[r][2] * c[2];
    return XyzColour{100.0 * out[0], 100.0 * out[1], 100.0 * out[2]};
}

// A D50 L*a*b* (ICC's connection space, as xicclu and Little CMS give it)
// as the program's D65 L*a*b* (CIE 15:2004 8.2.1 both ways).
LabColour fromD50Lab(double L, double a, double b)
{
    auto inverse = [](double t) { return t > 6.0 / 29.0 ? t * t * t : 3.0 * (6.0 / 29.0) * (6.0 / 29.0) * (t - 4.0 / 29.0); };
    const double fy = (L + 16.0) / 116.0;
    const XyzColour d65 = d50ToD65(0.9642 * inverse(fy + a / 500.0), inverse(fy), 0.8249 * inverse(fy - b / 200.0));
    return xyzToLab(d65.X, d65.Y, d65.Z);
}

// Little CMS's own answer: the profile's device values to D50 L*a*b*,
// relative colorimetric.
LabColour littleCmsLab(const QByteArray& icc, cmsUInt32Number format, const double* values)
{
    cmsHPROFILE source = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM transform = cmsCreateTransform(source, format, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsCIELab out{};
    if (transform)
        cmsDoTransform(transform, values, &out, 1);
    cmsDeleteTransform(transform);
    cmsCloseProfile(lab);
    cmsCloseProfile(source);
    return fromD50Lab(out.L, out.a, out.b);
}

// ArgyllCMS's answer: xicclu, relative colorimetric, device values 0..1.
LabColour xiccluLab(const QString& profile, const QVector<double>& values)
{
    QString line;
    for (double v : values)
        line += QString::number(v, 'f', 6) + QLatin1Char(' ');
    const QString out = runTool(QStringLiteral("xicclu"), {QStringLiteral("-s1"), QStringLiteral("-ff"),
                                                            QStringLiteral("-ir"), QStringLiteral("-pl"), profile},
                                line.toLatin1() + '\n');
    // "0.0 1.0 0.0 0.0 [CMYK] -> Lut -> 50.87 77.61 -1.95 [Lab]"
    const QStringList fields = out.section(QStringLiteral("->"), -1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 3)
        return LabColour{-1000.0, 0.0, 0.0};
    return fromD50Lab(fields.at(0).toDouble(), fields.at(1).toDouble(), fields.at(2).toDouble());
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString labText(const LabColour& lab)
{
    return QStringLiteral("%1, %2, %3").arg(lab.L, 0, 'f', 4).arg(lab.a, 0, 'f', 4).arg(lab.b, 0, 'f', 4);
}

PickedColour pickAt(const QString& path, int x, int y, PixelReading* reading = nullptr, QString* problem = nullptr,
                    ColourAveragingMode mode = ColourAveragingMode::Rgb, int size = 1)
{
    const QImage image = readImageFile(path);
    const PixelReading r = pixelReadingFor(path, true, problem);
    if (reading)
        *reading = r;
    return pickImageArea(image, QRect(x, y, size, size), mode, r);
}

// A PNG chunk: length, type, data, CRC of type and data.
QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), reinterpret_cast<uchar*>(chunk.data()));
    const QByteArray body = QByteArray(type, 4) + data;
    chunk += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                          reinterpret_cast<uchar*>(crc.data()));
    return chunk + crc;
}

// An image written by Qt with chunks put in after IHDR (8 + 25 bytes).
QByteArray pngWithChunks(const QImage& image, const QByteArray& chunks)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.left(33) + chunks + png.mid(33);
}

QByteArray bigEndianWords(const QVector<quint32>& words)
{
    QByteArray bytes;
    for (quint32 w : words) {
        uchar b[4];
        qToBigEndian<quint32>(w, b);
        bytes.append(reinterpret_cast<const char*>(b), 4);
    }
    return bytes;
}

// One little-endian TIFF directory entry: tag, type, count and the value
// (or the offset of the values).
QByteArray tiffEntry(quint16 tag, quint16 type, quint32 count, quint32 value)
{
    uchar e[12];
    qToLittleEndian<quint16>(tag, e);
    qToLittleEndian<quint16>(type, e + 2);
    qToLittleEndian<quint32>(count, e + 4);
    qToLittleEndian<quint32>(value, e + 8);
    return QByteArray(reinterpret_cast<const char*>(e), 12);
}

// A little-endian TIFF directory of the entries, with no next directory.
QByteArray tiffDirectory(const QVector<QByteArray>& entries)
{
    QByteArray d(2, '\0');
    qToLittleEndian<quint16>(quint16(entries.size()), reinterpret_cast<uchar*>(d.data()));
    for (const QByteArray& e : entries)
        d += e;
    return d + QByteArray(4, '\0');
}

// A little-endian EXIF block: IFD0 pointing to the EXIF directory, which
// holds ColorSpace and points to an interoperability directory with its index.
QByteArray exifBlock(int colourSpace, const QByteArray& index)
{
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    const quint32 exifAt = 8 + 2 + 12 + 4;
    const quint32 interopAt = exifAt + 2 + 2 * 12 + 4;
    tiff += tiffDirectory({tiffEntry(0x8769, 4, 1, exifAt)});
    tiff += tiffDirectory(
        {tiffEntry(0xa001, 3, 1, quint32(colourSpace)), tiffEntry(0xa005, 4, 1, interopAt)});
    quint32 packed = 0;
    std::memcpy(&packed, (index + QByteArray(4, '\0')).constData(), 4);
    tiff += tiffDirectory({tiffEntry(0x0001, 2, 4, qFromLittleEndian(packed))});
    return tiff;
}

// An uncompressed little-endian RGB TIFF of the image whose first directory
// points to an EXIF directory, as a camera's Exif/TIFF file has: ColorSpace,
// and an interoperability directory with its index.
QByteArray tiffWithExif(const QImage& image, int colourSpace, const QByteArray& index)
{
    const quint32 w = quint32(image.width()), h = quint32(image.height());
    const quint32 bitsAt = 8 + 2 + 11 * 12 + 4;
    const quint32 exifAt = bitsAt + 6;
    const quint32 interopAt = exifAt + 2 + 2 * 12 + 4;
    const quint32 pixelsAt = interopAt + 2 + 12 + 4;
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += tiffDirectory({tiffEntry(256, 3, 1, w), tiffEntry(257, 3, 1, h), tiffEntry(258, 3, 3, bitsAt),
                           tiffEntry(259, 3, 1, 1), tiffEntry(262, 3, 1, 2), tiffEntry(273, 4, 1, pixelsAt),
                           tiffEntry(277, 3, 1, 3), tiffEntry(278, 3, 1, h), tiffEntry(279, 4, 1, w * h * 3),
                           tiffEntry(284, 3, 1, 1), tiffEntry(0x8769, 4, 1, exifAt)});
    tiff += QByteArray("\x08\0\x08\0\x08\0", 6);
    tiff += tiffDirectory(
        {tiffEntry(0xa001, 3, 1, quint32(colourSpace)), tiffEntry(0xa005, 4, 1, interopAt)});
    quint32 packed = 0;
    std::memcpy(&packed, (index + QByteArray(4, '\0')).constData(), 4);
    tiff += tiffDirectory({tiffEntry(0x0001, 2, 4, qFromLittleEndian(packed))});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            tiff += char(qRed(p));
            tiff += char(qGreen(p));
            tiff += char(qBlue(p));
        }
    return tiff;
}

// A JPEG written by Qt with an EXIF APP1 segment after SOI.
QByteArray jpegWithExif(const QImage& image, const QByteArray& exif)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + exif;
    QByteArray segment("\xff\xe1", 2);
    uchar length[2];
    qToBigEndian<quint16>(quint16(payload.size() + 2), length);
    segment.append(reinterpret_cast<const char*>(length), 2);
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void TestColourSpaces::cmykThroughItsProfile_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("bits");
    QTest::addColumn<double>("inkTolerance");
    QTest::addColumn<QString>("planes"); // "", "strips" or "tiles"
    QTest::addRow("TIFF, 8 bits") << QStringLiteral("tif") << 8 << 0.5 / 255.0 << QString();
    QTest::addRow("TIFF, 16 bits") << QStringLiteral("tif") << 16 << 0.5 / 65535.0 << QString();
    QTest::addRow("TIFF, 8 bits, one plane an ink") << QStringLiteral("tif") << 8 << 0.5 / 255.0
                                                    << QStringLiteral("strips");
    QTest::addRow("TIFF, 16 bits, one plane an ink") << QStringLiteral("tif") << 16 << 0.5 / 65535.0
                                                     << QStringLiteral("strips");
    QTest::addRow("TIFF, 8 bits, planes in tiles") << QStringLiteral("tif") << 8 << 0.5 / 255.0
                                                   << QStringLiteral("tiles");
    // ImageMagick writes Adobe's inverted CMYK with its APP14 marker.
    QTest::addRow("JPEG, Adobe inverted") << QStringLiteral("jpg") << 8 << 2.5 / 255.0 << QString();
}

void TestColourSpaces::cmykThroughItsProfile()
{
    QFETCH(QString, suffix);
    QFETCH(int, bits);
    QFETCH(double, inkTolerance);
    QFETCH(QString, planes);
    const QString profile = QStringLiteral(TINTWISE_CMYK_PROFILE);
    const QByteArray icc = fileBytes(profile);
    QVERIFY(!icc.isEmpty());
    const QString path = fixture(QStringLiteral("inks%1%2.%3").arg(bits).arg(planes).arg(suffix));
    if (planes.isEmpty()) {
        const QString made =
            convertRaw(QStringLiteral("cmyk"), rawInks(bits), block * inkCount, block, bits, profile, path);
        QVERIFY2(!made.startsWith(QStringLiteral("ERROR")), qPrintable(made));
    } else {
        QVERIFY(writePlanarCmykTiff(path, bits, planes == QStringLiteral("tiles"), icc));
    }

    for (int i = 0; i < inkCount; ++i) {
        PixelReading reading;
        QString problem = QStringLiteral("unset");
        const PickedColour pick = pickAt(path, block * i + block / 2, block / 2, &reading, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(colourSpaceName(reading, true), QStringLiteral("CMYK: Coated FOGRA39"));
        QVERIFY(pick.hasInks);
        const CmykColour& known = fixtureInks[i];
        const double read[4] = {pick.inks.c, pick.inks.m, pick.inks.y, pick.inks.k};
        const double expected[4] = {known.c, known.m, known.y, known.k};
        for (int c = 0; c < 4; ++c)
            QVERIFY2(std::fabs(read[c] - expected[c]) <= inkTolerance,
                     qPrintable(QStringLiteral("ink %1 of %2: %3, not %4").arg(c).arg(i).arg(read[c]).arg(expected[c])));

        // The inks as read (a JPEG may round them) through Little CMS and
        // through ArgyllCMS.
        const double percent[4] = {100.0 * read[0], 100.0 * read[1], 100.0 * read[2], 100.0 * read[3]};
        const LabColour lcms = littleCmsLab(icc, TYPE_CMYK_DBL, percent);
        const LabColour argyll = xiccluLab(profile, {read[0], read[1], read[2], read[3]});
        const float toLcms = deltaE2000(pick.lab, lcms);
        const float toArgyll = deltaE2000(pick.lab, argyll);
        // Two engines agree at the table's points and along one ink; between
        // the points of a coarse four-dimensional table they interpolate
        // differently (Little CMS by tetrahedra, ArgyllCMS by simplices).
        const int inked = (read[0] > 0) + (read[1] > 0) + (read[2] > 0) + (read[3] > 0);
        const float argyllTolerance = inked <= 2 ? 0.01f : 0.5f;
        QVERIFY2(toLcms < 0.01f, qPrintable(QStringLiteral("%1 vs %2: %3").arg(labText(pick.lab), labText(lcms)).arg(toLcms)));
        QVERIFY2(toArgyll < argyllTolerance,
                 qPrintable(QStringLiteral("%1 vs %2: %3").arg(labText(pick.lab), labText(argyll)).arg(toArgyll)));
    }
    // Read as sRGB, magenta was another colour, a band or more away.
    const PickedColour magenta = pickAt(path, block + block / 2, block / 2);
    QVERIFY(deltaE2000(magenta.lab, rgbToLab(RgbColour{1.0, 0.0, 1.0})) > 10.0f);
    // The image shows as sRGB: paper white, and magenta as the profile prints it.
    const QImage shown = pixelReadingFor(path, true).profile.cmykForDisplay(readImageFile(path));
    QCOMPARE(shown.pixel(block / 2, block / 2), qRgb(255, 255, 255));
    const QColor shownMagenta = shown.pixelColor(block + block / 2, block / 2);
    QVERIFY2(std::abs(shownMagenta.red() - qRound(magenta.display.r * 255.0)) <= 1
                 && std::abs(shownMagenta.blue() - qRound(magenta.display.b * 255.0)) <= 1,
             qPrintable(shownMagenta.name()));
}

void TestColourSpaces::cmykWithoutAProfileIsApproximate()
{
    const QString path = fixture(QStringLiteral("noprofile.tif"));
    const QString made = convertRaw(QStringLiteral("cmyk"), rawInks(8), block * inkCount, block, 8, QString(), path);
    QVERIFY2(!made.startsWith(QStringLiteral("ERROR")), qPrintable(made));
    for (int i = 0; i < inkCount; ++i) {
        PixelReading reading;
        QString problem;
        const PickedColour pick = pickAt(path, block * i + block / 2, block / 2, &reading, &problem);
        QVERIFY(problem.isEmpty());
        QCOMPARE(colourSpaceName(reading, true), QStringLiteral("CMYK (no profile: approximate)"));
        QCOMPARE(colourSpaceName(reading, false), QStringLiteral("CMYK (profiles not used: approximate)"));
        // R = (1 - C)(1 - K) and so on, to the rounding of 8-bit inks.
        const CmykColour& k = fixtureInks[i];
        const RgbColour naive{(1 - k.c) * (1 - k.k), (1 - k.m) * (1 - k.k), (1 - k.y) * (1 - k.k)};
        QVERIFY2(deltaE2000(pick.lab, rgbToLab(naive)) < 0.3f, qPrintable(labText(pick.lab)));
        QVERIFY(std::fabs(pick.rgb.g - naive.g) < 1.0 / 255.0);
    }
}

void TestColourSpaces::damagedCmykAndGreyProfilesStillOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("fallback");
    QTest::addRow("CMYK") << QStringLiteral("cmyk") << QStringLiteral(TINTWISE_CMYK_PROFILE)
                          << QStringLiteral("CMYK (no profile: approximate)");
    QTest::addRow("grey") << QStringLiteral("gray") << QStringLiteral("/usr/share/color/icc/Gray.icc")
                          << QStringLiteral("sRGB (no profile)");
}

void TestColourSpaces::damagedCmykAndGreyProfilesStillOpen()
{
    QFETCH(QString, kind);
    QFETCH(QString, profile);
    QFETCH(QString, fallback);
    // The profile's tags scrambled, its header kept: still a profile by its
    // look, which Little CMS then cannot use.
    QByteArray damaged = fileBytes(profile);
    QVERIFY(damaged.size() > 200);
    for (int i = 132; i < damaged.size(); ++i)
        damaged[i] = char(damaged.at(i) ^ 0x5a);
    const QString damagedPath = fixture(kind + QStringLiteral("-damaged.icc"));
    QVERIFY(writeFile(damagedPath, damaged));
    const QString path = fixture(kind + QStringLiteral("-damaged.tif"));
    const int channels = kind == QStringLiteral("cmyk") ? 4 : 1;
    const QString made = convertRaw(kind, QByteArray(8 * 8 * channels, char(100)), 8, 8, 8, damagedPath, path);
    QVERIFY2(!made.startsWith(QStringLiteral("ERROR")), qPrintable(made));

    ImageReadResult result = ImageReadResult::NotAnImage;
    const QImage image = readImageFile(path, &result);
    QCOMPARE(result, ImageReadResult::Read);
    QString problem;
    const PixelReading reading = pixelReadingFor(path, true, &problem);
    QVERIFY(!problem.isEmpty());
    QCOMPARE(colourSpaceName(reading, true), fallback);
    const PickedColour pick = pickImageArea(image, QRect(2, 2, 1, 1), ColourAveragingMode::Rgb, reading);
    QVERIFY(pick.lab.L > 0.0 && pick.lab.L < 100.0);

    // The command line says it once and still answers.
    QProcess process;
    process.start(QStringLiteral(TINTWISE_EXECUTABLE),
                  {QStringLiteral("sample"), path, QStringLiteral("--at"), QStringLiteral("1,1")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(err.count(QStringLiteral("tintwise:")), 1);
    QVERIFY2(err.contains(QStringLiteral("cannot be used")), qPrintable(err));
}

void TestColourSpaces::cmykAveragesAndTheCommandLine()
{
    const QString profile = QStringLiteral(TINTWISE_CMYK_PROFILE);
    const QString path = fixture(QStringLiteral("average.tif"));
    const QString made = convertRaw(QStringLiteral("cmyk"), rawInks(16), block * inkCount, block, 16, profile, path);
    QVERIFY2(!made.startsWith(QStringLiteral("ERROR")), qPrintable(made));
    // Half magenta, half green: the mean of the inks in RGB mode; in
    // L*a*b* the mean of the two colours, and inks that print it.
    const QImage image = readImageFile(path);
    const PixelReading reading = pixelReadingFor(path, true);
    const QRect both(block - 2, 4, 4, 1);
    const PickedColour inks = pickImageArea(image, both, ColourAveragingMode::Rgb, reading);
    QVERIFY(std::fabs(inks.inks.m - 0.5) < 1e-4 && std::fabs(inks.inks.c) < 1e-4);
    const PickedColour lab = pickImageArea(image, both, ColourAveragingMode::Lab, reading);
    const LabColour paper = pickAt(path, 2, 2).lab;
    const LabColour magenta = pickAt(path, block + 2, 2).lab;
    QVERIFY(std::fabs(lab.lab.L - (paper.L + magenta.L) / 2.0) < 1e-6);
    QVERIFY(lab.hasInks);
    // The inks come from the profile's reverse table, which a quick profile
    // holds only coarsely: they print the mean to within a few ΔE.
    const float printed = deltaE2000(reading.profile.toLab(lab.inks), lab.lab);
    QVERIFY2(printed < 3.0f, qPrintable(QString::number(printed)));

    // The command line reads it alike and gives the inks.
    QProcess process;
    process.start(QStringLiteral(TINTWISE_EXECUTABLE), {QStringLiteral("sample"), path, QStringLiteral("--at"),
                                                        QStringLiteral("24,8"), QStringLiteral("--format"),
                                                        QStringLiteral("json")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QJsonObject json = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    QCOMPARE(json.value(QStringLiteral("colour_space")).toString(), QStringLiteral("CMYK: Coated FOGRA39"));
    const QJsonArray cmyk = json.value(QStringLiteral("cmyk")).toArray();
    QCOMPARE(cmyk.size(), 4);
    QCOMPARE(cmyk.at(1).toDouble(), 100.0);
    QCOMPARE(cmyk.at(0).toDouble(), 0.0);
    const QJsonArray labJson = json.value(QStringLiteral("lab")).toArray();
    const PickedColour pick = pickAt(path, 24, 8);
    QVERIFY(std::fabs(labJson.at(0).toDouble() - pick.lab.L) < 1e-3);
}

void TestColourSpaces::greyThroughItsProfile_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("name");
    const QString linear = QStringLiteral("/usr/share/color/icc/Gray.icc");
    const QString lstar = QStringLiteral("/usr/share/color/icc/Gray-CIE_L.icc");
    QTest::addRow("Gray.icc, PNG 8") << linear << QStringLiteral("png") << 8 << QStringLiteral("Grey");
    QTest::addRow("Gray.icc, PNG 16") << linear << QStringLiteral("png") << 16 << QStringLiteral("Grey");
    QTest::addRow("Gray.icc, TIFF 16") << linear << QStringLiteral("tif") << 16 << QStringLiteral("Grey");
    QTest::addRow("Gray-CIE_L, PNG 8") << lstar << QStringLiteral("png") << 8 << QStringLiteral("Grey (CIE*L)");
    QTest::addRow("Gray-CIE_L, TIFF 16") << lstar << QStringLiteral("tif") << 16 << QStringLiteral("Grey (CIE*L)");
    QTest::addRow("Gray-CIE_L, JPEG") << lstar << QStringLiteral("jpg") << 8 << QStringLiteral("Grey (CIE*L)");
}

void TestColourSpaces::greyThroughItsProfile()
{
    QFETCH(QString, profile);
    QFETCH(QString, suffix);
    QFETCH(int, bits);
    QFETCH(QString, name);
    const QByteArray icc = fileBytes(profile);
    QVERIFY(!icc.isEmpty());
    // Eight greys, one 8 x 8 block each.
    const int levels[] = {0, 20, 64, 100, 128, 180, 230, 255};
    QByteArray raw;
    for (int y = 0; y < 8; ++y)
        for (int level : levels)
            for (int x = 0; x < 8; ++x) {
                if (bits == 8) {
                    raw.append(char(level));
                } else {
                    uchar word[2];
                    qToLittleEndian<quint16>(quint16(level * 257 + (level == 128 ? 77 : 0)), word);
                    raw.append(reinterpret_cast<const char*>(word), 2);
                }
            }
    const QString path = fixture(QStringLiteral("grey%1-%2.%3").arg(bits).arg(QFileInfo(profile).baseName(), suffix));
    const QString made = convertRaw(QStringLiteral("gray"), raw, 64, 8, bits, profile, path);
    QVERIFY2(!made.startsWith(QStringLiteral("ERROR")), qPrintable(made));
    for (int i = 0; i < 8; ++i) {
        PixelReading reading;
        QString problem = QStringLiteral("unset");
        const PickedColour pick = pickAt(path, 8 * i + 4, 4, &reading, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(colourSpaceName(reading, true), name);
        const double grey = bits == 8 ? levels[i] / 255.0 : (levels[i] * 257 + (levels[i] == 128 ? 77 : 0)) / 65535.0;
        QVERIFY2(std::fabs(pick.rgb.r - grey) < (bits == 8 ? 0.6 / 255.0 : 0.6 / 65535.0),
                 qPrintable(QStringLiteral("%1, not %2").arg(pick.rgb.r).arg(grey)));
        const LabColour lcms = littleCmsLab(icc, TYPE_GRAY_DBL, &pick.rgb.r);
        const LabColour argyll = xiccluLab(profile, {pick.rgb.r});
        QVERIFY2(deltaE2000(pick.lab, lcms) < 0.01f, qPrintable(labText(pick.lab) + QStringLiteral(" vs ") + labText(lcms)));
        QVERIFY2(deltaE2000(pick.lab, argyll) < 0.01f,
                 qPrintable(labText(pick.lab) + QStringLiteral(" vs ") + labText(argyll)));
    }
}

void TestColourSpaces::spacesMarkedWithoutAProfile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("meant");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    QImage patch(16, 16, QImage::Format_RGB32);
    patch.fill(qRgb(40, 200, 90));
    const QByteArray adobe = TestProfiles::adobeRgb();
    const QByteArray none;
    QTest::addRow("EXIF uncalibrated + R03") << jpegWithExif(patch, exifBlock(0xffff, "R03")) << "photo.jpg" << adobe
                                             << "Adobe RGB (1998)" << QString();
    QTest::addRow("EXIF DCF option file") << jpegWithExif(patch, exifBlock(0xffff, "")) << "_DSC0001.JPG" << adobe
                                          << "Adobe RGB (1998)" << QString();
    QTest::addRow("EXIF sRGB + R98") << jpegWithExif(patch, exifBlock(1, "R98")) << "photo.jpg" << none
                                     << "sRGB (no profile)" << QString();
    QTest::addRow("EXIF uncalibrated, ordinary name") << jpegWithExif(patch, exifBlock(0xffff, "")) << "DSC0001.JPG"
                                                      << none << "sRGB (no profile)" << QString();
    QTest::addRow("TIFF EXIF uncalibrated + R03") << tiffWithExif(patch, 0xffff, "R03") << "photo.tif" << adobe
                                                  << "Adobe RGB (1998)" << QString();
    QTest::addRow("TIFF EXIF DCF option file") << tiffWithExif(patch, 0xffff, "") << "_DSC0001.TIF" << adobe
                                               << "Adobe RGB (1998)" << QString();
    QTest::addRow("TIFF EXIF sRGB + R98") << tiffWithExif(patch, 1, "R98") << "photo.tif" << none
                                          << "sRGB (no profile)" << QString();
    const QByteArray adobeChrm = bigEndianWords({31270, 32900, 64000, 33000, 21000, 71000, 15000, 6000});
    const QByteArray gamma = bigEndianWords({45471}); // 256 / 563
    QTest::addRow("PNG cHRM + gAMA") << pngWithChunks(patch, pngChunk("gAMA", gamma) + pngChunk("cHRM", adobeChrm))
                                     << "chrm.png" << adobe << "Adobe RGB (1998) (PNG chromaticities, gamma 2.20)"
                                     << QString();
    QTest::addRow("PNG sRGB chunk wins") << pngWithChunks(patch, pngChunk("sRGB", QByteArray(1, '\0'))
                                                                    + pngChunk("gAMA", gamma) + pngChunk("cHRM", adobeChrm))
                                         << "srgb.png" << none << "sRGB (no profile)" << QString();
    QTest::addRow("PNG cICP Display P3") << pngWithChunks(patch, pngChunk("cICP", QByteArray("\x0c\x0d\x00\x01", 4)))
                                         << "p3.png" << TestProfiles::displayP3() << "Display P3" << QString();
    QTest::addRow("PNG cICP PQ") << pngWithChunks(patch, pngChunk("cICP", QByteArray("\x09\x10\x00\x01", 4)))
                                 << "pq.png" << none << "sRGB (no profile)" << "HDR (the PQ transfer";
    QTest::addRow("PNG cICP HLG") << pngWithChunks(patch, pngChunk("cICP", QByteArray("\x09\x12\x00\x01", 4)))
                                  << "hlg.png" << none << "sRGB (no profile)" << "HDR (the HLG transfer";
}

void TestColourSpaces::spacesMarkedWithoutAProfile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, meant);
    QFETCH(QString, name);
    QFETCH(QString, problem);
    const QString path = fixture(fileName);
    QVERIFY(writeFile(path, file));
    PixelReading reading;
    QString why;
    const PickedColour pick = pickAt(path, 8, 8, &reading, &why);
    QCOMPARE(colourSpaceName(reading, true), name);
    if (problem.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.contains(problem), qPrintable(why));
    const LabColour expected = meant.isEmpty() ? rgbToLab(pick.rgb) : ColourProfile::fromIcc(meant).toLab(pick.rgb);
    const float d = deltaE2000(pick.lab, expected);
    QVERIFY2(d < 0.01f, qPrintable(QStringLiteral("%1 vs %2: %3").arg(labText(pick.lab), labText(expected)).arg(d)));
    // Profiles turned off: sRGB, as before.
    QCOMPARE(colourSpaceName(pixelReadingFor(path, false), false), QStringLiteral("sRGB (profiles not used)"));
}

void TestColourSpaces::namesAsUsersKnowThem_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("name");
    const int rgb = int(ColourModel::Rgb), grey = int(ColourModel::Grey), cmyk = int(ColourModel::Cmyk);
    QTest::addRow("Apple's P3") << "DisplayP3 color profile" << rgb << "Display P3";
    QTest::addRow("sRGB with its standard") << "sRGB IEC61966-2.1" << rgb << "sRGB";
    QTest::addRow("Adobe RGB kept") << "Adobe RGB (1998)" << rgb << "Adobe RGB (1998)";
    QTest::addRow("a file name") << "ProPhoto.icm" << rgb << "ProPhoto";
    QTest::addRow("FOGRA39 with ISO") << "Coated FOGRA39 (ISO 12647-2:2004)" << cmyk << "CMYK: Coated FOGRA39";
    QTest::addRow("CMYK said twice") << "CMYK Profile" << cmyk << "CMYK";
    QTest::addRow("Gray Gamma 2.2") << "Gray Gamma 2.2" << grey << "Grey (Gamma 2.2)";
    QTest::addRow("Generic Gray Profile") << "Generic Gray Profile" << grey << "Grey (Generic)";
    QTest::addRow("Gray-CIE_L") << "Gray-CIE_L" << grey << "Grey (CIE L)";
    QTest::addRow("empty") << "" << rgb << "RGB";
}

void TestColourSpaces::namesAsUsersKnowThem()
{
    QFETCH(QString, description);
    QFETCH(int, model);
    QFETCH(QString, name);
    QCOMPARE(colourSpaceDisplayName(description, ColourModel(model)), name);
}

TINTWISE_TEST_MAIN(TestColourSpaces)
#include "tst_colourspaces.moc"
