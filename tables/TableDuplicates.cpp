#include "tables/TableDuplicates.h"

#include "colour/DeltaE2000.h"
#include "tables/ColourEntry.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Two colours within CIEDE2000 0.5 differ in L* by at most 0.5 S_L, and S_L
// (CIE 142-2001) is at most 1.75 over L* 0..100: entries further apart in
// L* than this are never compared. Chroma and hue are weighted down by up
// to about eight at high chroma (and the rotation term), so a and b get a
// wide margin before the full formula decides.
constexpr double lightnessReachPerUnit = 1.8;
constexpr double opponentReachPerUnit = 50.0;

} // namespace

QVector<DuplicateEntry> findDuplicateEntries(const QList<ColourEntry*>& entries, double maxDistance)
{
    const int count = entries.size();
    std::vector<DuplicateEntry> found(static_cast<size_t>(count));

    QHash<QString, int> firstOfName;
    firstOfName.reserve(count);
    for (int row = 0; row < count; ++row) {
        const QString key = entries.at(row)->name.toCaseFolded();
        const auto first = firstOfName.constFind(key);
        if (first != firstOfName.constEnd()) {
            found[size_t(row)] = DuplicateEntry{row, first.value(), true, 0.0};
            continue;
        }
        firstOfName.insert(key, row);
    }

    // Swept in order of L*: each entry against those just above it.
    std::vector<int> byLightness(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row)
        byLightness[size_t(row)] = row;
    std::sort(byLightness.begin(), byLightness.end(),
              [&entries](int x, int y) { return entries.at(x)->lab.L < entries.at(y)->lab.L; });
    const double lightnessReach = lightnessReachPerUnit * maxDistance;
    const double opponentReach = opponentReachPerUnit * maxDistance;
    for (size_t i = 0; i < byLightness.size(); ++i) {
        const ColourEntry* x = entries.at(byLightness[i]);
        for (size_t j = i + 1; j < byLightness.size(); ++j) {
            const ColourEntry* y = entries.at(byLightness[j]);
            if (y->lab.L - x->lab.L > lightnessReach)
                break;
            if (std::abs(y->lab.a - x->lab.a) > opponentReach || std::abs(y->lab.b - x->lab.b) > opponentReach)
                continue;
            const double distance = double(deltaE2000(x->lab, y->lab));
            if (!(distance < maxDistance))
                continue;
            const int earlier = std::min(byLightness[i], byLightness[j]);
            const int later = std::max(byLightness[i], byLightness[j]);
            DuplicateEntry& entry = found[size_t(later)];
            if (entry.sameName || (entry.row >= 0 && entry.distance <= distance))
                continue;
            entry = DuplicateEntry{later, earlier, false, distance};
        }
    }

    QVector<DuplicateEntry> result;
    for (const DuplicateEntry& entry : found) {
        if (entry.row >= 0)
            result.append(entry);
    }
    return result;
}
