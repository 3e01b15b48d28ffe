#include "graphics/pict/PictRegions.h"

#include <algorithm>

namespace {

constexpr int16_t kEnd = 0x7FFF;

int16_t At(const std::vector<uint8_t>& data, size_t i) { return int16_t(data[i] << 8 | data[i + 1]); }

} // namespace

bool RegionCoversArea(const PictRegion& region, const Rect& area)
{
    return region.data.empty() && region.bounds.left <= area.left && region.bounds.top <= area.top &&
           region.bounds.right >= area.right && region.bounds.bottom >= area.bottom;
}

std::vector<uint8_t> RegionCoverage(const PictRegion& region, const Rect& area)
{
    const int32_t width = std::max(0, area.right - area.left), height = std::max(0, area.bottom - area.top);
    std::vector<uint8_t> coverage(size_t(width) * size_t(height), 0);
    if (width == 0 || height == 0) return coverage;
    auto fillRows = [&](int32_t top, int32_t bottom, auto&& inside) {
        top = std::max(top, int32_t(area.top));
        bottom = std::min(bottom, int32_t(area.bottom));
        for (int32_t y = top; y < bottom; ++y) {
            uint8_t* row = coverage.data() + size_t(y - area.top) * size_t(width);
            for (int32_t x = 0; x < width; ++x) row[x] = inside(x) ? 255 : 0;
        }
    };
    const Rect& b = region.bounds;
    if (region.data.empty()) {
        fillRows(b.top, b.bottom, [&](int32_t x) { return x + area.left >= b.left && x + area.left < b.right; });
        return coverage;
    }
    // Flips accumulated over the scan lines read so far, one slot per
    // column of the area; a flip left of the area lands in slot 0.
    std::vector<uint8_t> flips(size_t(width) + 1, 0), row(size_t(width), 0);
    const std::vector<uint8_t>& d = region.data;
    size_t i = 0;
    int32_t lastV = INT32_MIN;
    bool haveLine = false;
    while (i + 2 <= d.size()) {
        const int16_t v = At(d, i);
        i += 2;
        if (v == kEnd || v < lastV) break;
        // The rows from the previous line down to this one keep its membership.
        if (haveLine) fillRows(lastV, v, [&](int32_t x) { return row[size_t(x)] != 0; });
        while (i + 2 <= d.size()) {
            const int16_t h = At(d, i);
            i += 2;
            if (h == kEnd) break;
            const int32_t slot = std::clamp(int32_t(h) - int32_t(area.left), 0, width);
            flips[size_t(slot)] ^= 1;
        }
        uint8_t parity = 0;
        for (int32_t x = 0; x < width; ++x) row[size_t(x)] = parity ^= flips[size_t(x)];
        lastV = v;
        haveLine = true;
    }
    // Membership below the last line is empty: a well-formed region ends
    // with a line that flips every span back.
    return coverage;
}
