#include "sampling/DisplayImage.h"

#include "sampling/ImageFileReader.h"
#include "sampling/ImageRelease.h"

#include <QColor>
#include <QPainter>
#include <QVector>
#include <QtConcurrent>

#include <algorithm>
#include <numeric>
#include <cstring>
#include <utility>

namespace {

// The checkerboard's squares under the pixels of target, whose column i and
// row j lie at xs[i], ys[j] in the image: a part shows the squares the whole
// image would.
void fillCheckerboard(QImage& target, const QVector<int>& xs, const QVector<int>& ys)
{
    const QRgb light = qRgb(220, 220, 220);
    const QRgb dark = qRgb(180, 180, 180);
    for (int y = 0; y < target.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        const int iy = ys[y];
        for (int x = 0; x < target.width(); ++x)
            line[x] = ((xs[x] / 10 + iy / 10) % 2 == 0) ? light : dark;
    }
}

QVector<int> range(int first, int count)
{
    QVector<int> values(count);
    std::iota(values.begin(), values.end(), first);
    return values;
}

// The pixels of rect in image, without a copy where the format allows.
QImage partOf(const QImage& image, const QRect& rect)
{
    const int depth = image.depth();
    if (depth < 8 || depth % 8 != 0 || image.format() == QImage::Format_Indexed8)
        return image.copy(rect);
    const uchar* first = image.constBits() + rect.y() * image.bytesPerLine() + rect.x() * (depth / 8);
    return QImage(first, rect.width(), rect.height(), image.bytesPerLine(), image.format());
}

void copyRows(const QImage& from, QImage& to)
{
    const size_t bytes = size_t(to.width()) * 4;
    for (int y = 0; y < to.height(); ++y)
        std::memcpy(to.scanLine(y), from.constScanLine(y), bytes);
}

// The pixels of a scan line at the given columns, side by side: a copy of a
// size known here is a move of a register, where one of a size known only
// at run time is a call for every pixel.
template<size_t Bytes>
void gatherPixels(const uchar* in, uchar* out, const QVector<int>& xs)
{
    for (int i = 0; i < xs.size(); ++i)
        std::memcpy(out + size_t(i) * Bytes, in + size_t(xs[i]) * Bytes, Bytes);
}

// A one-pixel image of loaded's format, to ask the profile whether it
// converts such an image before any tile is made.
QImage probeOf(const QImage& loaded)
{
    return loaded.copy(0, 0, 1, 1);
}

} // namespace

