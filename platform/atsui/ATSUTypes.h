// The types, status codes and tags of the narrow ATSUI stand-in: styles as
// tag -> value, text layouts over a UTF-16 text pointer, carets and fonts.
// Numbers are the ones the text engine and its helpers rely on.
#pragma once

#include <cstdint>

namespace platform::atsui {

using OSStatus = int32_t;
using Fixed = int32_t;  // 16.16
using Fract = int32_t;  // 2.30
using UniChar = uint16_t;
using UniCharArrayOffset = uint32_t;
using UniCharCount = uint32_t;
using ATSUAttributeTag = uint32_t;
using ATSUFontID = uint32_t;
using ItemCount = uint32_t;

struct OpaqueStyle;
struct OpaqueLayout;
using ATSUStyle = OpaqueStyle*;
using ATSUTextLayout = OpaqueLayout*;

constexpr OSStatus noErr = 0;
constexpr OSStatus paramErr = -50;
constexpr OSStatus memFullErr = -108;
constexpr OSStatus kATSUInvalidTextLayoutErr = -8790;
constexpr OSStatus kATSUInvalidStyleErr = -8791;
constexpr OSStatus kATSUInvalidTextRangeErr = -8792;
constexpr OSStatus kATSUFontsMatched = -8793;
constexpr OSStatus kATSUFontsNotMatched = -8794;
constexpr OSStatus kATSUNoCorrespondingFontErr = -8795;
constexpr OSStatus kATSUInvalidFontErr = -8796;
constexpr OSStatus kATSUInvalidAttributeValueErr = -8797;
constexpr OSStatus kATSUInvalidAttributeSizeErr = -8798;
constexpr OSStatus kATSUInvalidAttributeTagErr = -8799;
constexpr OSStatus kATSUInvalidCacheErr = -8800;
constexpr OSStatus kATSUNotSetErr = -8801;
constexpr OSStatus kATSUNoStyleRunsAssignedErr = -8802;
constexpr OSStatus kATSUQuickDrawTextErr = -8803;
constexpr OSStatus kATSULowLevelErr = -8804;
constexpr OSStatus kATSUNoFontCmapAvailableErr = -8805;
constexpr OSStatus kATSUNoFontScalerAvailableErr = -8806;
constexpr OSStatus kATSUCoordinateOverflowErr = -8807;
constexpr OSStatus kATSULineBreakInWord = -8808;
constexpr OSStatus kATSUBusyObjectErr = -8809;

// Layout and line controls.
constexpr ATSUAttributeTag kATSULineWidthTag = 1;
constexpr ATSUAttributeTag kATSULineRotationTag = 2;
constexpr ATSUAttributeTag kATSULineDirectionTag = 3;
constexpr ATSUAttributeTag kATSULineJustificationFactorTag = 4;
constexpr ATSUAttributeTag kATSULineFlushFactorTag = 5;
constexpr ATSUAttributeTag kATSULineBaselineValuesTag = 6;
constexpr ATSUAttributeTag kATSULineLayoutOptionsTag = 7;
constexpr ATSUAttributeTag kATSULineAscentTag = 8;
constexpr ATSUAttributeTag kATSULineDescentTag = 9;
constexpr ATSUAttributeTag kATSUCGContextTag = 32767;

// Style attributes.
constexpr ATSUAttributeTag kATSUQDBoldfaceTag = 256;
constexpr ATSUAttributeTag kATSUQDItalicTag = 257;
constexpr ATSUAttributeTag kATSUQDUnderlineTag = 258;
constexpr ATSUAttributeTag kATSUQDCondensedTag = 259;
constexpr ATSUAttributeTag kATSUQDExtendedTag = 260;
constexpr ATSUAttributeTag kATSUFontTag = 261;
constexpr ATSUAttributeTag kATSUSizeTag = 262;
constexpr ATSUAttributeTag kATSUColorTag = 263;
constexpr ATSUAttributeTag kATSUVerticalCharacterTag = 265;
constexpr ATSUAttributeTag kATSUHangingInhibitFactorTag = 271;
constexpr ATSUAttributeTag kATSUBaselineClassTag = 274;
constexpr ATSUAttributeTag kATSUPriorityJustOverrideTag = 275;
constexpr ATSUAttributeTag kATSUNoCaretAngleTag = 277;

// Line layout options.
constexpr uint32_t kATSLineLastNoJustification = 0x20;

// Cursor movement types.
constexpr uint32_t kATSUByCharacter = 0;
constexpr uint32_t kATSUByTypographicCluster = 1;
constexpr uint32_t kATSUByWord = 2;
constexpr uint32_t kATSUByCharacterCluster = 3;

constexpr Fixed kFixedOne = 0x10000;
constexpr Fract kFractOne = 0x40000000;
constexpr ATSUFontID kATSUInvalidFontID = 0;
constexpr uint32_t kATSUUseLineControlWidth = 0x7FFFFFFF;
constexpr uint32_t kATSUToTextEnd = 0xFFFFFFFF;
constexpr int kATSUFromTextBeginning = -1;

// Values beyond the 16.16 range (metrics of huge sizes) saturate.
inline Fixed FixedFromDouble(double value)
{
    double scaled = value * 65536.0 + (value < 0 ? -0.5 : 0.5);
    if (!(scaled > -2147483648.0)) return INT32_MIN;
    if (scaled >= 2147483647.0) return INT32_MAX;
    return static_cast<Fixed>(scaled);
}
inline double DoubleFromFixed(Fixed value) { return value / 65536.0; }
inline Fixed FixedFromInt(int value) { return static_cast<Fixed>(static_cast<uint32_t>(value) << 16); }

struct RGBColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    bool operator==(const RGBColor&) const = default;
};

// A caret: the line from (fX, fY) to (fDeltaX, fDeltaY), relative to the
// origin of the line that holds the offset (y grows downwards).
struct ATSUCaret {
    Fixed fX = 0;
    Fixed fY = 0;
    Fixed fDeltaX = 0;
    Fixed fDeltaY = 0;
};

struct ATSUTab {
    Fixed tabPosition = 0;
    uint16_t tabType = 0;  // 0 = left
};

} // namespace platform::atsui
