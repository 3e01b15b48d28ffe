// Hand-built icon resources for the icon tests: the '#' members, indexed
// icons in the system palettes, run-length packed 24-bit icons, colour
// icons ('cicn') and icon family files ('icns'), each from a function of
// the pixel position.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace icon_fixtures {

using Bytes = std::vector<uint8_t>;
using PixelTest = std::function<bool(int x, int y)>;
using PixelIndex = std::function<uint32_t(int x, int y)>;

inline void Put16(Bytes& b, uint32_t v)
{
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}
inline void Put32(Bytes& b, uint32_t v)
{
    Put16(b, v >> 16);
    Put16(b, v);
}

// A 1-bit plane of the side, rows padded to whole bytes.
inline Bytes Plane(int side, const PixelTest& set)
{
    const int rowBytes = (side + 7) / 8;
    Bytes b(size_t(rowBytes * side), 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (set(x, y)) b[size_t(y * rowBytes + x / 8)] |= uint8_t(0x80 >> (x % 8));
    return b;
}

// 'ICN#' (side 32), 'ics#' (16): the image's black bits, then the mask.
inline Bytes OneBitWithMask(int side, const PixelTest& black, const PixelTest& opaque)
{
    Bytes b = Plane(side, black);
    Bytes m = Plane(side, opaque);
    b.insert(b.end(), m.begin(), m.end());
    return b;
}

// 'icl4', 'icl8', 'ics4', 'ics8': palette indexes, high nibble first.
inline Bytes Indexed(int side, int bits, const PixelIndex& index)
{
    Bytes b;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; x += 8 / bits) {
            uint8_t byte = 0;
            for (int i = 0; i < 8 / bits; ++i) byte = uint8_t(byte << bits | (index(x + i, y) & ((1u << bits) - 1)));
            b.push_back(byte);
        }
    return b;
}

// A plane packed as the 24-bit types pack: repeats of three or more, else literals.
inline void PackPlane(Bytes& out, const Bytes& plane)
{
    size_t i = 0;
    while (i < plane.size()) {
        size_t run = 1;
        while (i + run < plane.size() && run < 130 && plane[i + run] == plane[i]) ++run;
        if (run >= 3) {
            out.push_back(uint8_t(0x80 + run - 3));
            out.push_back(plane[i]);
            i += run;
            continue;
        }
        size_t start = i, n = 0;
        while (i < plane.size() && n < 128) {
            if (i + 2 < plane.size() && plane[i] == plane[i + 1] && plane[i] == plane[i + 2]) break;
            ++i;
            ++n;
        }
        out.push_back(uint8_t(n - 1));
        out.insert(out.end(), plane.begin() + long(start), plane.begin() + long(start + n));
    }
}

// 'is32', 'il32', 'it32' (with its four zero bytes): 0x00RRGGBB pixels packed.
inline Bytes Packed24(int side, const PixelIndex& rgb, bool thumbnail = false)
{
    Bytes out;
    if (thumbnail) out.assign(4, 0);
    for (int shift : {16, 8, 0}) {
        Bytes plane;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) plane.push_back(uint8_t(rgb(x, y) >> shift));
        PackPlane(out, plane);
    }
    return out;
}

// 's8mk', 'l8mk': one alpha byte a pixel.
inline Bytes Mask8(int side, const PixelIndex& alpha)
{
    Bytes b;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) b.push_back(uint8_t(alpha(x, y)));
    return b;
}

// An icon family file of the members in order.
inline Bytes IconFamily(const std::vector<std::pair<uint32_t, Bytes>>& members)
{
    Bytes b;
    Put32(b, 0x69636E73);  // 'icns'
    Put32(b, 0);
    for (const auto& [type, data] : members) {
        Put32(b, type);
        Put32(b, uint32_t(data.size() + 8));
        b.insert(b.end(), data.begin(), data.end());
    }
    const uint32_t total = uint32_t(b.size());
    for (int i = 0; i < 4; ++i) b[size_t(4 + i)] = uint8_t(total >> (24 - 8 * i));
    return b;
}

// A 'cicn' of the size with a 2-, 4- or 8-bit pixel map over the colours
// (0x00RRGGBB, index order), its mask and an all-black 1-bit bitmap.
inline Bytes ColourIcon(int width, int height, int pixelSize, const std::vector<uint32_t>& colours,
                        const PixelIndex& index, const PixelTest& opaque)
{
    const int pmRowBytes = ((width * pixelSize + 15) / 16) * 2, bitRowBytes = ((width + 15) / 16) * 2;
    Bytes b;
    // Pixel map: base address, row bytes, bounds, version, pack type and size, resolutions,
    // pixel type, size, components, component size, plane bytes, table, reserved.
    Put32(b, 0);
    Put16(b, 0x8000 | uint32_t(pmRowBytes));
    for (int v : {0, 0, height, width}) Put16(b, uint32_t(v));
    Put16(b, 0);
    Put16(b, 0);
    Put32(b, 0);
    Put32(b, 0x00480000);
    Put32(b, 0x00480000);
    Put16(b, 0);
    Put16(b, uint32_t(pixelSize));
    Put16(b, 1);
    Put16(b, uint32_t(pixelSize));
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    // Mask bitmap and 1-bit bitmap: base address, row bytes, bounds.
    for (int i = 0; i < 2; ++i) {
        Put32(b, 0);
        Put16(b, uint32_t(bitRowBytes));
        for (int v : {0, 0, height, width}) Put16(b, uint32_t(v));
    }
    Put32(b, 0);  // the icon data handle
    auto bits = [&](const PixelTest& set) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < bitRowBytes * 8; x += 8) {
                uint8_t byte = 0;
                for (int i = 0; i < 8; ++i) byte = uint8_t(byte << 1 | (x + i < width && set(x + i, y)));
                b.push_back(byte);
            }
    };
    bits(opaque);
    bits([](int, int) { return true; });
    // Colour table: seed, flags, count − 1, entries of value and 16-bit RGB.
    Put32(b, 0);
    Put16(b, 0);
    Put16(b, uint32_t(colours.size() - 1));
    for (size_t i = 0; i < colours.size(); ++i) {
        Put16(b, uint32_t(i));
        for (int shift : {16, 8, 0}) Put16(b, ((colours[i] >> shift) & 0xFF) * 0x101);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < pmRowBytes * 8 / pixelSize; x += 8 / pixelSize) {
            uint8_t byte = 0;
            for (int i = 0; i < 8 / pixelSize; ++i)
                byte = uint8_t(byte << pixelSize | (x + i < width ? index(x + i, y) & ((1u << pixelSize) - 1) : 0));
            b.push_back(byte);
        }
    return b;
}

} // namespace icon_fixtures
