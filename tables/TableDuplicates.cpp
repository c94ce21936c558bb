#include "tables/TableDuplicates.h"

#include "colour/DeltaE2000.h"
#include "tables/CColourTable.h"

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

QVector<DuplicateEntry> findDuplicateEntries(const CColourTable& table, double maxDistance)
{
    const int count = table.count();
    std::vector<DuplicateEntry> found(static_cast<size_t>(count));

    QHash<QString, int> firstOfName;
    firstOfName.reserve(count);
    for (int row = 0; row < count; ++row) {
        const QString key = table.name(row).toCaseFolded();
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
              [&table](int x, int y) { return table.lab(x).L < table.lab(y).L; });
    const double lightnessReach = lightnessReachPerUnit * maxDistance;
    const double opponentReach = opponentReachPerUnit * maxDistance;
    for (size_t i = 0; i < byLightness.size(); ++i) {
        const LabColour& x = table.lab(byLightness[i]);
        for (size_t j = i + 1; j < byLightness.size(); ++j) {
            const LabColour& y = table.lab(byLightness[j]);
            if (y.L - x.L > lightnessReach)
                break;
            if (std::abs(y.a - x.a) > opponentReach || std::abs(y.b - x.b) > opponentReach)
                continue;
            const double distance = double(deltaE2000(x, y));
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
