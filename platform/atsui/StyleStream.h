// Flattened style runs ('ustl'): a header, then one record per run with its
// length in UTF-16 units and a style block of tagged attributes, all
// big-endian and packed. The font travels by family name, the size as a
// 16.16 value, the colour as three 16-bit channels, the QuickDraw face
// attributes as one byte each; other tags are kept by their size.
//
//   header (24): version u16, text length u32, reserved u32 ×2, run count
//                u32, offset of the first run u32, padding 2
//   run:         length u32, style size u32, style block
//   style block: reserved u16, attribute count u32, reserved u32 ×2, then
//                per attribute: tag u32, value size u32, value
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/atsui/ATSUTypes.h"

namespace platform::atsui {

constexpr size_t kStyleStreamHeaderSize = 24;
constexpr size_t kStyleBlockHeaderSize = 14;
constexpr uint32_t kATSUDataStreamUnicodeStyledText = 0x7573746C;  // 'ustl'

struct StreamAttribute {
    uint32_t tag = 0;
    std::string value;
    auto operator<=>(const StreamAttribute&) const = default;
};

struct StreamRun {
    uint32_t length = 0;
    std::vector<StreamAttribute> attributes;
    bool operator==(const StreamRun&) const = default;
};

struct StyleStream {
    uint32_t textLength = 0;
    std::vector<StreamRun> runs;
};

// Big-endian field access over a byte buffer.
inline uint32_t ReadBE32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
inline uint16_t ReadBE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline void WriteBE32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}
inline void WriteBE16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v >> 8), p[1] = uint8_t(v); }

std::string EncodeStyleStream(const StyleStream& stream);
// The header and the runs that lie wholly inside the data (a run whose style
// block or attribute reaches past the end ends the list); nullopt when the
// header itself does not fit or its run offset points outside the data.
std::optional<StyleStream> DecodeStyleStream(const uint8_t* data, size_t size);

// A style's attributes as stream attributes, and back (font names found
// among the fonts; an unknown name leaves the font unset).
std::vector<StreamAttribute> StreamAttributesOf(ATSUStyle style);
void ApplyStreamAttributes(const std::vector<StreamAttribute>& attributes, ATSUStyle style);

struct ATSUStyleRunInfo {
    uint32_t runLength = 0;
    uint32_t styleObjectIndex = 0;
};

// Flattens runs over their styles in the format 'ustl': with a null buffer
// only the size needed goes to actualSize. A run naming a style past the
// array, or an unknown format, is paramErr.
OSStatus ATSUFlattenStyleRunsToStream(uint32_t format, uint32_t options, ItemCount runCount,
                                      const ATSUStyleRunInfo* runs, ItemCount styleCount, const ATSUStyle* styles,
                                      size_t bufferSize, void* buffer, size_t* actualSize);
// Reads a stream back: with null arrays only the counts are answered; else
// at most the given counts are filled (styles are new, the caller disposes
// of them). Identical style blocks share one style.
OSStatus ATSUUnflattenStyleRunsFromStream(uint32_t format, uint32_t options, size_t size, const void* data,
                                          ItemCount runArrayCount, ItemCount styleArrayCount,
                                          ATSUStyleRunInfo* runs, ATSUStyle* styles, ItemCount* actualRunCount,
                                          ItemCount* actualStyleCount);

} // namespace platform::atsui
