// Test support for styled text files: the 'styl' 128 resource in a file's
// sidecar, read from and put on the disk directly (past the Resource
// Manager), so a test sees exactly what a save wrote.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceForkLayout.h"

namespace test_support {

// The 'styl' 128 resource in the file's sidecar; nullopt without one.
inline std::optional<std::string> StylOnDisk(const std::string& path)
{
    namespace carbon = platform::carbon;
    carbon::AppleDouble sidecar;
    if (carbon::ReadSidecar(path, sidecar) != carbon::SidecarState::Valid) return std::nullopt;
    const std::vector<uint8_t>* fork = sidecar.Find(carbon::kEntryResourceFork);
    if (!fork) return std::nullopt;
    std::optional<carbon::ResourceForkMap> map = carbon::ResourceForkMap::Parse(*fork);
    if (!map) return std::nullopt;
    for (const carbon::ForkType& t : map->types)
        if (t.type == carbon::FourCharCode("styl"))
            for (const carbon::ForkResource& r : t.resources)
                if (r.id == 128) return std::string(r.data.begin(), r.data.end());
    return std::nullopt;
}

// Puts a sidecar beside the file whose resource fork holds only 'styl' 128
// with the bytes; false when it cannot be written.
inline bool PutStylOnDisk(const std::string& path, const std::string& styl)
{
    namespace carbon = platform::carbon;
    carbon::ResourceForkMap map;
    carbon::ForkResource r;
    r.id = 128;
    r.data.assign(styl.begin(), styl.end());
    map.types.push_back({carbon::FourCharCode("styl"), {r}});
    std::optional<std::vector<uint8_t>> fork = map.Build();
    if (!fork) return false;
    carbon::AppleDouble sidecar;
    sidecar.Set(carbon::kEntryResourceFork, *fork);
    return carbon::WriteSidecar(path, sidecar) == carbon::noErr;
}

} // namespace test_support
