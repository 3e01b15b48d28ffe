/*
 * Reads and writes a big-endian resource container: a header, a table of fixed-size entries, then
 * the data. Parse checks the table against the file size once, and the finders rely on that when
 * they slice the bytes without further checks. BuildResourceFile writes the layout Parse reads.
 * FindInfoValue is separate and looks up key=value lines in text.
 */
#include "platform/carbon/ResourceFile.h"

namespace platform::carbon {
namespace {

uint32_t ReadU32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t ReadU16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

void AppendU32(std::vector<uint8_t>& out, uint32_t value)
{
    // shift has to be signed: it reaches -8 to end the loop.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void AppendU16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

} // namespace

std::optional<ResourceFileImage> ResourceFileImage::Parse(std::vector<uint8_t> bytes)
{
    const uint64_t size = bytes.size();
    // The lower bound comes before any read, so the header fields below are inside the buffer.
    if (size < kResourceFileHeaderSize || size > kMaxResourceFileSize) return std::nullopt;
    const uint8_t* base = bytes.data();
    if (ReadU32(base) != kResourceFileMagic || ReadU16(base + 4) != kResourceFileVersion) return std::nullopt;
    const uint64_t count = ReadU32(base + 8);
    // Dividing the space left, rather than multiplying count, cannot overflow, and it bounds the
    // reserve below by the real file size.
    if (count > (size - kResourceFileHeaderSize) / kResourceEntrySize) return std::nullopt;

    ResourceFileImage image;
    image.mEntries.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* row = base + kResourceFileHeaderSize + i * kResourceEntrySize;
        Entry entry{ReadU32(row), ResID(ReadU16(row + 4)), ReadU32(row + 8), ReadU32(row + 12)};
        // Offsets count from the start of the file. The sum is taken in 64 bits, as offset
        // 0xFFFFFFFF with length 2 would wrap to 1 in 32.
        if (uint64_t(entry.offset) + entry.length > size) return std::nullopt;
        image.mEntries.push_back(entry);
    }
    image.mBytes = std::move(bytes);
    return image;
}

std::optional<std::span<const uint8_t>> ResourceFileImage::Find(OSType type, ResID id) const
{
    // The first match in table order wins among duplicates. The span points into the image's
    // bytes, so it must not outlive them.
    for (const Entry& entry : mEntries)
        if (entry.type == type && entry.id == id) return std::span<const uint8_t>(mBytes.data() + entry.offset, entry.length);
    return std::nullopt;
}

std::optional<std::span<const uint8_t>> ResourceFileImage::FindFirstOfType(OSType type) const
{
    for (const Entry& entry : mEntries)
        if (entry.type == type) return std::span<const uint8_t>(mBytes.data() + entry.offset, entry.length);
    return std::nullopt;
}

std::vector<uint8_t> BuildResourceFile(std::span<const ResourceSpec> resources)
{
    std::vector<uint8_t> out;
    AppendU32(out, kResourceFileMagic);
    AppendU16(out, kResourceFileVersion);
    AppendU16(out, 0);
    AppendU32(out, uint32_t(resources.size()));
    // Data starts right after the table and is packed without padding: with resources of 5 and 3
    // bytes, the second offset is the first plus 5.
    uint32_t offset = uint32_t(kResourceFileHeaderSize + kResourceEntrySize * resources.size());
    for (const ResourceSpec& resource : resources) {
        AppendU32(out, resource.type);
        AppendU16(out, uint16_t(resource.id));
        AppendU16(out, 0);
        AppendU32(out, offset);
        AppendU32(out, uint32_t(resource.data.size()));
        offset += uint32_t(resource.data.size());
    }
    // Must follow the same order as the table loop, since the offsets were handed out in that
    // order.
    for (const ResourceSpec& resource : resources) out.insert(out.end(), resource.data.begin(), resource.data.end());
    return out;
}

std::optional<std::string> FindInfoValue(std::string_view text, std::string_view key)
{
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still examined; the remaining text then becomes empty
        // and ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t equals = line.find('=');
        // Only the first equals sign splits, so "a=b=c" gives "b=c" for key "a". Spaces are kept,
        // the first matching line wins, and "a=" yields an empty string, not nothing.
        if (equals != std::string_view::npos && line.substr(0, equals) == key)
            return std::string(line.substr(equals + 1));
    }
    return std::nullopt;
}

} // namespace platform::carbon
