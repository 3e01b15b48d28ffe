// Resource forks in the classic layout, on arbitrary bytes: every list, name
// and datum read stays inside its section, and a fork that parses is written
// back (when it fits the layout) to bytes that parse to the same resources.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/carbon/ResourceForkLayout.h"

namespace carbon = platform::carbon;

namespace {

bool Same(const carbon::ResourceForkMap& a, const carbon::ResourceForkMap& b)
{
    if (a.types.size() != b.types.size() || a.fileAttributes != b.fileAttributes) return false;
    for (size_t t = 0; t < a.types.size(); ++t) {
        const carbon::ForkType& x = a.types[t];
        const carbon::ForkType& y = b.types[t];
        if (x.type != y.type || x.resources.size() != y.resources.size()) return false;
        for (size_t r = 0; r < x.resources.size(); ++r) {
            const carbon::ForkResource& p = x.resources[r];
            const carbon::ForkResource& q = y.resources[r];
            if (p.id != q.id || p.attributes != q.attributes || p.hasName != q.hasName || p.name != q.name ||
                p.data != q.data)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<carbon::ResourceForkMap> map = carbon::ResourceForkMap::Parse(std::span<const uint8_t>(data, size));
    if (!map) return 0;
    size_t bytes = 0;
    for (const carbon::ForkType& type : map->types)
        for (const carbon::ForkResource& resource : type.resources) {
            bytes += resource.data.size();
            if (resource.name.size() > 255) std::abort();
        }
    if (bytes > size) std::abort();  // data can only come from the fork
    std::optional<std::vector<uint8_t>> built = map->Build();
    if (!built) return 0;
    std::optional<carbon::ResourceForkMap> again = carbon::ResourceForkMap::Parse(*built);
    if (!again || !Same(*map, *again)) std::abort();
    return 0;
}
