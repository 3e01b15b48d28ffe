// What the styled-file fuzzers share: the folder of the process's files
// and the input layout they read. Byte 0's low bit chooses a raw resource
// fork (else the bytes after the data fork are 'styl' 128 in a fork built
// around them); bytes 1 and 2 give the data fork's length (big-endian, cut
// to what there is); the data fork follows.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceForkLayout.h"

namespace fuzz_support {

// A folder of this process under /tmp, removed when the process ends
// (each run deletes the files it made in it).
inline const std::string& StyledFileFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/ombrix-fuzz-styledfiles-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    // Registered after the name is made, so it runs while the name still lives.
    static const bool removed = std::atexit([] { rmdir(StyledFileFolder().c_str()); }) == 0;
    (void)removed;
    return folder;
}

// Writes the file at `path` (data fork and sidecar) from the input, which
// holds at least 3 bytes; answers its data fork.
inline std::string WriteStyledFileFixture(const std::string& path, const uint8_t* data, size_t size)
{
    namespace carbon = platform::carbon;
    const bool rawFork = data[0] & 1;
    const size_t dataSize = std::min<size_t>(size_t(data[1]) << 8 | data[2], size - 3);
    const std::string dataFork(reinterpret_cast<const char*>(data + 3), dataSize);
    const std::vector<uint8_t> rest(data + 3 + dataSize, data + size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << dataFork;
    carbon::AppleDouble sidecar;
    if (rawFork) {
        sidecar.Set(carbon::kEntryResourceFork, rest);
    } else {
        carbon::ResourceForkMap map;
        carbon::ForkResource styl;
        styl.id = 128;
        styl.data = rest;
        map.types.push_back({carbon::FourCharCode("styl"), {styl}});
        if (std::optional<std::vector<uint8_t>> fork = map.Build()) sidecar.Set(carbon::kEntryResourceFork, *fork);
    }
    carbon::WriteSidecar(path, sidecar);
    return dataFork;
}

// Removes a file the run made, with its sidecar.
inline void RemoveStyledFile(const std::string& path)
{
    std::remove(path.c_str());
    std::remove(platform::carbon::SidecarPathOf(path).c_str());
}

} // namespace fuzz_support
