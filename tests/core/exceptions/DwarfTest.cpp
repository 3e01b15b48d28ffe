// The CIE, FDE and LSDA reader on records built byte by byte.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

#include "core/exceptions/Dwarf.h"

using namespace DWARF;

namespace {

// Lays out records in one buffer. Offsets are relative to the buffer, so
// pc-relative values do not depend on where it ends up in memory.
class Records {
public:
    size_t Size() const { return bytes.size(); }
    void U8(uint8_t v) { bytes.push_back(v); }
    // Multi-byte values are copied in the host's byte order, without padding or alignment.
    void U16(uint16_t v) { Raw(&v, 2); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void U64(uint64_t v) { Raw(&v, 8); }
    // Writes seven bits at a time, lowest first, with the top bit set while more follow. 200
    // becomes 0xC8 0x01. The loop tests at its end so that 0 still produces one byte.
    void ULEB(uint64_t v)
    {
        do {
            uint8_t b = v & 0x7F;
            v >>= 7;
            U8(v ? b | 0x80 : b);
        } while (v);
    }
    // Stops once the rest of the value is only the sign extension of bit 6 of the byte just taken.
    // -8 fits in the single byte 0x78, while 64 needs 0xC0 0x00, because 0x40 alone would read as
    // negative.
    void SLEB(int64_t v)
    {
        bool more = true;
        while (more) {
            uint8_t b = v & 0x7F;
            v >>= 7;
            more = !((v == 0 && !(b & 0x40)) || (v == -1 && (b & 0x40)));
            U8(more ? b | 0x80 : b);
        }
    }
    // The terminating zero is written too, as it ends the augmentation string in a CIE.
    void Text(const char* s) { Raw(s, std::strlen(s) + 1); }
    // A pc-relative sdata4 pointer to the offset.
    void PCRel(size_t target) { U32(static_cast<uint32_t>(int64_t(target) - int64_t(Size()))); }
    // Starts a record: a length to be patched by End.
    size_t Begin()
    {
        // An offset stays valid when the vector grows; a pointer to the length field would not.
        size_t at = Size();
        U32(0);
        return at;
    }
    void End(size_t at)
    {
        // The length does not count its own four bytes: a record begun at 0 and ended at 19 stores
        // 15.
        uint32_t length = static_cast<uint32_t>(Size() - at - 4);
        std::memcpy(&bytes[at], &length, 4);
    }
    void Patch32(size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); }

    // Appending may move the buffer, so addresses, and the Memory that All makes from them, are
    // good only once the last byte has been written.
    uintptr_t Address(size_t offset) const { return reinterpret_cast<uintptr_t>(bytes.data()) + offset; }
    Memory All() const { return Memory({{Address(0), Address(Size())}}); }

