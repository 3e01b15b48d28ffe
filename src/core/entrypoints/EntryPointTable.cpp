#include "core/entrypoints/EntryPointTable.h"

#include <string_view>
#include <unordered_set>

#include "core/entrypoints/ExportedFunctions.h"

// Each row refers to its function by its exported name, so the table needs no
// edit when a subsystem adds the function.
#define OX_ENTRY(name, function, word) OX_DECLARE_EXPORTED(function)
#include "core/entrypoints/EntryPoints.def"
#undef OX_ENTRY

namespace {

RelocEntry sHardCodedRelocTable[] = {
#define OX_ENTRY(name, function, word) \
    {#name, reinterpret_cast<void*>(OX_EXPORTED(function)), static_cast<uint32_t>(word), 0},
#include "core/entrypoints/EntryPoints.def"
#undef OX_ENTRY
};

} // namespace

std::span<const RelocEntry> HardCodedRelocTable()
{
    static const bool sChecked = [] {
        for (RelocEntry& row : sHardCodedRelocTable)
            if (row.code && !IsInLibraryImage(row.code)) row.code = nullptr;
        return true;
    }();
    (void)sChecked;
    return sHardCodedRelocTable;
}

EntryPointCounts CountEntryPointNames()
{
    std::unordered_set<std::string_view> names, bound;
    for (const RelocEntry& row : HardCodedRelocTable()) {
        names.insert(row.name);
        if (row.code) bound.insert(row.name);
    }
    return {bound.size(), names.size()};
}
