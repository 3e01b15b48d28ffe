/*
 * Decodes exception-handling records from raw memory. Memory decides which addresses may be read,
 * and a Cursor walks one record on top of it, holding the first error so that callers can read
 * several fields before checking. FDE::Locate finds the record's extent, follows its back pointer
 * to the CIE, and uses the encodings found there to read the function range and the LSDA address.
 * ParseRange and ParseLSDA both start from that result. CIE and FDE objects keep a reference to
 * their Memory, which must outlive them.
 */
#include "core/exceptions/Dwarf.h"

#include <link.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace DWARF {

bool Memory::Contains(uintptr_t address, size_t n) const
{
    // Compares n with the room left instead of computing address + n, which could wrap. In a span
    // 0x1000 to 0x2000, address 0x1FFC has 4 bytes left: n = 4 fits, n = 8 does not. The range
    // must fit in one span; two adjoining spans are not joined.
    for (const MemorySpan& span : mSpans)
        if (address >= span.begin && address <= span.end && n <= span.end - address) return true;
    return false;
}

bool Memory::Read(uintptr_t address, void* out, size_t n) const
{
    if (!Contains(address, n)) return false;
    // Copies bytes because a field in these records need not be aligned for its type.
    std::memcpy(out, reinterpret_cast<const void*>(address), n);
    return true;
}

namespace {

struct ImageQuery {
    uintptr_t address;
    std::vector<MemorySpan> spans;
};

// Called by dl_iterate_phdr once per loaded image. The segments are collected locally and handed
// over only if one of them holds the address; returning 1 then ends the iteration, while 0 moves
// on to the next image.
int CollectImageSegments(struct dl_phdr_info* info, size_t, void* data)
{
    auto* query = static_cast<ImageQuery*>(data);
    bool holds = false;
    std::vector<MemorySpan> spans;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_R)) continue;
        // Program headers give addresses relative to the image, so the load address is added.
        uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
        uintptr_t end = begin + ph.p_memsz;
        spans.push_back({begin, end});
        if (query->address >= begin && query->address < end) holds = true;
    }
    if (!holds) return 0;
    query->spans = std::move(spans);
    return 1;
}

std::vector<MemorySpan> ReadableMappings()
{
    std::vector<MemorySpan> spans;
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps) return spans;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        // Each line starts with a range in hexadecimal and four permission characters, such as
        // r-xp; perms has a fifth byte for the terminator.
        unsigned long begin = 0, end = 0;
        char perms[5] = {};
        if (std::sscanf(line, "%lx-%lx %4s", &begin, &end, perms) == 3 && perms[0] == 'r')
            spans.push_back({begin, end});
    }
    std::fclose(maps);
    return spans;
}

// Reads fields one after the other, never past its limit or outside the
// memory; the first failure sticks and every later read yields 0.
class Cursor {
public:
    Cursor(const Memory& memory, uintptr_t position, uintptr_t limit)
        : mMemory(memory), mPosition(position), mLimit(limit)
    {
    }

    uintptr_t Position() const { return mPosition; }
    Error Failure() const { return mError; }
    bool Ok() const { return mError == Error::None; }
    bool SawUnsignedRelative() const { return mUnsignedRelative; }
    void Fail(Error error)
    {
        // Keeps the earliest error, since the later ones are mostly its consequences.
        if (mError == Error::None) mError = error;
    }
    // Narrows or moves the end once a length field has been read; the position stays where it is.
    void SetLimit(uintptr_t limit) { mLimit = limit; }

    bool Bytes(void* out, size_t n)
    {
        // After an earlier failure out is left untouched, which is why Fixed starts from a zeroed
        // value.
        if (!Ok()) return false;
        // The position is compared first so that the subtraction cannot wrap. A failed read does
        // not advance.
        if (mPosition > mLimit || n > mLimit - mPosition || !mMemory.Read(mPosition, out, n)) {
            Fail(Error::OutOfBounds);
            std::memset(out, 0, n);
            return false;
        }
        mPosition += n;
        return true;
    }

    template <typename T>
    T Fixed()
    {
        T value{};
        Bytes(&value, sizeof value);
        return value;
    }

