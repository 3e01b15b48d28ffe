/*
 * Stores a style as raw attribute bytes keyed by tag, beside its font features and variation
 * values. Setters check sizes against DefaultSize, and ATSUGetAttribute falls back to
 * DefaultValue, so these two helpers have to agree on each tag. The typed readers at the end go
 * through ATSUGetAttribute and ignore its status, since the default bytes arrive together with the
 * not-set status. Styles are heap objects owned by the caller, who ends them with
 * ATSUDisposeStyle.
 */
#include "platform/atsui/Styles.h"

#include <algorithm>
#include <cstring>

#include "platform/atsui/Fonts.h"

namespace platform::atsui {

namespace {

size_t DefaultSize(ATSUAttributeTag tag)
{
    // ATSUSetAttributes demands exactly this size. A tag not listed here counts as a 4-byte value,
    // so a new tag of another size needs its own case.
    switch (tag) {
    case kATSUQDBoldfaceTag:
    case kATSUQDItalicTag:
    case kATSUQDUnderlineTag:
    case kATSUQDCondensedTag:
    case kATSUQDExtendedTag:
    case kATSUNoCaretAngleTag:
        return 1;
    case kATSUColorTag:
        return sizeof(RGBColor);
    case kATSUVerticalCharacterTag:
        return 2;
    case kATSUPriorityJustOverrideTag:
        return 80;
    default:
        return 4;
    }
}

void DefaultValue(ATSUAttributeTag tag, std::vector<uint8_t>& out)
{
    // Zero bytes serve as the default for flags, colour and unlisted tags; only the tags below
    // need more.
    out.assign(DefaultSize(tag), 0);
    if (tag == kATSUSizeTag) {
        Fixed size = FixedFromInt(12);
        std::memcpy(out.data(), &size, 4);
    } else if (tag == kATSUFontTag) {
        ATSUFontID font = DefaultFontID();
        std::memcpy(out.data(), &font, 4);
    } else if (tag == kATSUHangingInhibitFactorTag) {
        Fract factor = 0;
        std::memcpy(out.data(), &factor, 4);
    }
}

} // namespace

OSStatus ATSUCreateStyle(ATSUStyle* style)
{
    if (!style) return paramErr;
    *style = new OpaqueStyle;
    return noErr;
}

OSStatus ATSUCreateAndCopyStyle(ATSUStyle source, ATSUStyle* style)
{
    if (!source || !style) return paramErr;
    *style = new OpaqueStyle(*source);
    return noErr;
}

OSStatus ATSUDisposeStyle(ATSUStyle style)
{
    if (!style) return kATSUInvalidStyleErr;
    delete style;
    return noErr;
}

OSStatus ATSUClearStyle(ATSUStyle style)
{
    if (!style) return kATSUInvalidStyleErr;
    style->attributes.clear();
    style->features.clear();
    style->variations.clear();
    return noErr;
}

OSStatus ATSUCopyAttributes(ATSUStyle source, ATSUStyle target)
{
    if (!source || !target) return kATSUInvalidStyleErr;
    if (source == target) return noErr;
    // Attributes are merged: a tag that only the target has survives. Features and variations
    // below are replaced as a whole.
    for (auto& [tag, value] : source->attributes) target->attributes[tag] = value;
    target->features = source->features;
    target->variations = source->variations;
    return noErr;
}

OSStatus ATSUSetAttributes(ATSUStyle style, ItemCount count, const ATSUAttributeTag* tags, const size_t* sizes,
                           const void* const* values)
{
    if (!style) return kATSUInvalidStyleErr;
    if (count && (!tags || !sizes || !values)) return paramErr;
    // Everything is checked before anything is stored, so a rejected call leaves the style as it
    // was.
    for (ItemCount i = 0; i < count; ++i) {
        if (sizes[i] != DefaultSize(tags[i])) return kATSUInvalidAttributeSizeErr;
        if (!values[i]) return paramErr;
    }
    for (ItemCount i = 0; i < count; ++i) {
        const auto* bytes = static_cast<const uint8_t*>(values[i]);
        style->attributes[tags[i]].assign(bytes, bytes + sizes[i]);
    }
    return noErr;
}

OSStatus ATSUGetAttribute(ATSUStyle style, ATSUAttributeTag tag, size_t size, void* value, size_t* actualSize)
{
    if (!style) return kATSUInvalidStyleErr;
    std::vector<uint8_t> defaults;
    const std::vector<uint8_t>* bytes = nullptr;
    auto found = style->attributes.find(tag);
    OSStatus status = noErr;
    if (found != style->attributes.end()) {
        bytes = &found->second;
    } else {
        DefaultValue(tag, defaults);
        bytes = &defaults;
        status = kATSUNotSetErr;
    }
    if (actualSize) *actualSize = bytes->size();
    // At most size bytes are copied, so a short buffer gets the leading bytes while actualSize
    // tells the full length.
    if (value) std::memcpy(value, bytes->data(), std::min(size, bytes->size()));
    return status;
}

OSStatus ATSUClearAttributes(ATSUStyle style, ItemCount count, const ATSUAttributeTag* tags)
{
    if (!style) return kATSUInvalidStyleErr;
    // A count with all bits set means every attribute, and tags is then not read.
    if (count == 0xFFFFFFFF) {
        style->attributes.clear();
        return noErr;
    }
    for (ItemCount i = 0; tags && i < count; ++i) style->attributes.erase(tags[i]);
    return noErr;
}

OSStatus ATSUSetFontFeatures(ATSUStyle style, ItemCount count, const uint16_t* types, const uint16_t* selectors)
{
    if (!style) return kATSUInvalidStyleErr;
    if (count && (!types || !selectors)) return paramErr;
    for (ItemCount i = 0; i < count; ++i) {
        // Removing an equal pair before appending keeps the list free of duplicates and puts the
        // latest setting last. The order matters to SameStyle, which compares the lists element by
        // element.
        std::erase_if(style->features, [&](auto& f) { return f.first == types[i] && f.second == selectors[i]; });
        style->features.emplace_back(types[i], selectors[i]);
    }
    return noErr;
}

OSStatus ATSUClearFontFeatures(ATSUStyle style, ItemCount count, const uint16_t* types, const uint16_t* selectors)
{
    if (!style) return kATSUInvalidStyleErr;
    // A missing array clears all features, just like the all-ones count.
    if (count == 0xFFFFFFFF || !types || !selectors) {
        style->features.clear();
        return noErr;
    }
    for (ItemCount i = 0; i < count; ++i)
        std::erase_if(style->features, [&](auto& f) { return f.first == types[i] && f.second == selectors[i]; });
    return noErr;
}

OSStatus ATSUSetVariations(ATSUStyle style, ItemCount count, const uint32_t* axes, const Fixed* values)
{
    if (!style) return kATSUInvalidStyleErr;
    if (count && (!axes || !values)) return paramErr;
    for (ItemCount i = 0; i < count; ++i) style->variations[axes[i]] = values[i];
    return noErr;
}

OSStatus ATSUGetAllVariations(ATSUStyle style, ItemCount max, uint32_t* axes, Fixed* values, ItemCount* count)
{
    if (!style) return kATSUInvalidStyleErr;
    ItemCount n = 0;
    // Axes come out in ascending order, as the map keeps them. The count goes on past max, so a
    // first call with max 0 tells how much room is needed.
    for (auto& [axis, value] : style->variations) {
        if (n < max) {
            if (axes) axes[n] = axis;
            if (values) values[n] = value;
        }
        ++n;
    }
    if (count) *count = n;
    return noErr;
}

bool SameStyle(ATSUStyle a, ATSUStyle b)
{
    if (a == b) return true;
    if (!a || !b) return false;
    // Stored contents are compared, not effective values: a style with 12 points set explicitly
    // differs from one that never set a size.
    return *a == *b;
}

bool StyleBool(ATSUStyle style, ATSUAttributeTag tag)
{
    // For a null style ATSUGetAttribute returns before writing, so the initial value is the
    // answer. The readers below rely on the same behaviour.
    uint8_t value = 0;
    ATSUGetAttribute(style, tag, 1, &value, nullptr);
    return value != 0;
}

Fixed StyleSize(ATSUStyle style)
{
    Fixed size = FixedFromInt(12);
    ATSUGetAttribute(style, kATSUSizeTag, 4, &size, nullptr);
    return size;
}

ATSUFontID StyleFont(ATSUStyle style)
{
    ATSUFontID font = DefaultFontID();
    ATSUGetAttribute(style, kATSUFontTag, 4, &font, nullptr);
    return font;
}

RGBColor StyleColor(ATSUStyle style)
{
    RGBColor color;
    ATSUGetAttribute(style, kATSUColorTag, sizeof color, &color, nullptr);
    return color;
}

} // namespace platform::atsui
