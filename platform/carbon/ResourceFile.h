// The resource file of an application, in this platform's own format: a
// table of resources (four-character type, signed 16-bit ID, bytes), every
// number big-endian.
//
//   offset  size  field
//   0       4     magic "OXRS"
//   4       2     format version, 1
//   6       2     reserved, 0
//   8       4     number of resources N
//   12      16*N  entries: type (4), ID (2, signed), reserved (2),
//                 data offset from the start of the file (4), data length (4)
//   ...           resource data, anywhere after the table
//
// A file whose header, table or any entry's data does not lie inside the
// file is rejected as a whole. When two entries have the same type and ID,
// the first one counts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::carbon {

using OSType = uint32_t;
using ResID = int16_t;

constexpr OSType FourCharCode(const char (&code)[5])
{
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
           (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}

constexpr uint32_t kResourceFileMagic = FourCharCode("OXRS");
constexpr uint16_t kResourceFileVersion = 1;
constexpr size_t kResourceFileHeaderSize = 12;
constexpr size_t kResourceEntrySize = 16;
// Resource files are read whole; larger files are refused.
constexpr size_t kMaxResourceFileSize = 64u << 20;

class ResourceFileImage {
public:
    // The image of a file's bytes, or nothing when they are not a valid resource file.
    static std::optional<ResourceFileImage> Parse(std::vector<uint8_t> bytes);

    // The data of the first resource of that type and ID, or nothing.
    std::optional<std::span<const uint8_t>> Find(OSType type, ResID id) const;
    // The data of the first resource of that type, whatever its ID, or nothing.
    std::optional<std::span<const uint8_t>> FindFirstOfType(OSType type) const;
    size_t Count() const { return mEntries.size(); }
    // The type, ID and data of the resource at the index, in the file's order.
    OSType TypeAt(size_t index) const { return mEntries[index].type; }
    ResID IDAt(size_t index) const { return mEntries[index].id; }
    std::span<const uint8_t> DataAt(size_t index) const
    {
        return std::span<const uint8_t>(mBytes.data() + mEntries[index].offset, mEntries[index].length);
    }

private:
    struct Entry {
        OSType type;
        ResID id;
        uint32_t offset;
        uint32_t length;
    };
    std::vector<uint8_t> mBytes;
    std::vector<Entry> mEntries;
};

// The bytes of a resource file written from a list of resources, in order.
struct ResourceSpec {
    OSType type;
    ResID id;
    std::string data;
};
std::vector<uint8_t> BuildResourceFile(std::span<const ResourceSpec> resources);

// The value of a key in the text of an information list: UTF-8 lines of the
// form key=value (LF or CR LF line ends). The first line with the key counts.
std::optional<std::string> FindInfoValue(std::string_view text, std::string_view key);

} // namespace platform::carbon
