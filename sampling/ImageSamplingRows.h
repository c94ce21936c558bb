#ifndef TINTWISE_SAMPLING_IMAGESAMPLINGROWS_H
#define TINTWISE_SAMPLING_IMAGESAMPLINGROWS_H

#include "colour/ColourTypes.h"
#include "sampling/PickedColour.h"

#include <QRect>
#include <QVector>

#include <functional>
#include <vector>

class QImage;

// Reading the pixels of an image area a row at a time, as a pick reads them:
// shared by the averaging and the measure of how far the pixels lie from it.

// An area this large is worked on in bands of rows on every core; a click's
// few pixels stay on the calling thread.
constexpr qint64 ParallelPixels = 1 << 20;

// Rows converted at a time, so that no full-size copy of a large area is made.
int stripRows(int width);

// The bands of rows a large area is cut into: the same whatever the number
// of threads, so that parts summed apart and added in band order give the
// same bits on any machine.
QVector<QRect> areaBands(const QRect& area);

// True when image holds a CMYK file's inks (as the CMYK reader gives them).
bool holdsInks(const QImage& image, const PixelReading& reading);

// The L*a*b* of recently seen 8-bit colours: photos repeat colours a lot,
// and a conversion through a profile costs far more than a look-up.
class RecentLab
{
public:
    explicit RecentLab(bool used) : m_slots(used ? 65536 : 0) {}

    // Fills lab for every colour of the row, converting only those not seen
    // lately; keys are 0x01rrggbb (0 marks an empty slot).
    void convert(const RgbColour* colours, const quint32* keys, int count, const PixelReading& reading,
                 LabColour* lab);

private:
    struct Slot
    {
        quint32 key = 0;
        LabColour lab;
    };

    static int slotOf(quint32 key) { return int((key * 2654435761u) >> 16); }

    std::vector<Slot> m_slots;
    QVector<int> m_missing;
    QVector<RgbColour> m_missingColours;
    QVector<LabColour> m_missingLab;
};

// The L*a*b* of one row of pixels in single precision, one array a
// component, each padded with zeros to a whole number of rowPadding values.
using LabRowTaker = std::function<void(const float* L, const float* a, const float* b, int count)>;
constexpr int rowPadding = 8;

// Calls take for each row of area (inside image), top to bottom, with the
// pixels' L*a*b* as the averaging in L*a*b* takes them: through the reading's
// profile (an RGB, grey or CMYK one), at 16 bits when fullDepth, or as sRGB.
void readLabRows(const QImage& image, const QRect& area, bool fullDepth, const PixelReading& reading,
                 const LabRowTaker& take);

#endif
