// Resource files and the files stored in an application's file, on
// arbitrary bytes: every read stays inside the bytes, every offset found
// lies inside them, and the information list's texts parse.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/ApplicationVersion.h"
#include "core/startup/StoredFiles.h"
#include "platform/carbon/ResourceFile.h"

using platform::carbon::FourCharCode;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);

    auto bigEndian = [](const uint8_t* p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    // The table's position: from the 'OXRf' resource, else the first four bytes.
    uint32_t tablePosition = size >= 4 ? bigEndian(data) : 0;
    if (auto image = platform::carbon::ResourceFileImage::Parse(bytes)) {
        for (auto [type, id] : {std::pair{FourCharCode("SIZE"), int16_t(-1)}, {FourCharCode("OXRf"), int16_t(128)}}) {
            auto found = image->Find(type, id);
            if (found && found->size() >= 4 && type == FourCharCode("OXRf")) tablePosition = bigEndian(found->data());
        }
        if (auto list = image->Find(FourCharCode("plst"), 0)) {
            std::string_view text(reinterpret_cast<const char*>(list->data()), list->size());
            if (auto version = platform::carbon::FindInfoValue(text, "CFBundleVersion")) ParseVersionNumbers(*version);
        }
    }

    // The same bytes as an application's file with its stored-file table.
    auto read = [&](uint64_t position, uint8_t* out, size_t count) {
        if (position > size || count > size - position) std::abort();
        std::memcpy(out, data + position, count);
        return true;
    };
    for (int32_t index : {-1, 0, 1, 2, 3, 1000, INT32_MAX}) {
        if (auto offset = StoredFileOffset(read, size, tablePosition, index))
            if (*offset > size) std::abort();
    }
    return 0;
}
