// Icon Services, as far as pictures need them: icon suites (the icons of
// one resource ID by their type), colour icons ('cicn') and icon family
// files ('icns'), decoded into straight-alpha pixels by our own bounded
// decoders. Drawing is left to the caller: it gets pixels.
//
// Icon types read: 'ICN#' and 'ics#' (1-bit image and mask), 'icl4',
// 'icl8', 'ics4', 'ics8' (the system's 4- and 8-bit palettes), 'is32',
// 'il32', 'ih32', 'it32' (24-bit, run-length packed) with their 8-bit masks
// 's8mk', 'l8mk', 'h8mk', 't8mk', and the PNG members of an icon family.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/carbon/ResourceManager.h"

namespace platform::carbon {

// Decoded pixels: 0xAARRGGBB, straight alpha, row by row from the top.
struct IconImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The icons of one suite, each its type's bytes as stored.
class IconSuite {
public:
    // Adds the icon, replacing one of the same type.
    void Add(OSType type, std::vector<uint8_t> data);
    // The icon's bytes, nil when the suite has none of the type.
    const std::vector<uint8_t>* Find(OSType type) const;
    size_t Count() const { return icons_.size(); }
    const std::vector<std::pair<OSType, std::vector<uint8_t>>>& Icons() const { return icons_; }

private:
    std::vector<std::pair<OSType, std::vector<uint8_t>>> icons_;
};

// Selectors of GetIconSuite: which types to load.
constexpr uint32_t kSelectorAllLargeData = 0x000000FF;
constexpr uint32_t kSelectorAllSmallData = 0x0000FF00;
constexpr uint32_t kSelectorAllAvailableData = 0xFFFFFFFF;

// A copy of every icon of the suite; nil when a copy cannot be had (the
// partial copy is disposed of). The given suite stays the caller's.
std::unique_ptr<IconSuite> CloneIconSuite(const IconSuite* suite);

// The suite of the icons of that ID and the selector's types in the current
// resource chain; nil when there is none.
std::unique_ptr<IconSuite> GetIconSuite(ResID id, uint32_t selector);

// The members of an icon family file ('icns') as a suite; nil for bad data.
std::unique_ptr<IconSuite> ReadIconFamily(const uint8_t* data, size_t size);

// The suite's best icon for a square of side pixels: that side when the
// suite has it, else the nearest larger, else the largest; the deepest of
// that side, with its mask (from the '#' member or the 8-bit mask), opaque
// without one. False when the suite has no icon it can read.
bool DecodeIconSuite(const IconSuite& suite, int32_t side, IconImage& out);

// One icon type's bytes (its mask, when given, the bytes of the type that
// holds it; a '#' member holds its own); false for bytes that do not fit
// the type.
bool DecodeIcon(OSType type, const std::vector<uint8_t>& data, const std::vector<uint8_t>* mask, IconImage& out);

// The side of an icon type's image, 0 for a type that is no icon image.
int32_t IconTypeSide(OSType type);

// A colour icon ('cicn'): its pixel map's bounds and the pixels, masked by
// its mask; false for bad data.
struct ColourIcon {
    int16_t top = 0, left = 0, bottom = 0, right = 0;
    IconImage image;
};
bool DecodeColourIcon(const uint8_t* data, size_t size, ColourIcon& out);

// The system's 4-bit and 8-bit palettes as 0x00RRGGBB.
uint32_t SystemPalette4(uint32_t index);
uint32_t SystemPalette8(uint32_t index);

} // namespace platform::carbon
