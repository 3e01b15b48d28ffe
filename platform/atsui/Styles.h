// ATSUI styles: a style is a set of attributes, each a tag with a value of
// a fixed size, plus a list of font features. An attribute that was never
// set reads as ATSUI's default (plain, 12 points, black, the default font)
// with the not-set status.
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "platform/atsui/ATSUTypes.h"

namespace platform::atsui {

struct OpaqueStyle {
    std::map<ATSUAttributeTag, std::vector<uint8_t>> attributes;
    std::vector<std::pair<uint16_t, uint16_t>> features;  // (type, selector)
    std::map<uint32_t, Fixed> variations;                 // axis -> value
    bool operator==(const OpaqueStyle&) const = default;
};

OSStatus ATSUCreateStyle(ATSUStyle* style);
OSStatus ATSUCreateAndCopyStyle(ATSUStyle source, ATSUStyle* style);
OSStatus ATSUDisposeStyle(ATSUStyle style);
OSStatus ATSUClearStyle(ATSUStyle style);
// Copies every attribute and feature of source into target (replacing theirs).
OSStatus ATSUCopyAttributes(ATSUStyle source, ATSUStyle target);
OSStatus ATSUSetAttributes(ATSUStyle style, ItemCount count, const ATSUAttributeTag* tags, const size_t* sizes,
                           const void* const* values);
// The value of one attribute; kATSUNotSetErr with the default value when unset.
OSStatus ATSUGetAttribute(ATSUStyle style, ATSUAttributeTag tag, size_t size, void* value, size_t* actualSize);
OSStatus ATSUClearAttributes(ATSUStyle style, ItemCount count, const ATSUAttributeTag* tags);
OSStatus ATSUSetFontFeatures(ATSUStyle style, ItemCount count, const uint16_t* types, const uint16_t* selectors);
OSStatus ATSUClearFontFeatures(ATSUStyle style, ItemCount count, const uint16_t* types, const uint16_t* selectors);
OSStatus ATSUSetVariations(ATSUStyle style, ItemCount count, const uint32_t* axes, const Fixed* values);
OSStatus ATSUGetAllVariations(ATSUStyle style, ItemCount max, uint32_t* axes, Fixed* values, ItemCount* count);
// True when both styles hold the same attributes, features and variations.
bool SameStyle(ATSUStyle a, ATSUStyle b);

// Typed reads with defaults, for the layout code.
bool StyleBool(ATSUStyle style, ATSUAttributeTag tag);
Fixed StyleSize(ATSUStyle style);
ATSUFontID StyleFont(ATSUStyle style);
RGBColor StyleColor(ATSUStyle style);

} // namespace platform::atsui
