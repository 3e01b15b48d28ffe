#include "core/entrypoints/EntryPointTable.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>
#include <unordered_set>
#include <vector>

// Each row refers to its function through a weak reference under the
// function's exported name, so the table needs no edit when a subsystem adds
// the function: the reference binds at link time, and stays nil until then.
// The declarations deliberately carry no signature of their own.
#define OX_ENTRY(name, function, word) \
    extern "C" void oxEntry_##function() __asm__(#function) __attribute__((weak));
#include "core/entrypoints/EntryPoints.def"
#undef OX_ENTRY

namespace {

RelocEntry sHardCodedRelocTable[] = {
#define OX_ENTRY(name, function, word) \
    {#name, reinterpret_cast<void*>(&oxEntry_##function), static_cast<uint32_t>(word), 0},
#include "core/entrypoints/EntryPoints.def"
#undef OX_ENTRY
};

// The address ranges of this image's loaded segments. In a shared library an
// unresolved weak reference may be bound at load time to a symbol of the same
// name in some other object; such a row must stay unbound.
struct ImageRanges {
    uintptr_t base = 0;
    std::vector<std::pair<uintptr_t, uintptr_t>> segments;

    bool Contains(const void* p) const
    {
        auto a = reinterpret_cast<uintptr_t>(p);
        for (auto [lo, hi] : segments)
            if (a >= lo && a < hi) return true;
        return false;
    }
};

ImageRanges OwnImage()
{
    ImageRanges image;
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&OwnImage), &info)) return image;
    image.base = reinterpret_cast<uintptr_t>(info.dli_fbase);
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void* data) {
            auto* self = static_cast<ImageRanges*>(data);
            // dli_fbase is the lowest mapped address of the object, which for
            // a position-independent object is its load bias plus the first
            // segment's address.
            bool mine = false;
            for (int i = 0; i < object->dlpi_phnum && !mine; ++i) {
                const ElfW(Phdr)& ph = object->dlpi_phdr[i];
                if (ph.p_type == PT_LOAD && object->dlpi_addr + ph.p_vaddr <= self->base &&
                    self->base < object->dlpi_addr + ph.p_vaddr + ph.p_memsz)
                    mine = true;
            }
            if (!mine) return 0;
            for (int i = 0; i < object->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = object->dlpi_phdr[i];
                if (ph.p_type == PT_LOAD && (ph.p_flags & PF_X))
                    self->segments.emplace_back(object->dlpi_addr + ph.p_vaddr,
                                                object->dlpi_addr + ph.p_vaddr + ph.p_memsz);
            }
            return 1;
        },
        &image);
    return image;
}

} // namespace

bool IsInLibraryImage(const void* code)
{
    static const ImageRanges sImage = OwnImage();
    return code && sImage.Contains(code);
}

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