    // Unsigned LEB128: seven bits per byte, lowest first, with the top bit announcing another
    // byte. E5 8E 26 gives 0x65 + (0x0E << 7) + (0x26 << 14) = 101 + 1792 + 622592 = 624485. Bits
    // from shift 64 on are dropped, as shifting a 64-bit value that far is undefined. An eleventh
    // byte that still announces another is malformed, which bounds the loop.
    uint64_t ULEB()
    {
        uint64_t value = 0;
        for (unsigned shift = 0;; shift += 7) {
            uint8_t byte = Fixed<uint8_t>();
            if (!Ok()) return 0;
            if (shift < 64) value |= uint64_t(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return value;
            if (shift >= 70) {
                Fail(Error::Malformed);
                return 0;
            }
        }
    }

    int64_t SLEB()
    {
        uint64_t value = 0;
        unsigned shift = 0;
        uint8_t byte;
        do {
            byte = Fixed<uint8_t>();
            if (!Ok()) return 0;
            if (shift < 64) value |= uint64_t(byte & 0x7F) << shift;
            shift += 7;
            if (shift > 77) {
                Fail(Error::Malformed);
                return 0;
            }
        } while (byte & 0x80);
        // Bit 0x40 of the last byte is the sign and is spread over the bits not yet filled. The
        // single byte 7F leaves value 127 and shift 7; setting all bits from 7 up makes it -1.
        if (shift < 64 && (byte & 0x40)) value |= ~uint64_t(0) << shift;
        return static_cast<int64_t>(value);
    }

    // A zero-terminated string inside the limit.
    std::string CString()
    {
        std::string text;
        for (;;) {
            char c = static_cast<char>(Fixed<uint8_t>());
            if (!Ok() || c == '\0') return text;
            text.push_back(c);
        }
    }

    // A value in an encoding's format only (application bits ignored).
    uint64_t Value(uint8_t encoding)
    {
        switch (encoding & 0x0F) {
        case kPointerAbsolute: return Fixed<uint64_t>();
        case kPointerULEB128: return ULEB();
        case kPointerUData2: return Fixed<uint16_t>();
        case kPointerUData4: return Fixed<uint32_t>();
        case kPointerUData8: return Fixed<uint64_t>();
        case kPointerSLEB128: return static_cast<uint64_t>(SLEB());
        // Signed formats are widened through int64_t so that negative offsets keep their sign;
        // adding them to an address as unsigned numbers then wraps to the right place.
        case kPointerSData2: return static_cast<uint64_t>(int64_t(Fixed<int16_t>()));
        case kPointerSData4: return static_cast<uint64_t>(int64_t(Fixed<int32_t>()));
        case kPointerSData8: return Fixed<uint64_t>();
        default: Fail(Error::UnsupportedEncoding); return 0;
        }
    }

    // A pointer in an encoding: format, application and indirection.
    uintptr_t Pointer(uint8_t encoding)
    {
        // An omitted pointer occupies no bytes, so the position does not move.
        if (encoding == kPointerOmit) return 0;
        // Taken before the value is read, because a relative pointer counts from the start of its
        // own field. A field at 0x2000 holding -16 yields 0x1FF0.
        uintptr_t field = mPosition;
        uint64_t value = Value(encoding);
        if (!Ok()) return 0;
        switch (encoding & 0x70) {
        case 0x00: break;
        case kPointerPCRelative: {
            uint8_t format = encoding & 0x0F;
            if (format != kPointerSLEB128 && format != kPointerSData2 && format != kPointerSData4 &&
                format != kPointerSData8)
                mUnsignedRelative = true;
            value += field;
            break;
        }
        // Only absolute and pc-relative pointers are resolved; the other applications need base
        // addresses the cursor does not have.
        default: Fail(Error::UnsupportedEncoding); return 0;
        }
        // The computed address is then that of an 8-byte slot holding the real pointer. The slot
        // may lie outside the record, so it is checked against the memory but not against the
        // limit.
        if (encoding & kPointerIndirect) {
            uint64_t target = 0;
            if (!mMemory.Read(static_cast<uintptr_t>(value), &target, sizeof target)) {
                Fail(Error::OutOfBounds);
                return 0;
            }
            value = target;
        }
        return static_cast<uintptr_t>(value);
    }

private:
    const Memory& mMemory;
    uintptr_t mPosition;
    uintptr_t mLimit;
    Error mError = Error::None;
    bool mUnsignedRelative = false;
};

// The extent of the record at the address: its first byte after the length
// field and its end. 64-bit records are not used on this platform.
Error RecordExtent(const Memory& memory, uintptr_t address, uintptr_t& body, uintptr_t& end)
{
    // The length does not count its own four bytes: a length of 0x14 at 0x1000 gives a body at
    // 0x1004 and an end at 0x1018. The whole body must be readable before any field is parsed.
    uint32_t length = 0;
    if (!memory.Read(address, &length, sizeof length)) return Error::OutOfBounds;
    if (length == 0) return Error::NotAnFDE;
    if (length == 0xFFFFFFFF) return Error::UnsupportedEncoding;
    body = address + 4;
    if (body < address || length > UINTPTR_MAX - body) return Error::OutOfBounds;
    end = body + length;
    if (!memory.Contains(body, length)) return Error::OutOfBounds;
    return Error::None;
}

struct ParsedCIE {
    CIESummary summary;
    bool augmented = false;  // the augmentation string began with 'z'
    // Needed beside lsdaEncoding, whose value 0 is also the valid absolute encoding.
    bool hasLSDA = false;
};

Error ParseCIE(const Memory& memory, uintptr_t address, ParsedCIE& out)
{
    out = ParsedCIE{};
    out.summary.address = address;
    uintptr_t body = 0, end = 0;
    // A terminator is an ordinary answer for an FDE address, but an FDE must not point to one as
    // its CIE.
    if (Error e = RecordExtent(memory, address, body, end); e != Error::None)
        return e == Error::NotAnFDE ? Error::Malformed : e;
    Cursor cursor(memory, body, end);
    // This field is 0 in a CIE; in an FDE it holds the distance back to the CIE.
    if (cursor.Fixed<uint32_t>() != 0) return cursor.Ok() ? Error::Malformed : cursor.Failure();
    uint8_t version = cursor.Fixed<uint8_t>();
    std::string augmentation = cursor.CString();
    out.summary.codeAlignmentFactor = cursor.ULEB();
    out.summary.dataAlignmentFactor = cursor.SLEB();
    // Version 1 stores the register in one byte, later versions as a LEB128 number. The wrong
    // choice would shift every field that follows.
    out.summary.returnAddressRegister =
        static_cast<uint8_t>(version == 1 ? cursor.Fixed<uint8_t>() : cursor.ULEB());
    if (!cursor.Ok()) return cursor.Failure();
    if (augmentation.empty() || augmentation[0] != 'z') return Error::None;

    out.augmented = true;
    uint64_t dataLength = cursor.ULEB();
    if (!cursor.Ok()) return cursor.Failure();
    if (dataLength > end - cursor.Position()) return Error::OutOfBounds;
    // From here on the letters cannot consume more than the augmentation data.
    cursor.SetLimit(cursor.Position() + dataLength);
    // Letter 0 is the 'z' already handled. The data lies in the order of the letters, so each case
    // must consume exactly its own bytes.
    for (size_t i = 1; i < augmentation.size() && cursor.Ok(); ++i) {
        switch (augmentation[i]) {
        case 'P': {
            uint8_t encoding = cursor.Fixed<uint8_t>();
            out.summary.personality = cursor.Pointer(encoding);
            break;
        }
        case 'L':
            out.summary.lsdaEncoding = cursor.Fixed<uint8_t>();
            out.hasLSDA = true;
            break;
        case 'R': out.summary.fdeEncoding = cursor.Fixed<uint8_t>(); break;
        case 'S': break;  // a signal frame: no data
        // The size of an unknown letter's data is unknown, so the letters after it could not be
        // read correctly.
        default: return Error::UnknownAugmentation;
        }
    }
    out.summary.unsignedRelative = cursor.SawUnsignedRelative();
    return cursor.Failure();
}

} // namespace