    // Public so that CallSites can append the bytes of one buffer to another.
    std::vector<uint8_t> bytes;

private:
    void Raw(const void* p, size_t n)
    {
        auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
};

// Offsets into the buffer, to be turned into addresses with Records::Address after building.
struct Layout {
    size_t cie = 0, fde = 0, lsda = 0, function = 0;
};

// CIE "zLR" (pcrel sdata4 LSDA and FDE pointers), one FDE for a function at
// offset `function`, and its LSDA written by the caller.
Layout Build(Records& r, const std::function<void(Records&)>& lsda, size_t lsdaSlack = 0)
{
    // The order is CIE, FDE, function body, LSDA. The FDE points forward to the last two, so its
    // two pointers are written as 0 and patched at the end.
    Layout l;
    l.cie = r.Begin();
    // A zero in this field marks the record as a CIE; an FDE has its CIE pointer here.
    r.U32(0);
    r.U8(1);
    r.Text("zLR");
    r.ULEB(1);
    r.SLEB(-8);
    r.U8(16);
    // Two bytes of augmentation data follow, in the order of the letters: the LSDA encoding for L,
    // then the pointer encoding for R.
    r.ULEB(2);
    r.U8(0x1B);
    r.U8(0x1B);
    r.End(l.cie);

    l.fde = r.Begin();
    // The distance from this field back to the CIE. The CIE takes 19 bytes, so the field is at 23
    // and holds 23 when the buffer was empty at the start. The size is read before U32 appends.
    r.U32(static_cast<uint32_t>(r.Size() - l.cie));
    size_t locationField = r.Size();
    r.U32(0);  // patched: initial location
    r.U32(0x40);
    // The augmentation data is just the four-byte LSDA pointer.
    r.ULEB(4);
    size_t lsdaField = r.Size();
    r.U32(0);  // patched: LSDA pointer
    r.End(l.fde);

    l.function = r.Size();
    // Filler as long as the range in the FDE. It is never executed and only gives the function
    // addresses of its own.
    for (int i = 0; i < 0x40; ++i) r.U8(0x90);
    l.lsda = r.Size();
    lsda(r);
    // Slack keeps a read just past the LSDA inside the memory, so that only the table's own length
    // can refuse it.
    for (size_t i = 0; i < lsdaSlack; ++i) r.U8(0);
    // A pc-relative value counts from the field that holds it. In an empty buffer the location
    // field is at 27 and the function at 40, giving 13; the LSDA field is at 36 and the LSDA at
    // 104, giving 68.
    r.Patch32(locationField, static_cast<uint32_t>(int64_t(l.function) - int64_t(locationField)));
    r.Patch32(lsdaField, static_cast<uint32_t>(int64_t(l.lsda) - int64_t(lsdaField)));
    return l;
}

// An LSDA with the given call-site encoding and records (start, length, pad).
std::function<void(Records&)> CallSites(uint8_t encoding, std::vector<std::array<uint64_t, 3>> records,
                                        bool landingPadBase = false)
{
    // Captures by copy, since the function runs inside Build after the parameters here are gone.
    return [=](Records& r) {
        if (landingPadBase) {
            r.U8(0x1B);
            r.U32(0x12345);  // discarded
        } else {
            r.U8(0xFF);
        }
        // No type table, so no offset to one follows.
        r.U8(0xFF);
        r.U8(encoding);
        // The table is built apart because its length comes first, and as a uleb128 that length
        // has no fixed size to patch later.
        Records table;
        for (const auto& rec : records) {
            for (uint64_t v : rec) {
                if (encoding == kPointerULEB128) table.ULEB(v);
                else if (encoding == kPointerSData2) table.U16(static_cast<uint16_t>(v));
                else table.U32(static_cast<uint32_t>(v));
            }
            // The action is a uleb128 whatever the encoding of the other three fields.
            table.ULEB(0);
        }
        r.ULEB(table.Size());
        r.bytes.insert(r.bytes.end(), table.bytes.begin(), table.bytes.end());
    };
}

TEST(Dwarf, CIEWithPersonalityLSDAAndFDEEncodings)
{
    Records r;
    size_t at = r.Begin();
    r.U32(0);
    r.U8(1);
    r.Text("zPLR");
    r.ULEB(4);
    r.SLEB(-8);
    r.U8(16);
    // The personality encoding and its eight-byte pointer, then one byte each for the LSDA and FDE
    // encodings: 11 bytes, in the order P, L, R.
    r.ULEB(1 + 8 + 1 + 1);
    r.U8(0x00);  // absolute 8-byte personality pointer
    r.U64(0x1122334455667788ULL);
    r.U8(0x1B);
    r.U8(0x03);
    r.End(at);

    Memory memory = r.All();
    CIESummary summary;
    ASSERT_EQ(CIE(memory, r.Address(at)).Parse(summary), Error::None);
    EXPECT_EQ(summary.address, r.Address(at));
    EXPECT_EQ(summary.codeAlignmentFactor, 4u);
    EXPECT_EQ(summary.dataAlignmentFactor, -8);
    EXPECT_EQ(summary.returnAddressRegister, 16);
    EXPECT_EQ(summary.personality, 0x1122334455667788ULL);
    EXPECT_EQ(summary.lsdaEncoding, 0x1B);
    EXPECT_EQ(summary.fdeEncoding, 0x03);
}

TEST(Dwarf, CIEWithoutAugmentationHasNoPersonalityOrLSDA)
{
    Records r;
    size_t at = r.Begin();
    r.U32(0);
    r.U8(1);
    r.Text("");
    r.ULEB(1);
    r.SLEB(-8);
    r.U8(16);
    r.End(at);
    Memory memory = r.All();
    CIESummary summary;
    ASSERT_EQ(CIE(memory, r.Address(at)).Parse(summary), Error::None);
    // Zero stands for an absent personality and an absent LSDA encoding.
    EXPECT_EQ(summary.personality, 0u);
    EXPECT_EQ(summary.lsdaEncoding, 0u);
}

TEST(Dwarf, CallSiteRecordsAreOffsetsFromTheFunctionStart)
{
    struct Case {
        const char* name;
        uint8_t encoding;
        std::vector<std::array<uint64_t, 3>> records;
        bool landingPadBase;
        std::vector<std::array<int64_t, 3>> expected;  // relative to the function start
    };
    // The sdata2 row stores 0xFFFE and expects -2, a start two bytes before the function; read as
    // unsigned it would be 65534. The base row checks that the base is skipped and does not shift
    // the pads.
    const Case cases[] = {
        {"uleb128", kPointerULEB128, {{4, 5, 0x20}, {0x10, 8, 0}}, false, {{4, 5, 0x20}, {0x10, 8, 0}}},
        {"base present", kPointerULEB128, {{4, 5, 0x20}}, true, {{4, 5, 0x20}}},
        {"udata4", kPointerUData4, {{1, 2, 3}}, false, {{1, 2, 3}}},
        {"sdata2 reads signed", kPointerSData2, {{0xFFFE, 2, 0x30}}, false, {{-2, 2, 0x30}}},
        {"empty table", kPointerULEB128, {}, false, {}},
    };
    for (const Case& c : cases) {
        Records r;
        Layout l = Build(r, CallSites(c.encoding, c.records, c.landingPadBase));
        Memory memory = r.All();
        std::vector<ParsedCallSiteRecord> out;
        // The caller passes only the FDE address, so the parser has to reach the CIE for the LSDA
        // encoding and then the LSDA itself.
        ASSERT_EQ(FDE(memory, r.Address(l.fde)).ParseLSDA(out), Error::None) << c.name;
        ASSERT_EQ(out.size(), c.expected.size()) << c.name;
        const uintptr_t start = r.Address(l.function);
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].start, start + c.expected[i][0]) << c.name;
            EXPECT_EQ(out[i].length, uint64_t(c.expected[i][1])) << c.name;
            // A pad offset of 0 comes back as the function start and not as 0, as the second
            // uleb128 record shows.
            EXPECT_EQ(out[i].landingPad, start + c.expected[i][2]) << c.name;
        }
        uintptr_t functionStart = 0;
        uint64_t range = 0;
        ASSERT_EQ(FDE(memory, r.Address(l.fde)).ParseRange(functionStart, range), Error::None);
        EXPECT_EQ(functionStart, start);
        EXPECT_EQ(range, 0x40u);
    }
}

