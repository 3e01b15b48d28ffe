// The registry of frame descriptions. Each registration is also handed to
// the platform unwinder, so that it can walk through the registered code.
#include "core/exceptions/FrameDescriptions.h"

#include <ombrix/exceptions.h>

#include "core/util/Assert.h"
#include "core/exceptions/Dwarf.h"

#include <vector>

// The unwinder's registration of a table of FDE pointers (nil-terminated).
extern "C" void __register_frame_table(void* begin);
extern "C" void __deregister_frame(void* begin);

namespace {

struct Registration {
    const void* fde;
    uintptr_t begin = 0;   // function start
    uintptr_t end = 0;     // start + range, included
    bool readable = false;
    const void** unwinderTable = nullptr;  // {fde, nil}, registered with the unwinder
};

std::vector<Registration>& FrameDescriptors()
{
    static auto* registry = new std::vector<Registration>;
    return *registry;
}

} // namespace

extern "C" OMBRIX_API void RegisterFDE(const void* fde)
{
    if (!fde) return;
    Registration registration{fde};
    DWARF::Memory memory = DWARF::Memory::AroundAddress(reinterpret_cast<uintptr_t>(fde));
    uint64_t range = 0;
    if (DWARF::FDE(memory, reinterpret_cast<uintptr_t>(fde)).ParseRange(registration.begin, range) ==
        DWARF::Error::None) {
        registration.end = registration.begin + range;
        registration.readable = true;
        registration.unwinderTable = new const void*[2]{fde, nullptr};
        __register_frame_table(registration.unwinderTable);
    }
    FrameDescriptors().push_back(registration);
}

extern "C" OMBRIX_API void UnregisterFDE(const void* fde)
{
    std::vector<Registration>& registry = FrameDescriptors();
    std::vector<Registration> kept;
    kept.reserve(registry.size());
    for (Registration& r : registry) {
        if (r.fde != fde) {
            kept.push_back(r);
            continue;
        }
        if (r.unwinderTable) {
            __deregister_frame(r.unwinderTable);
            delete[] r.unwinderTable;
        }
    }
    registry.swap(kept);
}

const void* FindFDE(uintptr_t pc)
{
    for (const Registration& r : FrameDescriptors())
        if (r.readable && pc >= r.begin && pc <= r.end) return r.fde;
    return nullptr;
}

uintptr_t FunctionStartOfFDE(const void* fde)
{
    if (!fde) return 0;
    DWARF::Memory memory = DWARF::Memory::AroundAddress(reinterpret_cast<uintptr_t>(fde));
    uintptr_t start = 0;
    uint64_t range = 0;
    if (DWARF::FDE(memory, reinterpret_cast<uintptr_t>(fde)).ParseRange(start, range) != DWARF::Error::None)
        return 0;
    return start;
}

uintptr_t FindLandingPad(const void* fde, uintptr_t pc)
{
    if (!fde) return 0;
    DWARF::Memory memory = DWARF::Memory::AroundAddress(reinterpret_cast<uintptr_t>(fde));
    std::vector<DWARF::ParsedCallSiteRecord> records;
    bool unsignedRelative = false;
    DWARF::Error error = DWARF::FDE(memory, reinterpret_cast<uintptr_t>(fde)).ParseLSDA(records, &unsignedRelative);
    if (unsignedRelative)
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, "encoding & DW_EH_PE_signed",
                                 "Odd, this value should be signed...");
    if (error != DWARF::Error::None) return 0;
    for (const DWARF::ParsedCallSiteRecord& record : records)
        if (pc >= record.start && pc - record.start <= record.length) return record.landingPad;
    return 0;
}
