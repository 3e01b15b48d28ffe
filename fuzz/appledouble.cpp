// AppleDouble sidecars, on arbitrary bytes: the header and every entry are
// checked before use (inside the file, after the table, no overlaps, one
// entry per ID); a sidecar that parses is written back to bytes that parse
// to the same entries, and its resource fork entry is read as a fork.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/ResourceForkLayout.h"

namespace carbon = platform::carbon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<carbon::AppleDouble> sidecar = carbon::AppleDouble::Parse(std::span<const uint8_t>(data, size));
    if (!sidecar) return 0;
    size_t bytes = carbon::kAppleDoubleHeaderSize + carbon::kAppleDoubleEntrySize * sidecar->entries.size();
    for (const carbon::AppleDouble::Entry& entry : sidecar->entries) bytes += entry.bytes.size();
    if (bytes > size) std::abort();  // entries that overlapped would count twice
    const std::vector<uint8_t> built = sidecar->Build();
    std::optional<carbon::AppleDouble> again = carbon::AppleDouble::Parse(built);
    if (!again || again->entries.size() != sidecar->entries.size()) std::abort();
    for (size_t i = 0; i < again->entries.size(); ++i)
        if (again->entries[i].id != sidecar->entries[i].id || again->entries[i].bytes != sidecar->entries[i].bytes)
            std::abort();
    if (const std::vector<uint8_t>* fork = sidecar->Find(carbon::kEntryResourceFork))
        (void)carbon::ResourceForkMap::Parse(*fork);
    return 0;
}