Memory Memory::AroundAddress(uintptr_t address)
{
    ImageQuery query{address, {}};
    dl_iterate_phdr(CollectImageSegments, &query);
    // Covers addresses outside every loaded image, such as code generated at run time.
    if (query.spans.empty()) query.spans = ReadableMappings();
    return Memory(std::move(query.spans));
}

Error CIE::Parse(CIESummary& out) const
{
    ParsedCIE parsed;
    Error error = ParseCIE(mMemory, mAddress, parsed);
    // The summary is copied on failure too, with the fields read up to then; only Error::None
    // makes it complete.
    out = parsed.summary;
    return error;
}

struct FDE::Layout {
    ParsedCIE cie;
    uintptr_t functionStart = 0;
    uint64_t range = 0;
    uintptr_t lsda = 0;
    bool unsignedRelative = false;
};

Error FDE::Locate(Layout& layout) const
{
    uintptr_t body = 0, end = 0;
    if (Error e = RecordExtent(mMemory, mAddress, body, end); e != Error::None) return e;
    Cursor cursor(mMemory, body, end);
    uint32_t ciePointer = cursor.Fixed<uint32_t>();
    if (!cursor.Ok()) return cursor.Failure();
    if (ciePointer == 0) return Error::NotAnFDE;
    // The distance counts back from this field, which sits at body: with body 0x1044 and a
    // distance of 0x44 the CIE is at 0x1000. A larger distance than body would wrap below zero.
    if (ciePointer > body) return Error::OutOfBounds;
    if (Error e = ParseCIE(mMemory, body - ciePointer, layout.cie); e != Error::None) return e;

    const uint8_t encoding = layout.cie.summary.fdeEncoding;
    if (encoding == kPointerOmit) return Error::UnsupportedEncoding;
    layout.functionStart = cursor.Pointer(encoding);
    // The range shares the format of the start but is a plain length, so it is read with Value;
    // Pointer would add the field's address to it.
    layout.range = cursor.Value(encoding);
    if (layout.cie.augmented) {
        uint64_t dataLength = cursor.ULEB();
        if (!cursor.Ok()) return cursor.Failure();
        if (dataLength > end - cursor.Position()) return Error::OutOfBounds;
        cursor.SetLimit(cursor.Position() + dataLength);
        if (layout.cie.hasLSDA) layout.lsda = cursor.Pointer(layout.cie.summary.lsdaEncoding);
    }
    layout.unsignedRelative = layout.cie.summary.unsignedRelative || cursor.SawUnsignedRelative();
    return cursor.Failure();
}

