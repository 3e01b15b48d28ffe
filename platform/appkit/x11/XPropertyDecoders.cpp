/*
 * Turns raw property and reply bytes into typed values, checking pointer, length and, where one is
 * passed, format before reading. Card32, Card16 and Int16 do the reads and leave the bounds to
 * their callers. The decoders that return an optional reject the whole property on bad input. The
 * list decoders keep what fits, except DecodeMonitors, which drops its whole list when an entry is
 * cut short.
 */
#include "platform/appkit/x11/XPropertyDecoders.h"

#include <cstring>

namespace platform::appkit::x11 {

namespace {

// Copies rather than casting the pointer, since p may be unaligned; the bytes are taken in this
// machine's own order.
uint32_t Card32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t Card16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

int16_t Int16(const uint8_t* p)
{
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

} // namespace

std::optional<FrameExtents> DecodeFrameExtents(const void* data, size_t bytes, int format)
{
    if (!data || format != 32 || bytes < 16) return std::nullopt;
    const auto* p = static_cast<const uint8_t*>(data);
    uint32_t v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = Card32(p + 4 * i);
        if (v[i] > 4096) return std::nullopt;
    }
    return FrameExtents{double(v[0]), double(v[1]), double(v[2]), double(v[3])};
}

std::vector<uint32_t> DecodeAtoms(const void* data, size_t bytes, int format)
{
    std::vector<uint32_t> out;
    if (!data || format != 32) return out;
    const auto* p = static_cast<const uint8_t*>(data);
    // The division drops a partial atom at the end: 10 bytes give 2 atoms.
    const size_t n = std::min(bytes / 4, kMaxAtoms);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(Card32(p + 4 * i));
    return out;
}

std::optional<uint32_t> DecodeWMState(const void* data, size_t bytes, int format)
{
    if (!data || format != 32 || bytes < 4) return std::nullopt;
    return Card32(static_cast<const uint8_t*>(data));
}

std::vector<Rect> DecodeWorkArea(const void* data, size_t bytes, int format)
{
    std::vector<Rect> out;
    if (!data || format != 32) return out;
    const auto* p = static_cast<const uint8_t*>(data);
    const size_t n = std::min(bytes / 16, kMaxRects);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* q = p + 16 * i;
        const uint32_t x = Card32(q), y = Card32(q + 4), w = Card32(q + 8), h = Card32(q + 12);
        // Drops only this rectangle, so an index in the result need not be the desktop's index in
        // the property.
        if (x > 65535 || y > 65535 || w > 65535 || h > 65535) continue;
        out.push_back(quartz::MakeRect(x, y, w, h));
    }
    return out;
}

std::vector<ServerScreen> DecodeMonitors(const void* reply, size_t bytes)
{
    std::vector<ServerScreen> out;
    constexpr size_t kHeader = 32, kInfo = 24;
    if (!reply || bytes < kHeader) return out;
    const auto* p = static_cast<const uint8_t*>(reply);
    const uint32_t count = Card32(p + 12);
    size_t at = kHeader;
    for (uint32_t i = 0; i < count && i < kMaxMonitors; ++i) {
        // Written as a subtraction because at never passes bytes, so it cannot wrap.
        if (bytes - at < kInfo) return {};
        const uint8_t* m = p + at;
        const bool primary = m[4] != 0;
        const uint16_t outputs = Card16(m + 6);
        const int16_t x = Int16(m + 8), y = Int16(m + 10);
        const uint16_t w = Card16(m + 12), h = Card16(m + 14);
        const size_t size = kInfo + 4 * size_t(outputs);
        if (bytes - at < size) return {};
        // Advances before the empty-size test below, so a skipped monitor still leaves at on the
        // next entry. With two outputs an entry takes 24 + 4 * 2 = 32 bytes.
        at += size;
        if (w == 0 || h == 0) continue;
        const Rect frame = quartz::MakeRect(x, y, w, h);
        const ServerScreen screen{frame, frame, double(Card32(m + 20))};
        if (primary)
            out.insert(out.begin(), screen);
        else
            out.push_back(screen);
    }
    return out;
}

} // namespace platform::appkit::x11
