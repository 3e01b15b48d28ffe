// MemoryBlock operation sequences against a model: a vector of bytes and a
// byte order. Every access the model says is out of bounds must raise and
// change nothing; every other one must read and write the model's bytes. A
// stream over the block is checked against a position and a length.
#include <ombrix/exceptions.h>
#include <ombrix/memoryblock.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/util/Assert.h"
#include "files/MemoryBlockMechanism.h"
#include "fuzz/FuzzSupport.h"
#include "tests/values/CompiledClasses.h"
#include "text/String.h"
#include "text/StringStorage.h"
#include "values/memoryblock/MemoryBlock.h"

namespace {

using fuzz_support::Check;
using fuzz_support::QuietAssert;
using fuzz_support::Raised;

// Global because InstallAssertDelegate is given its address, and later inputs run with the same
// delegate.
QuietAssert gAsserts;

void Setup()
{
    static const bool done = [] {
        InstallAssertDelegate(&gAsserts);
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        return true;
    }();
    (void)done;
}

class Input {
public:
    Input(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool empty() const { return mPos >= mSize; }
    // Past the end this gives 0 instead of failing, so an operation that starts on the last bytes
    // still gets all its operands.
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    // Fills only the low 32 bits, which lets IntegerAccess shift a second word into the upper
    // half.
    uint64_t Word() { return uint64_t(Byte()) | uint64_t(Byte()) << 8 | uint64_t(Byte()) << 16 | uint64_t(Byte()) << 24; }
    // Offsets mostly near the block, sometimes anywhere.
    int32_t Offset()
    {
        // Bytes below 0xF0 give -4 to 43, around both ends of a block that starts with 0 to 39
        // bytes: 50 becomes 50 % 48 - 4 = -2. The other 16 values take a full 32-bit offset,
        // negative ones included.
        const uint8_t b = Byte();
        if (b < 0xF0) return int32_t(b % 48) - 4;
        return int32_t(uint32_t(Word()));
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

// What the block should hold. The operations change it only where the real call is expected to
// succeed, so after a refused call it still describes the untouched block.
struct Model {
    std::vector<uint8_t> bytes;
    bool littleEndian = true;

    // Tells whether an access must succeed. The sum is taken in 64 bits, so an offset near the
    // 32-bit maximum cannot wrap back into range. With 8 bytes, offset 4 and width 4 fit, offset 5
    // does not. On an empty block a read always fails, while a write of width 0 at offset 0 is
    // allowed.
    bool Inside(int64_t offset, int64_t width, bool read) const
    {
        if (read && bytes.empty()) return false;
        return offset >= 0 && width >= 0 && offset + width <= int64_t(bytes.size());
    }
    // The bytes of an integer of width bytes in the model's order.
    std::vector<uint8_t> Encode(uint64_t value, int width) const
    {
        std::vector<uint8_t> out(width);
        // For 0x1234 in two bytes, little-endian gives 34 12 and big-endian 12 34.
        for (int i = 0; i < width; ++i) out[littleEndian ? i : width - 1 - i] = uint8_t(value >> (8 * i));
        return out;
    }
};

std::vector<uint8_t> BytesOf(const MemoryBlockObject* block)
{
    const auto* p = static_cast<const uint8_t*>(block->mData);
    return p ? std::vector<uint8_t>(p, p + block->mSize) : std::vector<uint8_t>();
}

// Consumes the caller's hold on the storage by unlocking it, so a result must not be used again
// after this. The text is copied by length, which keeps zero bytes inside it.
std::string TextOf(stringStorage* s)
{
    std::string text = s ? std::string(reinterpret_cast<const char*>(StorageBytes(s)), s->length) : std::string();
    RuntimeUnlockString(s);
    return text;
}

void IntegerAccess(MemoryBlockObject* block, Model& model, Input& in)
{
    static const int kWidths[] = {1, 2, 4, 8};
    const int width = kWidths[in.Byte() % 4];
    const bool write = in.Byte() & 1;
    const int32_t offset = in.Offset();
    // Drawn for reads too, so both directions use up the same operands.
    const uint64_t value = in.Word() | in.Word() << 32;
    const bool inside = model.Inside(offset, width, !write);
    if (write) {
        const bool raised = Raised([&] {
            switch (width) {
            case 1: memorySetByte(block, offset, int32_t(value)); break;
            case 2: memorySetUInt16(block, offset, int32_t(value)); break;
            case 4: memorySetUInt32(block, offset, uint32_t(value)); break;
            case 8: memorySetUInt64(block, offset, value); break;
            }
        });
        // The raise is checked before the model is touched. Whether a refused write left the bytes
        // alone comes out in the full comparison after each operation in the main loop.
        Check(raised == !inside);
        if (inside) {
            const std::vector<uint8_t> encoded = model.Encode(value, width);
            std::copy(encoded.begin(), encoded.end(), model.bytes.begin() + offset);
        }
    } else {
        uint64_t read = 0;
        const bool raised = Raised([&] {
            switch (width) {
            // A negative result would turn into a large unsigned number here and fail the
            // comparison, so narrow reads have to come back zero-extended.
            case 1: read = uint32_t(memoryGetByte(block, offset)); break;
            case 2: read = uint32_t(memoryGetUInt16(block, offset)); break;
            case 4: read = memoryGetUInt32(block, offset); break;
            case 8: read = memoryGetUInt64(block, offset); break;
            }
        });
        Check(raised == !inside);
        if (inside) {
            // Undoes Encode: byte i of the value, counted from the lowest, is at offset + i in
            // little-endian order and at offset + width - 1 - i in big-endian order.
            uint64_t expected = 0;
            for (int i = 0; i < width; ++i)
                expected |= uint64_t(model.bytes[offset + (model.littleEndian ? i : width - 1 - i)]) << (8 * i);
            Check(read == expected);
        }
    }
}

// The text is 0 to 11 lowercase letters, so its byte count equals its character count and it holds
// no zero that would end a C string early. Kind, offset and text are drawn before the switch, for
// reads as well.
void StringAccess(MemoryBlockObject* block, Model& model, Input& in)
{
    const uint8_t kind = in.Byte() % 6;
    const int32_t offset = in.Offset();
    std::string text(in.Byte() % 12, 'a');
    for (char& c : text) c = char('a' + in.Byte() % 26);
    const string s(text.c_str());
    switch (kind) {
    case 0: { // PString write
        // One length byte goes before the text, so "abc" needs 4 bytes.
        const bool inside = model.Inside(offset, 1 + int64_t(text.size()), false);
        Check(Raised([&] { memorySetPString(block, offset, s.Storage()); }) == !inside);
        if (inside) {
            model.bytes[offset] = uint8_t(text.size());
            std::copy(text.begin(), text.end(), model.bytes.begin() + offset + 1);
        }
        break;
    }
    case 1: { // PString read
        // The length byte must itself be inside before it may be looked up: the && keeps
        // model.bytes[offset] from being indexed out of range. A length that reaches past the
        // block must raise too.
        const bool first = model.Inside(offset, 1, true);
        const bool inside = first && model.Inside(offset, 1 + int64_t(model.bytes[offset]), true);
        std::string read;
        Check(Raised([&] { read = TextOf(memoryGetPString(block, offset)); }) == !inside);
        if (inside) Check(read == std::string(model.bytes.begin() + offset + 1,
                                              model.bytes.begin() + offset + 1 + model.bytes[offset]));
        break;
    }
    case 2: { // CString write
        const bool inside = model.Inside(offset, int64_t(text.size()) + 1, false);
        Check(Raised([&] { memorySetCString(block, offset, s.Storage()); }) == !inside);
        if (inside) {
            std::copy(text.begin(), text.end(), model.bytes.begin() + offset);
            model.bytes[offset + text.size()] = 0;
        }
        break;
    }
    case 3: { // CString read
        // A valid offset is not enough: a zero must follow before the block ends, or the read has
        // to raise. The end index is used only when one was found.
        bool inside = model.Inside(offset, 1, true);
        size_t end = 0;
        if (inside) {
            auto zero = std::find(model.bytes.begin() + offset, model.bytes.end(), uint8_t(0));
            inside = zero != model.bytes.end();
            end = size_t(zero - model.bytes.begin());
        }
        std::string read;
        Check(Raised([&] { read = TextOf(memoryGetCString(block, offset)); }) == !inside);
        if (inside) Check(read == std::string(model.bytes.begin() + offset, model.bytes.begin() + end));
        break;
    }
    case 4: { // StringValue write
        // Lengths run from -2 to 13, and negative ones must raise. The field is always filled
        // completely: "abc" in length 5 is stored with two zeros after it, in length 2 as "ab".
        const int32_t length = int32_t(in.Byte() % 16) - 2;
        const bool inside = length >= 0 && model.Inside(offset, length, false);
        Check(Raised([&] { memorySetString(block, offset, length, s.Storage()); }) == !inside);
        if (inside)
            for (int32_t i = 0; i < length; ++i)
                model.bytes[offset + i] = size_t(i) < text.size() ? uint8_t(text[i]) : 0;
        break;
    }
    case 5: { // WString write then read
        // Four bytes for each character and four for the terminating zero: "ab" takes 12. The
        // units follow the block's byte order, hence Encode below.
        const int64_t width = 4 * int64_t(text.size()) + 4;
        const bool inside = model.Inside(offset, width, false);
        Check(Raised([&] { memorySetWString(block, offset, s.Storage()); }) == !inside);
        if (inside) {
            for (size_t i = 0; i <= text.size(); ++i) {
                const std::vector<uint8_t> unit = model.Encode(i < text.size() ? uint8_t(text[i]) : 0, 4);
                std::copy(unit.begin(), unit.end(), model.bytes.begin() + offset + 4 * i);
            }
            std::string read;
            // The write has just succeeded at this offset and left a terminator, so the read may
            // not raise. Its result holds two bytes per character, so "ab" comes back as 4 bytes;
            // only that size is checked.
            Check(!Raised([&] { read = TextOf(memoryGetWString(block, offset)); }));
            Check(read.size() == 2 * text.size());
        }
        break;
    }
    }
}

// A stream over the block, checked against a position and a length.
void StreamSequence(MemoryBlockObject* block, Model& model, Input& in)
{
    MemoryBlockMechanism stream;
    stream.Open(block);
    uint64_t position = 0;
    // Every step keeps this equal to model.bytes.size(). The position may lie beyond it, after a
    // SetLength that shortens the data.
    uint64_t length = model.bytes.size();
    for (int steps = in.Byte() % 16; steps > 0 && !in.empty(); --steps) {
        switch (in.Byte() % 4) {
        case 0: {
            const uint32_t count = in.Byte() % 80;
            std::vector<uint8_t> bytes(count);
            for (auto& b : bytes) b = in.Byte();
            Check(stream.WriteData(bytes.data(), count));
            if (count) {
                // A write beyond the end fills the gap with zeros: with length 4 and position 10,
                // writing 2 bytes gives 12, of which 4 to 9 are zero. A write of no bytes extends
                // nothing, even from there.
                if (position + count > model.bytes.size()) model.bytes.resize(position + count, 0);
                std::copy(bytes.begin(), bytes.end(), model.bytes.begin() + position);
                position += count;
                length = std::max(length, position);
            }
            break;
        }
        case 1: {
            const uint32_t count = in.Byte() % 80;
            std::vector<uint8_t> bytes(count + 1);
            uint32_t read = 0;
            const bool ok = stream.ReadData(bytes.data(), count, &read);
            // The test comes first because the subtraction is unsigned and would wrap when the
            // position is past the length.
            const uint64_t available = position < length ? length - position : 0;
            const uint64_t expected = std::min<uint64_t>(count, available);
            // A short read still succeeds. Only asking for at least one byte when none is left
            // fails; asking for none succeeds even at the end.
            Check(ok == (count == 0 || expected > 0));
            Check(read == expected);
            Check(std::equal(bytes.begin(), bytes.begin() + read, model.bytes.begin() + position));
            position += read;
            break;
        }
        case 2: {
            const uint64_t target = in.Byte() % 100;
            Check(stream.SeekFromStart(target));
            // The seek stops at the block's present size, not at length, as the two may differ
            // until Close trims the block.
            position = std::min<uint64_t>(target, uint64_t(block->mSize));
            break;
        }
        case 3: {
            const uint64_t newLength = in.Byte() % 64;
            // Changes the length but not the position, which the check after the switch confirms.
            // Added bytes are zero.
            Check(stream.SetLength(newLength));
            model.bytes.resize(newLength, 0);
            length = newLength;
            break;
        }
        }
        Check(stream.GetPosition() == position);
        Check(stream.GetLength() == length);
    }
    // Must come before the caller compares the block with the model, since the block may be larger
    // than its data while the stream is open.
    stream.Close();
    // Closing trims the block to the data.
    if (length > 0) model.bytes.resize(length, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    Input in(data, size);
    Model model;
    model.bytes.resize(in.Byte() % 40);
    MemoryBlockObject* block = newMemoryBlock(int32_t(model.bytes.size()));
    Check(block != nullptr);
    // The model starts little-endian as well; if the two began apart, multi-byte checks would fail
    // without any access being at fault.
    Check(block->mLittleEndian == 1);
    while (!in.empty()) {
        switch (in.Byte() % 8) {
        case 0:
        case 1:
            IntegerAccess(block, model, in);
            break;
        case 2:
            StringAccess(block, model, in);
            break;
        case 3: {
            // Sizes from -4 to 59. A negative one must raise and change nothing; growing adds
            // zeros and shrinking cuts the end.
            const int32_t n = int32_t(in.Byte() % 64) - 4;
            Check(Raised([&] { memoryBlockSetSize(block, n); }) == (n < 0));
            if (n >= 0) model.bytes.resize(size_t(n), 0);
            break;
        }
        case 4: {
            model.littleEndian = !model.littleEndian;
            // Only the flag changes. Bytes already stored stay in place, and later integer and
            // WString accesses read or write them in the new order.
            block->mLittleEndian = model.littleEndian;
            break;
        }
        case 5: { // pieces
            const int32_t start = in.Offset(), length = in.Offset();
            // Out-of-range pieces do not raise: the range is clipped to the block, and null means
            // nothing was left of it.
            MemoryBlockObject* piece = MemoryBlockMidB3(block, start, length);
            int64_t from = start, count = length;
            const int64_t total = int64_t(model.bytes.size());
            // A negative start uses up part of the length. In a block of 10, start -2 and length 5
            // give bytes 0 to 2, and start 8 with length 5 gives bytes 8 and 9. The 64-bit sums
            // hold for extreme offsets.
            if (from < 0) {
                count += from;
                from = 0;
            }
            if (from + count > total) count = total - from;
            const bool none = from >= total || count < 1;
            Check((piece == nullptr) == none);
            if (piece) {
                Check(BytesOf(piece) == std::vector<uint8_t>(model.bytes.begin() + from, model.bytes.begin() + from + count));
                Check(MemoryBlockCompareOperator(piece, piece) == 0);
                RuntimeUnlockObject(&piece->header);
            }
            break;
        }
        case 6: { // joining and comparing
            MemoryBlockObject* sum = MemoryBlockAddOperator(block, block);
            Check(sum != nullptr);
            Check(sum->mSize == int32_t(2 * model.bytes.size()));
            // The block is a prefix of its own doubling, so it must sort before it, except when
            // both are empty and compare equal.
            const int32_t order = MemoryBlockCompareOperator(block, sum);
            Check(model.bytes.empty() ? order == 0 : order < 0);
            RuntimeUnlockObject(&sum->header);
            break;
        }
        case 7:
            StreamSequence(block, model, in);
            break;
        }
        // Run after every operation, reads and refused calls included, so a stray write is caught
        // at the step that made it and not at some later read.
        Check(BytesOf(block) == model.bytes);
        Check(memoryBlockGetSize(block) == int32_t(model.bytes.size()));
    }
    RuntimeUnlockObject(&block->header);
    return 0;
}