Error FDE::ParseRange(uintptr_t& functionStart, uint64_t& range) const
{
    Layout layout;
    Error error = Locate(layout);
    functionStart = layout.functionStart;
    range = layout.range;
    return error;
}

Error FDE::ParseLSDA(std::vector<ParsedCallSiteRecord>& out, bool* unsignedRelative) const
{
    out.clear();
    Layout layout;
    if (Error e = Locate(layout); e != Error::None) return e;
    if (unsignedRelative) *unsignedRelative = layout.unsignedRelative;
    if (layout.lsda == 0) return Error::None;

    // The table's size is not known yet, so only the memory bounds these header reads; the limit
    // is set once tableLength has been read.
    Cursor cursor(mMemory, layout.lsda, UINTPTR_MAX);
    uint8_t landingPadBaseEncoding = cursor.Fixed<uint8_t>();
    // The base is read just to step over it. The landing pads below are counted from the function
    // start.
    if (landingPadBaseEncoding != kPointerOmit) cursor.Pointer(landingPadBaseEncoding);
    uint8_t typeTableEncoding = cursor.Fixed<uint8_t>();
    if (typeTableEncoding != kPointerOmit) cursor.ULEB();
    uint8_t callSiteEncoding = cursor.Fixed<uint8_t>();
    uint64_t tableLength = cursor.ULEB();
    if (!cursor.Ok()) return cursor.Failure();
    if (tableLength == 0) return Error::None;
    uintptr_t table = cursor.Position();
    if (tableLength > UINTPTR_MAX - table || !mMemory.Contains(table, tableLength)) return Error::OutOfBounds;
    cursor.SetLimit(table + tableLength);

    while (cursor.Ok() && cursor.Position() < table + tableLength) {
        // With a function start of 0x4000, offsets 0x10 and 0x40 and a length of 5 become {0x4010,
        // 5, 0x4040}.
        uint64_t start = cursor.Value(callSiteEncoding);
        uint64_t length = cursor.Value(callSiteEncoding);
        uint64_t landingPad = cursor.Value(callSiteEncoding);
        cursor.ULEB();  // the action, which does not matter here
        if (!cursor.Ok()) break;
        out.push_back({static_cast<uintptr_t>(layout.functionStart + start), length,
                       static_cast<uintptr_t>(layout.functionStart + landingPad)});
    }
    // Value does not set this mark, so here it can only come from the landing pad base.
    if (unsignedRelative && cursor.SawUnsignedRelative()) *unsignedRelative = true;
    // A record cut off by the table's end discards those already collected, so callers get the
    // whole table or nothing.
    if (!cursor.Ok()) {
        out.clear();
        return cursor.Failure();
    }
    return Error::None;
}

} // namespace DWARF
