// A reader of the DWARF records behind landing pads: the common information
// entry (CIE), the frame description entry (FDE) and the FDE's exception
// table (LSDA) in the layout GCC emits for x86_64 (little-endian; pointers
// pcrel|sdata4 or 8-byte absolute). It reads no call-frame instructions.
//
// The records may come from anywhere (compiled code registers them), so
// every read is checked against the memory the reader is given, and a record
// that does not fit or uses an encoding the reader does not know is refused
// with an error rather than read past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DWARF {

// Address ranges that may be read.
struct MemorySpan {
    uintptr_t begin;
    uintptr_t end;  // one past the last byte
};

class Memory {
public:
    Memory() = default;
    explicit Memory(std::vector<MemorySpan> spans) : mSpans(std::move(spans)) {}
    void Add(MemorySpan span) { mSpans.push_back(span); }
    // Whether all n bytes from the address are readable.
    bool Contains(uintptr_t address, size_t n) const;
    bool Read(uintptr_t address, void* out, size_t n) const;

    // The readable segments of the loaded image holding the address, or of
    // every mapping of the process when no image holds it.
    static Memory AroundAddress(uintptr_t address);

private:
    std::vector<MemorySpan> mSpans;
};

enum class Error {
    None,
    OutOfBounds,          // a field lies outside the memory or its record
    UnsupportedEncoding,  // a pointer encoding this reader does not know
    UnknownAugmentation,  // a CIE augmentation letter this reader does not know
    NotAnFDE,             // the record is a CIE or a terminator
    Malformed,            // a length, LEB128 number or field that makes no sense
};

// The encoding bytes of pointers.
enum : uint8_t {
    kPointerOmit = 0xFF,
    kPointerAbsolute = 0x00,
    kPointerULEB128 = 0x01,
    kPointerUData2 = 0x02,
    kPointerUData4 = 0x03,
    kPointerUData8 = 0x04,
    kPointerSLEB128 = 0x09,
    kPointerSData2 = 0x0A,
    kPointerSData4 = 0x0B,
    kPointerSData8 = 0x0C,
    kPointerPCRelative = 0x10,
    kPointerIndirect = 0x80,
};

struct CIESummary {
    uintptr_t address = 0;
    uint64_t codeAlignmentFactor = 0;
    int64_t dataAlignmentFactor = 0;
    uint8_t returnAddressRegister = 0;
    uintptr_t personality = 0;     // 0 when absent
    uint8_t lsdaEncoding = 0;      // 0 when absent
    uint8_t fdeEncoding = kPointerPCRelative | kPointerSData4;
    // A relative pointer was read in an unsigned format, which is odd for
    // offsets that may point backward; the value is used as read.
    bool unsignedRelative = false;
};

struct ParsedCallSiteRecord {
    uintptr_t start;       // function start + the record's start offset
    uint64_t length;
    uintptr_t landingPad;  // function start + its offset; the function start when there is none
};

class CIE {
public:
    CIE(const Memory& memory, uintptr_t address) : mMemory(memory), mAddress(address) {}
    Error Parse(CIESummary& out) const;

private:
    const Memory& mMemory;
    uintptr_t mAddress;
};

class FDE {
public:
    FDE(const Memory& memory, uintptr_t address) : mMemory(memory), mAddress(address) {}

    // The function the FDE covers: its start and its length in bytes.
    Error ParseRange(uintptr_t& functionStart, uint64_t& range) const;
    // The call-site records of the FDE's exception table, in table order;
    // empty when it has none. unsignedRelative reports an odd encoding.
    Error ParseLSDA(std::vector<ParsedCallSiteRecord>& out, bool* unsignedRelative = nullptr) const;

private:
    struct Layout;
    Error Locate(Layout& layout) const;

    const Memory& mMemory;
    uintptr_t mAddress;
};

} // namespace DWARF