TEST(Dwarf, RecordsThatDoNotFitAreRefused)
{
    {
        // The call-site table claims more bytes than there are.
        Records r;
        // The table claims 200 bytes but has one, and no slack follows, so it also runs past the
        // memory.
        Layout l = Build(r, [](Records& r) {
            r.U8(0xFF);
            r.U8(0xFF);
            r.U8(kPointerULEB128);
            r.ULEB(200);
            r.U8(1);
        });
        Memory memory = r.All();
        std::vector<ParsedCallSiteRecord> out;
        EXPECT_EQ(FDE(memory, r.Address(l.fde)).ParseLSDA(out), Error::OutOfBounds);
        EXPECT_TRUE(out.empty());
    }
    {
        // A record whose last field runs past the end of the table.
        Records r;
        // Six bytes hold the four-byte start and only half of the length field. The 16 bytes of
        // slack make the other half readable, so the refusal must come from the end of the table.
        Layout l = Build(r, [](Records& r) {
            r.U8(0xFF);
            r.U8(0xFF);
            r.U8(kPointerUData4);
            r.ULEB(6);
            r.U32(1);
            r.U16(2);
        }, 16);
        Memory memory = r.All();
        std::vector<ParsedCallSiteRecord> out;
        EXPECT_EQ(FDE(memory, r.Address(l.fde)).ParseLSDA(out), Error::OutOfBounds);
    }
    {
        // A CIE whose length runs past the memory.
        Records r;
        r.U32(1000);
        r.U32(0);
        Memory memory = r.All();
        CIESummary summary;
        EXPECT_EQ(CIE(memory, r.Address(0)).Parse(summary), Error::OutOfBounds);
        std::vector<ParsedCallSiteRecord> out;
        // The id here is 0, which would also make this no FDE; OutOfBounds shows that the length
        // is checked first.
        EXPECT_EQ(FDE(memory, r.Address(0)).ParseLSDA(out), Error::OutOfBounds);
    }
}

