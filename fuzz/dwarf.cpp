// The CIE, FDE and exception-table reader on arbitrary bytes: the whole input
// is the readable memory, and its first bytes choose where the FDE and the
// CIE to read begin. Nothing may be read outside the input, and every parse
// must end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/exceptions/Dwarf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) return 0;
    const uintptr_t base = reinterpret_cast<uintptr_t>(data);
    DWARF::Memory memory({{base, base + size}});
    const size_t fdeOffset = (data[0] | (size_t(data[1]) << 8)) % size;
    const size_t cieOffset = (data[2] | (size_t(data[3]) << 8)) % size;

    DWARF::FDE fde(memory, base + fdeOffset);
    std::vector<DWARF::ParsedCallSiteRecord> records;
    bool unsignedRelative = false;
    fde.ParseLSDA(records, &unsignedRelative);
    uintptr_t start = 0;
    uint64_t range = 0;
    fde.ParseRange(start, range);

    DWARF::CIESummary summary;
    DWARF::CIE(memory, base + cieOffset).Parse(summary);
    return 0;
}
