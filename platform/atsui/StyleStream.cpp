/*
 * Converts styles and style runs to a packed big-endian byte stream and back. Flattening reads
 * each used style into tagged attributes with StreamAttributesOf and hands the runs to
 * EncodeStyleStream. Unflattening goes through DecodeStyleStream, folds equal attribute lists into
 * one new style each and fills those with ApplyStreamAttributes. Encoder and decoder must agree on
 * the same field offsets, and the two attribute functions on the same value layouts, so a change
 * to one side needs the matching change on the other.
 */
#include "platform/atsui/StyleStream.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/atsui/Fonts.h"
#include "platform/atsui/Styles.h"

namespace platform::atsui {

namespace {

constexpr ATSUAttributeTag kFaceTags[] = {kATSUQDBoldfaceTag, kATSUQDItalicTag, kATSUQDUnderlineTag,
                                          kATSUQDCondensedTag, kATSUQDExtendedTag};

// Fonts travel by fontconfig family name, which ATSUFindFontFromName finds again.
std::string FamilyName(ATSUFontID font)
{
    // The cut at 255 bytes matches the one in ApplyStreamAttributes. A font without a face gives
    // an empty name, which the reading side skips.
    const FontFace* face = FontByID(font);
    return face ? face->family.substr(0, 255) : std::string();
}

} // namespace

std::string EncodeStyleStream(const StyleStream& stream)
{
    // The exact size is summed first so that the buffer never grows while p points into it. One
    // run with a single 4-byte attribute takes 24 + (8 + 14) + (8 + 4) = 58 bytes.
    size_t total = kStyleStreamHeaderSize;
    for (const StreamRun& run : stream.runs) {
        total += 8 + kStyleBlockHeaderSize;
        for (const StreamAttribute& a : run.attributes) total += 8 + a.value.size();
    }
    // The zero fill supplies the version, reserved and padding fields, which are not written
    // below.
    std::string out(total, '\0');
    auto* p = reinterpret_cast<uint8_t*>(out.data());
    WriteBE32(p + 2, stream.textLength);
    WriteBE32(p + 14, static_cast<uint32_t>(stream.runs.size()));
    WriteBE32(p + 18, kStyleStreamHeaderSize);
    p += kStyleStreamHeaderSize;
    for (const StreamRun& run : stream.runs) {
        uint8_t* record = p;
        WriteBE32(record, run.length);
        WriteBE32(record + 10, static_cast<uint32_t>(run.attributes.size()));
        p += 8 + kStyleBlockHeaderSize;
        for (const StreamAttribute& a : run.attributes) {
            WriteBE32(p, a.tag);
            WriteBE32(p + 4, static_cast<uint32_t>(a.value.size()));
            if (!a.value.empty()) std::memcpy(p + 8, a.value.data(), a.value.size());
            p += 8 + a.value.size();
        }
        // The style size is known only after the attributes are written. It leaves out the run's
        // own 8 bytes but counts the block header: one 4-byte attribute gives 14 + 12 = 26.
        WriteBE32(record + 4, static_cast<uint32_t>(p - record - 8));
    }
    return out;
}

std::optional<StyleStream> DecodeStyleStream(const uint8_t* data, size_t size)
{
    if (!data || size < kStyleStreamHeaderSize) return std::nullopt;
    StyleStream stream;
    stream.textLength = ReadBE32(data + 2);
    uint32_t count = ReadBE32(data + 14);
    size_t at = ReadBE32(data + 18);
    if (at > size) return std::nullopt;
    // The count comes from the data, so the reservation is capped by how many minimal 22-byte runs
    // could fit in the bytes that are left.
    stream.runs.reserve(std::min<size_t>(count, (size - at) / (8 + kStyleBlockHeaderSize)));
    // Here at never exceeds size, because each accepted block ends within the data; the unsigned
    // subtraction therefore cannot wrap.
    for (uint32_t i = 0; i < count && size - at >= 8; ++i) {
        uint32_t length = ReadBE32(data + at);
        size_t styleSize = ReadBE32(data + at + 4);
        size_t block = at + 8;
        // Comparing with the bytes left, instead of adding styleSize to an offset, avoids
        // overflow. The lower bound ensures that the block header can be read and that p does not
        // start beyond end.
        if (styleSize > size - block || styleSize < kStyleBlockHeaderSize) break;
        StreamRun run;
        run.length = length;
        uint32_t attributes = ReadBE32(data + block + 2);
        size_t p = block + kStyleBlockHeaderSize, end = block + styleSize;
        run.attributes.reserve(std::min<size_t>(attributes, (end - p) / 8));
        bool whole = true;
        for (uint32_t k = 0; k < attributes; ++k) {
            if (end - p < 8) {
                whole = false;
                break;
            }
            uint32_t tag = ReadBE32(data + p);
            size_t valueSize = ReadBE32(data + p + 4);
            p += 8;
            if (valueSize > end - p) {
                whole = false;
                break;
            }
            run.attributes.push_back({tag, std::string(reinterpret_cast<const char*>(data + p), valueSize)});
            p += valueSize;
        }
        // A run that is cut short is dropped whole, while the runs before it are kept.
        if (!whole) break;
        stream.runs.push_back(std::move(run));
        // The next run is found from the declared style size, so spare bytes after the last
        // attribute are skipped.
        at = end;
    }
    return stream;
}

std::vector<StreamAttribute> StreamAttributesOf(ATSUStyle style)
{
    // Size, colour and font are written even when unset, with their default values, and face
    // attributes only when on. The fixed order makes equal styles give equal lists, and the list
    // is never empty.
    std::vector<StreamAttribute> out;
    uint8_t fixed[4];
    WriteBE32(fixed, static_cast<uint32_t>(StyleSize(style)));
    out.push_back({kATSUSizeTag, std::string(reinterpret_cast<char*>(fixed), 4)});
    RGBColor c = StyleColor(style);
    uint8_t colour[6];
    WriteBE16(colour, c.red), WriteBE16(colour + 2, c.green), WriteBE16(colour + 4, c.blue);
    out.push_back({kATSUColorTag, std::string(reinterpret_cast<char*>(colour), 6)});
    out.push_back({kATSUFontTag, FamilyName(StyleFont(style))});
    for (ATSUAttributeTag tag : kFaceTags)
        if (StyleBool(style, tag)) out.push_back({tag, std::string(1, '\1')});
    return out;
}

void ApplyStreamAttributes(const std::vector<StreamAttribute>& attributes, ATSUStyle style)
{
    // Attributes are set one at a time, so one that is rejected does not hold back the others.
    // Values too short for their tag and unknown tags are passed over; longer values are read only
    // as far as needed.
    for (const StreamAttribute& a : attributes) {
        const auto* v = reinterpret_cast<const uint8_t*>(a.value.data());
        size_t n = a.value.size();
        if (a.tag >= kATSUQDBoldfaceTag && a.tag <= kATSUQDExtendedTag && n >= 1) {
            // Any non-zero byte becomes 1, so styles that mean the same also compare equal byte
            // for byte in SameStyle.
            uint8_t on = v[0] != 0;
            const void* values[] = {&on};
            size_t sizes[] = {1};
            ATSUSetAttributes(style, 1, &a.tag, sizes, values);
        } else if (a.tag == kATSUSizeTag && n >= 4) {
            Fixed size = static_cast<Fixed>(ReadBE32(v));
            const void* values[] = {&size};
            size_t sizes[] = {4};
            ATSUSetAttributes(style, 1, &a.tag, sizes, values);
        } else if (a.tag == kATSUColorTag && n >= 6) {
            RGBColor c{ReadBE16(v), ReadBE16(v + 2), ReadBE16(v + 4)};
            const void* values[] = {&c};
            size_t sizes[] = {sizeof c};
            ATSUSetAttributes(style, 1, &a.tag, sizes, values);
        } else if (a.tag == kATSUFontTag && n > 0) {
            ATSUFontID font = 0;
            if (ATSUFindFontFromName(a.value.substr(0, 255), &font) == noErr && font) {
                const void* values[] = {&font};
                size_t sizes[] = {sizeof font};
                ATSUSetAttributes(style, 1, &a.tag, sizes, values);
            }
        }
    }
}

OSStatus ATSUFlattenStyleRunsToStream(uint32_t format, uint32_t, ItemCount runCount, const ATSUStyleRunInfo* runs,
                                      ItemCount styleCount, const ATSUStyle* styles, size_t bufferSize, void* buffer,
                                      size_t* actualSize)
{
    if (format != kATSUDataStreamUnicodeStyledText || (runCount && !runs) || (styleCount && !styles))
        return paramErr;
    std::vector<std::vector<StreamAttribute>> blocks(styleCount);
    StyleStream stream;
    for (ItemCount i = 0; i < runCount; ++i) {
        uint32_t index = runs[i].styleObjectIndex;
        if (index >= styleCount) return paramErr;
        // An empty block means that the style has not been read yet; a style shared by several
        // runs is read once.
        if (blocks[index].empty()) blocks[index] = StreamAttributesOf(styles[index]);
        stream.runs.push_back({runs[i].runLength, blocks[index]});
        stream.textLength += runs[i].runLength;
    }
    std::string bytes = EncodeStyleStream(stream);
    // The full size is reported even when the buffer is smaller and receives only the first part,
    // so a caller can detect truncation.
    if (actualSize) *actualSize = bytes.size();
    if (buffer) std::memcpy(buffer, bytes.data(), std::min(bufferSize, bytes.size()));
    return noErr;
}

OSStatus ATSUUnflattenStyleRunsFromStream(uint32_t format, uint32_t, size_t size, const void* data,
                                          ItemCount runArrayCount, ItemCount styleArrayCount, ATSUStyleRunInfo* runs,
                                          ATSUStyle* styles, ItemCount* actualRunCount, ItemCount* actualStyleCount)
{
    if (format != kATSUDataStreamUnicodeStyledText || !data) return paramErr;
    std::optional<StyleStream> stream = DecodeStyleStream(static_cast<const uint8_t*>(data), size);
    if (!stream) return paramErr;
    std::map<std::vector<StreamAttribute>, uint32_t> seen;
    // These pointers refer to keys inside the map, which stay in place when further entries are
    // added. Styles are numbered by first appearance: runs with attributes A, B, A get the indices
    // 0, 1, 0 and two styles.
    std::vector<const std::vector<StreamAttribute>*> distinct;
    std::vector<uint32_t> indexOfRun;
    for (const StreamRun& run : stream->runs) {
        auto [it, added] = seen.emplace(run.attributes, static_cast<uint32_t>(distinct.size()));
        if (added) distinct.push_back(&it->first);
        indexOfRun.push_back(it->second);
    }
    // The counts are those of the stream, not of what fits in the arrays. With a short style
    // array, a run's index can therefore lie past the styles that were filled in.
    if (actualRunCount) *actualRunCount = static_cast<ItemCount>(stream->runs.size());
    if (actualStyleCount) *actualStyleCount = static_cast<ItemCount>(distinct.size());
    if (runs)
        for (size_t i = 0; i < stream->runs.size() && i < runArrayCount; ++i)
            runs[i] = {stream->runs[i].length, indexOfRun[i]};
    if (styles)
        for (size_t i = 0; i < distinct.size() && i < styleArrayCount; ++i) {
            // The slot is cleared first so that it holds null if no style could be created.
            styles[i] = nullptr;
            if (ATSUCreateStyle(&styles[i]) == noErr) ApplyStreamAttributes(*distinct[i], styles[i]);
        }
    return noErr;
}

} // namespace platform::atsui