TEST(Dwarf, UnknownLettersAndEncodingsAreRefused)
{
    // The two refused pointer encodings come with four bytes after them, so the refusal is due to
    // the encoding and not to missing data. S is accepted and takes no data.
    struct Case {
        const char* augmentation;
        std::vector<uint8_t> data;
        Error expected;
    } cases[] = {
        {"zX", {}, Error::UnknownAugmentation},
        {"zP", {0x2B, 0, 0, 0, 0}, Error::UnsupportedEncoding},  // text-relative
        {"zP", {0x07, 0, 0, 0, 0}, Error::UnsupportedEncoding},  // no such format
        {"zR", {0x1B}, Error::None},
        {"zS", {}, Error::None},
    };
    for (const Case& c : cases) {
        Records r;
        size_t at = r.Begin();
        r.U32(0);
        r.U8(1);
        r.Text(c.augmentation);
        r.ULEB(1);
        r.SLEB(-8);
        r.U8(16);
        r.ULEB(c.data.size());
        for (uint8_t b : c.data) r.U8(b);
        r.End(at);
        Memory memory = r.All();
        CIESummary summary;
        EXPECT_EQ(CIE(memory, r.Address(at)).Parse(summary), c.expected) << c.augmentation;
    }
}

TEST(Dwarf, UnsignedRelativePointersAreFlagged)
{
    Records r;
    size_t at = r.Begin();
    r.U32(0);
    r.U8(1);
    r.Text("zP");
    r.ULEB(1);
    r.SLEB(-8);
    r.U8(16);
    r.ULEB(5);
    r.U8(0x13);  // pc-relative, unsigned 4 bytes
    r.U32(0x10);
    r.End(at);
    Memory memory = r.All();
    CIESummary summary;
    ASSERT_EQ(CIE(memory, r.Address(at)).Parse(summary), Error::None);
    // Parsing succeeds and the flag merely records the unsigned form, leaving the decision to the
    // caller.
    EXPECT_TRUE(summary.unsignedRelative);
    // The pointer field is 17 bytes into the record: length 4, id 4, version 1, string 3, the two
    // alignment factors and the register 3, augmentation length 1, encoding 1. The stored 0x10 is
    // added to that address.
    EXPECT_EQ(summary.personality, r.Address(at + 4 + 4 + 1 + 3 + 3 + 1 + 1) + 0x10);
}

TEST(Dwarf, TerminatorAndCIEAreNotFDEs)
{
    Records r;
    Layout l = Build(r, CallSites(kPointerULEB128, {}));
    // A zero length is the terminator of a sequence of records; it becomes the last four bytes of
    // the buffer.
    r.U32(0);
    Memory memory = r.All();
    std::vector<ParsedCallSiteRecord> out;
    EXPECT_EQ(FDE(memory, r.Address(l.cie)).ParseLSDA(out), Error::NotAnFDE);
    EXPECT_EQ(FDE(memory, r.Address(r.Size() - 4)).ParseLSDA(out), Error::NotAnFDE);
}

} // namespace
