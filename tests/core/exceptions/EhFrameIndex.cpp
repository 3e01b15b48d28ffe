/*
 * Looks up a function's unwind record through the linker's search table. dl_iterate_phdr calls
 * FindHeader for the loaded modules until one has a segment holding the address, and FindOwnFDE
 * then scans that module's table.
 */
#include "EhFrameIndex.h"

#include <link.h>

#include <cstring>

namespace {

struct Query {
    uintptr_t address;
    const unsigned char* header = nullptr;
};

int FindHeader(struct dl_phdr_info* info, size_t, void* data)
{
    auto* query = static_cast<Query*>(data);
    bool holds = false;
    const unsigned char* header = nullptr;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
        if (ph.p_type == PT_LOAD && query->address >= begin && query->address < begin + ph.p_memsz) holds = true;
        if (ph.p_type == PT_GNU_EH_FRAME) header = reinterpret_cast<const unsigned char*>(begin);
    }
    // Checked after the loop, since the header entry may come before or after the matching
    // segment. Returning 1 ends the iteration, even with a null header.
    if (!holds) return 0;
    query->header = header;
    return 1;
}

int32_t Int32At(const unsigned char* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

} // namespace

const void* FindOwnFDE(const void* address)
{
    Query query{reinterpret_cast<uintptr_t>(address)};
    dl_iterate_phdr(FindHeader, &query);
    const unsigned char* hdr = query.header;
    // The encodings GCC's linker writes: pcrel sdata4 section pointer, udata4
    // count, datarel sdata4 table.
    if (!hdr || hdr[0] != 1 || hdr[1] != 0x1B || hdr[2] != 0x03 || hdr[3] != 0x3B) return nullptr;
    uint32_t count;
    std::memcpy(&count, hdr + 8, 4);
    const unsigned char* table = hdr + 12;
    const void* found = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        // Each entry is two signed offsets from the header: function start, then FDE. The starts
        // ascend, so the first one beyond the address ends the scan.
        uintptr_t start = reinterpret_cast<uintptr_t>(hdr) + Int32At(table + 8 * i);
        if (start > query.address) break;
        found = hdr + Int32At(table + 8 * i + 4);
    }
    return found;
}
