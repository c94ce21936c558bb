#ifndef TINTWISE_SAMPLING_PENDINGSPREAD_H
#define TINTWISE_SAMPLING_PENDINGSPREAD_H

#include "colour/ColourSpread.h"
#include "colour/ColourTypes.h"
#include "sampling/PickedColour.h"

#include <QImage>
#include <QMetaType>
#include <QRect>

#include <atomic>
#include <memory>

// Spread figures are handed between threads and to signals.
Q_DECLARE_METATYPE(SpreadFigures)

// What a pick of a large area leaves to measure once its average is known:
// how far its pixels lie from it. It holds what it reads (a shared copy of
// the image, the colours already counted), so measure() may run on another
// thread while the average is shown.
class PendingSpread
{
public:
    PendingSpread() = default;

    // True when there is a spread to measure.
    bool isPending() const { return m_data != nullptr; }

    // The figures pickImageArea gives the same area; empty (count 0) when
    // nothing is pending, or when *cancelled is set before they are done
    // (it is looked at between the steps of the measure).
    SpreadFigures measure(const std::atomic<bool>* cancelled = nullptr) const;

private:
    friend PickedColour pickImageAreaFirst(const QImage& image, const QRect& area, ColourAveragingMode mode,
                                           const PixelReading& reading, PendingSpread* rest);
    struct Data;
    std::shared_ptr<const Data> m_data;
};

// A pick in two steps, for a large area: the average now, with the same
// values pickImageArea gives, and its spread left to *rest (pick.spread is
// then empty). In RGB the average is the whole-number sum of the squares,
// and the colours are counted for the spread alone; in L*a*b* the average
// needs them, so they are counted now and kept for the spread. A small area
// (a click) is picked whole at once, and *rest is left with nothing pending.
PickedColour pickImageAreaFirst(const QImage& image, const QRect& area, ColourAveragingMode mode,
                                const PixelReading& reading, PendingSpread* rest);

#endif