QImage checkerboardImage(const QSize& size)
{
    QImage board(size, QImage::Format_RGB32);
    if (board.isNull())
        return board;
    fillCheckerboard(board, range(0, board.width()), range(0, board.height()));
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

QImage wholeDisplayImageFor(const QImage& loaded, const ColourProfile& profile)
{
    if (profile.model() == ColourModel::Cmyk) {
        const QImage inks = profile.cmykForDisplay(loaded);
        if (!inks.isNull())
            return inks;
    }
    QImage display = displayImageFor(loaded);
    if (profile.isValid() && profile.model() != ColourModel::Cmyk)
        profile.convertForDisplay(display);
    return display;
}

bool DisplayImage::setImage(const QImage& loaded)
{
    return reset(loaded, ColourProfile());
}

bool DisplayImage::setProfile(const ColourProfile& profile)
{
    if (m_loaded.isNull())
        return false;
    if (reset(m_loaded, profile))
        return true;
    // Shown as its numbers are; that needs no more than the image was
    // accepted with.
    reset(m_loaded, ColourProfile());
    return false;
}

bool DisplayImage::reset(const QImage& loaded, const ColourProfile& profile)
{
    if (loaded.isNull())
        return false;
    bool cmyk = false;
    bool convert = false;
    if (profile.model() == ColourModel::Cmyk) {
        cmyk = !profile.cmykForDisplay(probeOf(loaded)).isNull();
        convert = cmyk;
    } else if (profile.isValid()) {
        QImage probe = displayImageFor(probeOf(loaded)).copy();
        convert = profile.convertForDisplay(probe);
    }
    const bool shared = !convert && loaded.format() == QImage::Format_RGB32;

    QImage pixels = loaded;
    uchar* bits = nullptr;
    QImage spare;
    uchar* spareBits = nullptr;
    if (!shared) {
        const qint64 copyBytes = qint64(loaded.width()) * loaded.height() * 4;
        if (qint64(loaded.sizeInBytes()) + copyBytes > MaximumImageBytes)
            return false;
        if (ownsBuffer(m_pixels, m_bits, loaded.size())) {
            pixels = m_pixels;
            bits = m_bits;
        } else if (ownsBuffer(m_spare, m_spareBits, loaded.size())) {
            pixels = m_spare;
            bits = m_spareBits;
        } else {
            // Not written here: the pages of the copy take memory only once
            // a tile is made in them.
            pixels = QImage(loaded.size(), QImage::Format_RGB32);
            if (pixels.isNull())
                return false;
            // Taken while this is the buffer's only holder, or bits() would
            // copy.
            bits = pixels.bits();
        }
    } else if (ownsBuffer(m_pixels, m_bits, m_pixels.size())) {
        // Kept for the profile that usually follows a new image.
        spare = m_pixels;
        spareBits = m_bits;
    }

    // What this object lets go of here is freed on another thread: a large
    // photo's buffers take milliseconds to return to the system. A buffer
    // kept is never among them: a second holder, however brief, would make
    // the next image copy it rather than take it over.
    QVector<QImage> released;
    for (const QImage* old : {&m_loaded, &m_pixels, &m_spare}) {
        const uchar* bits = old->constBits();
        if (bits && bits != loaded.constBits() && bits != pixels.constBits() && bits != spare.constBits())
            released.append(*old);
    }
    m_loaded = loaded;
    m_profile = profile;
    m_cmyk = cmyk;
    m_convert = convert;
    m_shared = shared;
    m_pixels = pixels;
    m_bits = bits;
    // The old image's buffer is either taken, kept as the spare, or let go.
    m_spare = spare;
    m_spareBits = spareBits;
    m_columns = shared ? 0 : (loaded.width() + TileSize - 1) / TileSize;
    m_rows = shared ? 0 : (loaded.height() + TileSize - 1) / TileSize;
    m_made.assign(size_t(m_columns) * size_t(m_rows), Missing);
    m_sampledFor.assign(m_made.size(), 0.0);
    releaseInBackground(std::move(released));
    return true;
}

bool DisplayImage::ownsBuffer(const QImage& buffer, const uchar* bits, const QSize& size) const
{
    // Detached: no one else holds a copy that would see new tiles in it.
    return bits && !buffer.isNull() && buffer.size() == size && buffer.isDetached();
}

void DisplayImage::releaseSpare()
{
    m_spare = QImage();
    m_spareBits = nullptr;
}

QRect DisplayImage::tileRect(int index) const
{
    const int column = index % m_columns;
    const int row = index / m_columns;
    return QRect(column * TileSize, row * TileSize, TileSize, TileSize) & m_pixels.rect();
}

void DisplayImage::makeTile(int index) const
{
    const QRect rect = tileRect(index);
    const qsizetype stride = m_pixels.bytesPerLine();
    QImage target(m_bits + rect.y() * stride + rect.x() * 4, rect.width(), rect.height(), stride,
                  QImage::Format_RGB32);
    render(partOf(m_loaded, rect), target, range(rect.left(), rect.width()), range(rect.top(), rect.height()));
}

void DisplayImage::makeSampledTile(int index, const QVector<int>& columns, const QVector<int>& rows) const
{
    const QRect rect = tileRect(index);
    const auto within = [](const QVector<int>& all, int first, int last) {
        const auto from = std::lower_bound(all.begin(), all.end(), first);
        const auto to = std::upper_bound(from, all.end(), last);
        return QVector<int>(from, to);
    };
    const QVector<int> xs = within(columns, rect.left(), rect.right());
    const QVector<int> ys = within(rows, rect.top(), rect.bottom());
    if (xs.isEmpty() || ys.isEmpty())
        return;
    // The pixels gathered side by side, made as a part of their own, and put
    // back where they lie.
    const int bytes = m_loaded.depth() / 8;
    QImage gathered(xs.size(), ys.size(), m_loaded.format());
    QImage made(xs.size(), ys.size(), QImage::Format_RGB32);
    if (gathered.isNull() || made.isNull())
        return;
    for (int j = 0; j < ys.size(); ++j) {
        const uchar* in = m_loaded.constScanLine(ys[j]);
        uchar* out = gathered.scanLine(j);
        switch (bytes) {
        case 4:
            gatherPixels<4>(in, out, xs);
            break;
        case 8:
            gatherPixels<8>(in, out, xs);
            break;
        default:
            for (int i = 0; i < xs.size(); ++i)
                std::memcpy(out + i * bytes, in + xs[i] * bytes, size_t(bytes));
        }
    }
    render(gathered, made, xs, ys);
    const qsizetype stride = m_pixels.bytesPerLine();
    for (int j = 0; j < ys.size(); ++j) {
        const QRgb* in = reinterpret_cast<const QRgb*>(made.constScanLine(j));
        QRgb* out = reinterpret_cast<QRgb*>(m_bits + ys[j] * stride);
        for (int i = 0; i < xs.size(); ++i)
            out[xs[i]] = in[i];
    }
}

void DisplayImage::render(const QImage& source, QImage& target, const QVector<int>& xs,
                          const QVector<int>& ys) const
{
    // A CMYK image holds inks, shown only through its profile.
    if (m_cmyk) {
        copyRows(m_profile.cmykForDisplay(source, ColourProfile::Threads::CallingThread), target);
        return;
    }
    if (source.hasAlphaChannel()) {
        fillCheckerboard(target, xs, ys);
        QPainter painter(&target);
        painter.drawImage(0, 0, source);
    } else if (source.format() == QImage::Format_RGB32) {
        // Converted on the way, with no copy first.
        if (m_convert) {
            m_profile.convertForDisplay(source, target, ColourProfile::Threads::CallingThread);
            return;
        }
        copyRows(source, target);
    } else {
        copyRows(source.convertToFormat(QImage::Format_RGB32), target);
    }
    if (m_convert)
        m_profile.convertForDisplay(target, ColourProfile::Threads::CallingThread);
}

void DisplayImage::prepare(const QRect& area) const
{
    make(area, nullptr, nullptr, 0.0);
}

void DisplayImage::prepareSampled(const QRect& area, const QVector<int>& columns, const QVector<int>& rows,
                                  double f) const
{
    // Formats whose pixels are not whole bytes are made whole.
    if (m_loaded.depth() < 8 || m_loaded.depth() % 8 != 0 || m_loaded.format() == QImage::Format_Indexed8)
        make(area, nullptr, nullptr, 0.0);
    else
        make(area, &columns, &rows, f);
}

void DisplayImage::make(const QRect& area, const QVector<int>* columns, const QVector<int>* rows, double f) const
{
    if (m_shared)
        return;
    const QRect inside = area & m_pixels.rect();
    if (inside.isEmpty())
        return;
    const bool sampled = columns && rows;
    // The missing tiles row by row: a core makes the tiles of one row, so
    // the cores write to memory far apart.
    QVector<QVector<int>> missing;
    for (int row = inside.top() / TileSize; row <= inside.bottom() / TileSize; ++row) {
        QVector<int> tiles;
        for (int column = inside.left() / TileSize; column <= inside.right() / TileSize; ++column) {
            const int index = row * m_columns + column;
            const bool made = m_made[size_t(index)] == Whole
                              || (sampled && m_made[size_t(index)] == Sampled && m_sampledFor[size_t(index)] == f);
            if (!made)
                tiles.append(index);
        }
        if (!tiles.isEmpty())
            missing.append(tiles);
    }
    if (missing.isEmpty())
        return;
    // Each tile writes its own pixels and reads only the loaded image.
    const auto makeRow = [&](const QVector<int>& tiles) {
        for (int index : tiles) {
            if (sampled)
                makeSampledTile(index, *columns, *rows);
            else
                makeTile(index);
        }
    };
    if (missing.size() == 1)
        makeRow(missing.constFirst());
    else
        QtConcurrent::blockingMap(missing, makeRow);
    for (const QVector<int>& tiles : qAsConst(missing))
        for (int index : tiles) {
            m_made[size_t(index)] = sampled ? Sampled : Whole;
            m_sampledFor[size_t(index)] = sampled ? f : 0.0;
        }
}

const QImage& DisplayImage::whole() const
{
    prepare(m_pixels.rect());
    return m_pixels;
}

qint64 DisplayImage::preparedBytes() const
{
    qint64 bytes = 0;
    for (size_t i = 0; i < m_made.size(); ++i)
        if (m_made[i] == Whole) {
            const QRect r = tileRect(int(i));
            bytes += qint64(r.width()) * r.height() * 4;
        }
    return bytes;
}
