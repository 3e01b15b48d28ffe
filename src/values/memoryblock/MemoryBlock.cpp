// MemoryBlock: creation, size, typed values and strings at offsets, pieces,
// joining and comparing.
#include "values/memoryblock/MemoryBlock.h"

#include <ombrix/exceptions.h>
#include <ombrix/textencodings.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "text/String.h"
#include "text/StringStorage.h"

namespace {

// Implements blocks of bytes that either own their memory and know its size, or wrap a pointer
// whose extent is unknown; mSizeKnown tells the two apart. Reads and writes at an offset get their
// address from Locate, and Load and Store reverse the bytes of a value when the block's order
// differs from the host's, which MemoryBlockInitializer records in this variable. When a block
// gets newly allocated memory, the allocation comes first, then MemoryBlockFinalizer drops the old
// memory and Own records the new. Pieces and sums are copies in blocks of their own.
uint8_t sLittleEndian = 0;

// The kind matters only for blocks without bytes: an empty write at offset 0 of an empty owned
// block passes, while a read there fails.
enum class Access { Read, Write };

// Where w bytes at offset o lie, by the bounds rule: an owned block checks
// the range against its size, a wrapped block with a pointer is not checked.
// False after OutOfBoundsException (or NilObjectException for a nil block).
// *at may be nil for an empty range of an empty owned block.
bool Locate(MemoryBlockObject* block, int64_t o, int64_t w, Access access, unsigned char** at)
{
    if (!block) {
        RaiseNilObjectException();
        return false;
    }
    bool inside = true;
    if (access == Access::Read && !block->mData) inside = false;
    if (block->mSizeKnown) {
        // The sum is formed in 64 bits, so an offset near INT32_MAX cannot wrap. With size 8 and
        // width 4, offset 4 passes and offset 5 fails, as 9 > 8.
        if (o < 0 || w < 0 || o + w > block->mSize) inside = false;
        if (access == Access::Read && block->mSize == 0) inside = false;
    } else if (!block->mData) {
        inside = false;
    }
    if (!inside) {
        RaiseOutOfBoundsException();
        return false;
    }
    *at = block->mData ? static_cast<unsigned char*>(block->mData) + o : nullptr;
    return true;
}

// Values of 2, 4 and 8 bytes go in the block's byte order.
template <typename T>
void Store(MemoryBlockObject* block, unsigned char* at, T value)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    // On a little-endian host a big-endian block stores 0x01020304 as 01 02 03 04 instead of 04 03
    // 02 01. A single byte reverses to itself, so the same template serves it.
    if (block->mLittleEndian != sLittleEndian) std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(at, bytes, sizeof(T));
}

template <typename T>
T Load(const MemoryBlockObject* block, const unsigned char* at)
{
    unsigned char bytes[sizeof(T)];
    // Copied byte by byte because the offset need not be aligned for T.
    std::memcpy(bytes, at, sizeof(T));
    if (block->mLittleEndian != sLittleEndian) std::reverse(bytes, bytes + sizeof(T));
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

template <typename T>
T Get(MemoryBlockObject* block, int32_t offset)
{
    unsigned char* at = nullptr;
    // After the exception is raised the result is a zero value.
    if (!Locate(block, offset, sizeof(T), Access::Read, &at)) return T{};
    return Load<T>(block, at);
}

template <typename T>
void Set(MemoryBlockObject* block, int32_t offset, T value)
{
    unsigned char* at = nullptr;
    // Locate may accept a write and still give a nil address, so the address is tested as well.
    if (Locate(block, offset, sizeof(T), Access::Write, &at) && at) Store<T>(block, at, value);
}

// The bytes of a text (none for nil).
std::string_view BytesOf(stringStorage* text)
{
    // The view points into the text's storage and must not outlive it. The length comes from the
    // storage, so zero bytes inside the text count.
    return text ? std::string_view(reinterpret_cast<const char*>(StorageBytes(text)), text->length)
                : std::string_view();
}

// Records the memory without freeing what was there, so a block already in use must go through
// MemoryBlockFinalizer first. The data must come from malloc or calloc, because the finalizer
// passes it to free.
void Own(MemoryBlockObject* block, void* data, int32_t size)
{
    block->mData = data;
    block->mSize = size;
    block->mSizeKnown = 1;
}

bool Present(MemoryBlockObject* block)
{
    if (block) return true;
    RaiseNilObjectException();
    return false;
}

} // namespace

// Answered at compile time, so it holds before the first block is initialized, when sLittleEndian
// is still 0.
uint8_t HostIsLittleEndian() { return std::endian::native == std::endian::little ? 1 : 0; }

extern "C" OMBRIX_API void MemoryBlockInitializer(RuntimeObject* object)
{
    const uint32_t probe = 0x12345678;
    unsigned char first;
    // The byte at the lowest address tells the order: 0x12 comes first on a big-endian host, 0x78
    // on a little-endian one.
    std::memcpy(&first, &probe, 1);
    if (first == 0x12)
        sLittleEndian = 0;
    else if (first == 0x78)
        sLittleEndian = 1;
    else
        OX_CLASSIC_ASSERT_TEXT(false, "0");
    // A new block starts in host order, so its values are not reversed. With a nil object only the
    // host's order is recorded.
    if (object) reinterpret_cast<MemoryBlockObject*>(object)->mLittleEndian = sLittleEndian;
}

extern "C" OMBRIX_API void MemoryBlockFinalizer(RuntimeObject* object)
{
    auto* block = reinterpret_cast<MemoryBlockObject*>(object);
    if (!block) return;
    // Wrapped memory belongs to someone else and is not freed. Clearing the pointer and size makes
    // a second call free nothing; mSizeKnown stays as it was, so code that goes on using the block
    // must set it again.
    if (block->mSizeKnown && block->mSize != 0) std::free(block->mData);
    block->mData = nullptr;
    block->mSize = 0;
}

MemoryBlockObject* NewRawMemoryBlock(int32_t n)
{
    // A negative size or a failed allocation gives nil without an exception raised here. Size 0
    // gives an owned block with a nil pointer.
    if (n < 0) return nullptr;
    void* data = nullptr;
    if (n > 0 && !(data = std::calloc(size_t(n), 1))) return nullptr;
    auto* block = reinterpret_cast<MemoryBlockObject*>(CreateInstance(MemoryBlockClass()));
    if (!block) {
        std::free(data);
        return nullptr;
    }
    Own(block, data, n);
    return block;
}

extern "C" OMBRIX_API MemoryBlockObject* newMemoryBlock(int32_t bytes) { return NewRawMemoryBlock(bytes); }

// The new block only refers to the memory: whoever owns it must keep it alive while the block is
// in use, and offsets into it are not checked.
extern "C" OMBRIX_API MemoryBlockObject* PtrToMemoryBlock(void* pointer)
{
    auto* block = reinterpret_cast<MemoryBlockObject*>(CreateInstance(MemoryBlockClass()));
    if (block) ConvertPtrToMemoryBlock(block, pointer);
    return block;
}

extern "C" OMBRIX_API void memoryBlockNewConstructor(MemoryBlockObject* block, int32_t bytes)
{
    if (!Present(block)) return;
    // A negative size makes an empty block here, where newMemoryBlock returns nil.
    const int32_t n = bytes < 0 ? 0 : bytes;
    void* data = n > 0 ? std::calloc(size_t(n), 1) : nullptr;
    if (n > 0 && !data) {
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return;
    }
    // Reached only once the new memory exists, so a failed allocation leaves the block's old
    // contents in place.
    MemoryBlockFinalizer(&block->header);
    Own(block, data, n);
}

extern "C" OMBRIX_API void ConvertPtrToMemoryBlock(MemoryBlockObject* self, void* pointer)
{
    if (!OX_CHECK_TEXT(self, "self")) return;
    // Frees memory the block owned, so the pointer must not lie inside it.
    MemoryBlockFinalizer(&self->header);
    self->mData = pointer;
    self->mSize = 0;
    self->mSizeKnown = 0;
}

extern "C" OMBRIX_API void MemoryBlockFromStringOperator(MemoryBlockObject* self, stringStorage* text)
{
    if (!Present(self)) return;
    const std::string_view bytes = BytesOf(text);
    void* data = nullptr;
    // An empty text skips the allocation and leaves an owned block of size 0 with a nil pointer.
    if (!bytes.empty()) {
        data = std::malloc(bytes.size());
        if (!data) {
            RaiseExceptionClass(OutOfMemoryExceptionClass());
            return;
        }
        std::memcpy(data, bytes.data(), bytes.size());
    }
    MemoryBlockFinalizer(&self->header);
    Own(self, data, int32_t(bytes.size()));
}

extern "C" OMBRIX_API stringStorage* MemoryBlockToStringOperator(MemoryBlockObject* block)
{
    // Only a nil block raises. A wrapped block, whose length is unknown, and an empty one both
    // give a nil string.
    if (!Present(block) || !block->mSizeKnown || !block->mData) return nullptr;
    return NewStringStorage(block->mData, size_t(block->mSize), kEncodingUnknown);
}

// The address is good only until the block's memory is replaced, for instance by a change of size.
extern "C" OMBRIX_API void* memoryBlockGetPtr(MemoryBlockObject* block) { return Present(block) ? block->mData : nullptr; }

extern "C" OMBRIX_API int32_t memoryBlockGetSize(MemoryBlockObject* block)
{
    if (!Present(block)) return 0;
    // -1 stands for the unknown size of a wrapped block.
    return block->mSizeKnown ? block->mSize : -1;
}

bool SetMemoryBlockSize(MemoryBlockObject* block, int32_t n)
{
    if (!Present(block)) return false;
    if (n == block->mSize) return true;
    if (n < 0) {
        RaiseOutOfBoundsException();
        return false;
    }
    if (n == 0) {
        MemoryBlockFinalizer(&block->header);
        Own(block, nullptr, 0);
        return true;
    }
    // A fresh allocation rather than a change in place: if it fails, the block still has its old
    // bytes and size.
    void* data = std::malloc(size_t(n));
    if (!data) {
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return false;
    }
    // A wrapped block has no known bytes to keep: it becomes n zero bytes.
    const int32_t kept = block->mSizeKnown && block->mData ? std::min(block->mSize, n) : 0;
    if (kept) std::memcpy(data, block->mData, size_t(kept));
    // Going from 4 to 10 bytes keeps 4 and clears 6; going from 10 to 4 keeps 4 and clears none.
    std::memset(static_cast<unsigned char*>(data) + kept, 0, size_t(n - kept));
    MemoryBlockFinalizer(&block->header);
    Own(block, data, n);
    return true;
}

extern "C" OMBRIX_API void memoryBlockSetSize(MemoryBlockObject* block, int32_t n) { SetMemoryBlockSize(block, n); }

extern "C" OMBRIX_API void memoryBlockSizeSetter(MemoryBlockObject* block, intptr_t, int32_t n)
{
    SetMemoryBlockSize(block, n);
}

// ---- Typed values ----

extern "C" OMBRIX_API int32_t memoryGetLong(MemoryBlockObject* b, int32_t o) { return Get<int32_t>(b, o); }
extern "C" OMBRIX_API void memorySetLong(MemoryBlockObject* b, int32_t o, int32_t v) { Set<int32_t>(b, o, v); }
extern "C" OMBRIX_API uint32_t memoryGetUInt32(MemoryBlockObject* b, int32_t o) { return Get<uint32_t>(b, o); }
extern "C" OMBRIX_API void memorySetUInt32(MemoryBlockObject* b, int32_t o, uint32_t v) { Set<uint32_t>(b, o, v); }
// Read as signed and widened: the bytes FF FF give -1 here and 65535 through memoryGetUShort.
extern "C" OMBRIX_API int32_t memoryGetShort(MemoryBlockObject* b, int32_t o) { return Get<int16_t>(b, o); }
extern "C" OMBRIX_API int32_t memoryGetInt16(MemoryBlockObject* b, int32_t o) { return Get<int16_t>(b, o); }
// The 16-bit setters keep only the low 16 bits of the value: 70000 is stored as 4464.
extern "C" OMBRIX_API void memorySetShort(MemoryBlockObject* b, int32_t o, int32_t v) { Set<uint16_t>(b, o, uint16_t(v)); }
extern "C" OMBRIX_API void memorySetInt16(MemoryBlockObject* b, int32_t o, int32_t v) { Set<uint16_t>(b, o, uint16_t(v)); }
extern "C" OMBRIX_API int32_t memoryGetUShort(MemoryBlockObject* b, int32_t o) { return Get<uint16_t>(b, o); }
extern "C" OMBRIX_API int32_t memoryGetUInt16(MemoryBlockObject* b, int32_t o) { return Get<uint16_t>(b, o); }
extern "C" OMBRIX_API void memorySetUInt16(MemoryBlockObject* b, int32_t o, int32_t v) { Set<uint16_t>(b, o, uint16_t(v)); }
extern "C" OMBRIX_API int32_t memoryGetByte(MemoryBlockObject* b, int32_t o) { return Get<uint8_t>(b, o); }
extern "C" OMBRIX_API int32_t memoryGetUInt8(MemoryBlockObject* b, int32_t o) { return Get<uint8_t>(b, o); }
// Only the low 8 bits are stored: 300 becomes 44.
extern "C" OMBRIX_API void memorySetByte(MemoryBlockObject* b, int32_t o, int32_t v) { Set<uint8_t>(b, o, uint8_t(v)); }
extern "C" OMBRIX_API void memorySetUInt8(MemoryBlockObject* b, int32_t o, int32_t v) { Set<uint8_t>(b, o, uint8_t(v)); }
extern "C" OMBRIX_API int32_t memoryGetInt8(MemoryBlockObject* b, int32_t o) { return Get<int8_t>(b, o); }
// Storing through uint8_t keeps the bit pattern: -1 is written as FF, which memoryGetInt8 reads as
// -1 again.
extern "C" OMBRIX_API void memorySetInt8(MemoryBlockObject* b, int32_t o, int32_t v) { Set<uint8_t>(b, o, uint8_t(v)); }
extern "C" OMBRIX_API int64_t memoryGetInt64(MemoryBlockObject* b, int32_t o) { return Get<int64_t>(b, o); }
extern "C" OMBRIX_API void memorySetInt64(MemoryBlockObject* b, int32_t o, int64_t v) { Set<int64_t>(b, o, v); }
extern "C" OMBRIX_API uint64_t memoryGetUInt64(MemoryBlockObject* b, int32_t o) { return Get<uint64_t>(b, o); }
extern "C" OMBRIX_API void memorySetUInt64(MemoryBlockObject* b, int32_t o, uint64_t v) { Set<uint64_t>(b, o, v); }
extern "C" OMBRIX_API Currency memoryGetCurrency(MemoryBlockObject* b, int32_t o) { return Get<int64_t>(b, o); }
extern "C" OMBRIX_API void memorySetCurrency(MemoryBlockObject* b, int32_t o, Currency v) { Set<int64_t>(b, o, v); }
extern "C" OMBRIX_API double memoryGetSingle(MemoryBlockObject* b, int32_t o) { return Get<float>(b, o); }
// Narrowed to a 4-byte float, so a value such as 0.1 does not read back as exactly the same
// double.
extern "C" OMBRIX_API void memorySetSingle(MemoryBlockObject* b, int32_t o, double v) { Set<float>(b, o, float(v)); }
extern "C" OMBRIX_API double memoryGetDouble(MemoryBlockObject* b, int32_t o) { return Get<double>(b, o); }
extern "C" OMBRIX_API void memorySetDouble(MemoryBlockObject* b, int32_t o, double v) { Set<double>(b, o, v); }
// Any non-zero byte reads as true, though the setter writes only 0 or 1.
extern "C" OMBRIX_API bool memoryGetBoolean(MemoryBlockObject* b, int32_t o) { return Get<uint8_t>(b, o) != 0; }
extern "C" OMBRIX_API void memorySetBoolean(MemoryBlockObject* b, int32_t o, bool v) { Set<uint8_t>(b, o, v ? 1 : 0); }

extern "C" OMBRIX_API MemoryBlockObject* memoryGetPtr(MemoryBlockObject* b, int32_t o)
{
    unsigned char* at = nullptr;
    if (!Locate(b, o, sizeof(uintptr_t), Access::Read, &at)) return nullptr;
    // The address is read in the block's byte order, as memorySetPtr wrote it; if the order is
    // changed between the two calls, a different address results.
    const uintptr_t address = Load<uintptr_t>(b, at);
    return address ? PtrToMemoryBlock(reinterpret_cast<void*>(address)) : nullptr;
}

extern "C" OMBRIX_API void memorySetPtr(MemoryBlockObject* b, int32_t o, MemoryBlockObject* value)
{
    // Only the address is stored and no reference to the value is taken, so its memory must be
    // kept alive by other means.
    Set<uintptr_t>(b, o, value ? reinterpret_cast<uintptr_t>(value->mData) : 0);
}

extern "C" OMBRIX_API uint32_t memoryGetColor(MemoryBlockObject* b, int32_t o, int32_t bits)
{
    unsigned char* at = nullptr;
    if (!Locate(b, o, bits / 8, Access::Read, &at)) return 0;
    switch (bits) {
    case 32:
        // The top byte is dropped, leaving red, green and blue of 8 bits each.
        return Load<uint32_t>(b, at) & 0x00FFFFFF;
    case 24:
        // No integer type has 3 bytes, so the order is chosen by hand: a little-endian block holds
        // 0x112233 as 33 22 11.
        return b->mLittleEndian ? uint32_t(at[2]) << 16 | uint32_t(at[1]) << 8 | at[0]
                                : uint32_t(at[0]) << 16 | uint32_t(at[1]) << 8 | at[2];
    case 16: {
        const uint16_t v = Load<uint16_t>(b, at);
        // Each 5-bit field moves to the top of its 8-bit component and the low 3 bits stay 0, so
        // full white reads as 0xF8F8F8.
        return uint32_t((v >> 10) & 0x1F) << 19 | uint32_t((v >> 5) & 0x1F) << 11 | uint32_t(v & 0x1F) << 3;
    }
    default:
        return 0;
    }
}

extern "C" OMBRIX_API void memorySetColor(MemoryBlockObject* b, int32_t o, int32_t bits, uint32_t colour)
{
    // An unknown depth returns before the block is looked at, so it raises nothing, even for nil.
    // The getter checks the range first and then answers 0.
    if (bits != 32 && bits != 24 && bits != 16) return;
    unsigned char* at = nullptr;
    if (!Locate(b, o, bits / 8, Access::Write, &at) || !at) return;
    const unsigned char red = uint8_t(colour >> 16), green = uint8_t(colour >> 8), blue = uint8_t(colour);
    switch (bits) {
    case 32:
        Store<uint32_t>(b, at, colour);
        break;
    case 24:
        at[0] = b->mLittleEndian ? blue : red;
        at[1] = green;
        at[2] = b->mLittleEndian ? red : blue;
        break;
    case 16:
        // The low 3 bits of each component are lost: 0xFF8040 is stored as 0x7E08 and reads back
        // as 0xF88040.
        Store<uint16_t>(b, at, uint16_t((red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3)));
        break;
    }
}

// ---- Strings ----

extern "C" OMBRIX_API stringStorage* memoryGetPString(MemoryBlockObject* b, int32_t o)
{
    unsigned char* at = nullptr;
    if (!Locate(b, o, 1, Access::Read, &at)) return nullptr;
    const uint8_t n = *at;
    // The length byte had to be readable before the full range was known. A count of 5 at offset
    // 10 needs bytes 10 to 15.
    if (!Locate(b, o, 1 + int64_t(n), Access::Read, &at)) return nullptr;
    return NewStringStorage(at + 1, n, kEncodingUnknown);
}

extern "C" OMBRIX_API void memorySetPString(MemoryBlockObject* b, int32_t o, stringStorage* text)
{
    const std::string_view bytes = BytesOf(text);
    // Tested before the length, so a nil block raises NilObjectException even when the text is too
    // long.
    if (!Present(b)) return;
    // The length byte cannot count more.
    if (bytes.size() > 255) {
        RaiseOutOfBoundsException();
        return;
    }
    unsigned char* at = nullptr;
    // The whole range is checked before the first byte is written, so a text that does not fit
    // changes nothing.
    if (!Locate(b, o, 1 + int64_t(bytes.size()), Access::Write, &at) || !at) return;
    at[0] = uint8_t(bytes.size());
    std::memcpy(at + 1, bytes.data(), bytes.size());
}

extern "C" OMBRIX_API stringStorage* memoryGetCString(MemoryBlockObject* b, int32_t o)
{
    unsigned char* at = nullptr;
    if (!Locate(b, o, 1, Access::Read, &at)) return nullptr;
    // A wrapped block has no end to stop at, so its memory must contain a zero byte.
    if (!b->mSizeKnown) return NewStringStorage(at, std::strlen(reinterpret_cast<const char*>(at)), kEncodingUnknown);
    // At least 1, since Locate has just accepted a byte at this offset. The search for the zero
    // stays within the block and raises if there is none.
    const size_t available = size_t(b->mSize - o);
    const void* zero = std::memchr(at, 0, available);
    if (!zero) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    return NewStringStorage(at, size_t(static_cast<const unsigned char*>(zero) - at), kEncodingUnknown);
}

extern "C" OMBRIX_API void memorySetCString(MemoryBlockObject* b, int32_t o, stringStorage* text)
{
    const std::string_view bytes = BytesOf(text);
    unsigned char* at = nullptr;
    // The extra byte is for the closing zero. A text with a zero inside is written whole, but
    // memoryGetCString stops at the first one.
    if (!Locate(b, o, int64_t(bytes.size()) + 1, Access::Write, &at) || !at) return;
    std::memcpy(at, bytes.data(), bytes.size());
    at[bytes.size()] = 0;
}

extern "C" OMBRIX_API stringStorage* memoryGetWString(MemoryBlockObject* b, int32_t o)
{
    std::vector<uint16_t> units;
    // The offset counts in 64 bits, so the steps cannot overflow. Each unit is checked on its own,
    // so an owned block without a closing zero unit ends in OutOfBoundsException.
    for (int64_t k = o;; k += 4) {
        unsigned char* at = nullptr;
        if (!Locate(b, k, 4, Access::Read, &at)) return nullptr;
        const uint32_t unit = Load<uint32_t>(b, at);
        if (unit == 0) break;
        // Keeping 16 bits matches memorySetWString, which puts one UTF-16 unit in each 4 bytes and
        // so spreads a surrogate pair over 8.
        units.push_back(uint16_t(unit));
    }
    string text;
    text.ConstructFromUTF16String(units.data(), long(units.size()));
    return text.ExtractStringStorage();
}

extern "C" OMBRIX_API void memorySetWString(MemoryBlockObject* b, int32_t o, stringStorage* text)
{
    if (!Present(b)) return;
    const string utf16 = string(text).GetUTF16String();
    const size_t n = size_t(utf16.Length()) / 2;
    unsigned char* at = nullptr;
    // Each unit takes 4 bytes and the closing zero another 4: 3 units need 16 bytes.
    if (!Locate(b, o, 4 * int64_t(n) + 4, Access::Write, &at) || !at) return;
    const unsigned char* source = reinterpret_cast<const unsigned char*>(utf16.CString());
    for (size_t i = 0; i < n; ++i) {
        uint16_t unit;
        std::memcpy(&unit, source + 2 * i, 2);
        Store<uint32_t>(b, at + 4 * i, unit);
    }
    Store<uint32_t>(b, at + 4 * n, 0);
}

extern "C" OMBRIX_API stringStorage* memoryGetString(MemoryBlockObject* b, int32_t o, int32_t length,
                                                     RuntimeObject* encoding)
{
    if (!Present(b)) return nullptr;
    // Locate does not check the range of a wrapped block, and a negative length would become a
    // huge size_t below.
    if (length < 0) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    unsigned char* at = nullptr;
    if (!Locate(b, o, length, Access::Read, &at)) return nullptr;
    const uint32_t label = GetEncodingFromTEObject(encoding);
    return NewStringStorage(at, size_t(length), label);
}

extern "C" OMBRIX_API void memorySetString(MemoryBlockObject* b, int32_t o, int32_t length, stringStorage* text)
{
    if (!Present(b)) return;
    if (length < 0) {
        RaiseOutOfBoundsException();
        return;
    }
    const std::string_view bytes = BytesOf(text);
    unsigned char* at = nullptr;
    if (!Locate(b, o, length, Access::Write, &at) || !at) return;
    // The field has a fixed width: 5 bytes of text in a length of 8 are followed by 3 zeros, while
    // a length of 3 keeps only the first 3 bytes, even if that splits a character.
    const size_t copied = std::min(bytes.size(), size_t(length));
    std::memcpy(at, bytes.data(), copied);
    std::memset(at + copied, 0, size_t(length) - copied);
}

// ---- Pieces, joining and comparing ----

extern "C" OMBRIX_API MemoryBlockObject* MemoryBlockMidB3(MemoryBlockObject* block, int32_t start, int32_t length)
{
    if (!Present(block)) return nullptr;
    int64_t from = start, count = length;
    // A wrapped block has size 0 on record, so it gives nil below.
    const int64_t size = block->mSize;
    if (from < 0) {
        // The part before the block is cut off, not shifted: start -2 with length 5 gives bytes 0
        // to 2.
        count += from;
        from = 0;
    }
    // Start 8 with length 5 in a block of 10 leaves 2 bytes.
    if (from + count > size) count = size - from;
    if (from >= size || count < 1 || !block->mData) return nullptr;
    MemoryBlockObject* piece = NewRawMemoryBlock(int32_t(count));
    if (!piece) return nullptr;
    std::memcpy(piece->mData, static_cast<unsigned char*>(block->mData) + from, size_t(count));
    // The piece takes over the byte order, so values read from it come out as they do from the
    // block.
    piece->mLittleEndian = block->mLittleEndian;
    return piece;
}

extern "C" OMBRIX_API MemoryBlockObject* MemoryBlockMidB2(MemoryBlockObject* block, int32_t start)
{
    if (!Present(block)) return nullptr;
    // The length runs to the end of the block. Start -2 in a block of 10 asks for 12 bytes, which
    // are cut back to the full 10.
    return MemoryBlockMidB3(block, start, int32_t(int64_t(memoryBlockGetSize(block)) - start));
}

extern "C" OMBRIX_API MemoryBlockObject* MemoryBlockLeftB(MemoryBlockObject* block, int32_t bytes)
{
    return MemoryBlockMidB3(block, 0, bytes);
}

extern "C" OMBRIX_API MemoryBlockObject* MemoryBlockRightB(MemoryBlockObject* block, int32_t bytes)
{
    if (!Present(block)) return nullptr;
    // Asking for more than there is makes the start negative, and MemoryBlockMidB3 cuts that off:
    // 6 bytes of a block of 4 start at -2 and give all 4.
    const int64_t start = int64_t(memoryBlockGetSize(block)) - bytes;
    if (start < INT32_MIN || start > INT32_MAX) return nullptr;
    return MemoryBlockMidB3(block, int32_t(start), bytes);
}

extern "C" OMBRIX_API MemoryBlockObject* MemoryBlockAddOperator(MemoryBlockObject* a, MemoryBlockObject* b)
{
    // A nil, empty or wrapped operand adds no bytes. Two such operands still give a new, empty
    // block.
    const int64_t sizeA = a && a->mData ? a->mSize : 0, sizeB = b && b->mData ? b->mSize : 0;
    // A size must fit in int32_t; a larger sum gives nil without an exception.
    if (sizeA + sizeB > INT32_MAX) return nullptr;
    MemoryBlockObject* sum = NewRawMemoryBlock(int32_t(sizeA + sizeB));
    if (!sum) return nullptr;
    if (sizeA) std::memcpy(sum->mData, a->mData, size_t(sizeA));
    if (sizeB) std::memcpy(static_cast<unsigned char*>(sum->mData) + sizeA, b->mData, size_t(sizeB));
    return sum;
}

extern "C" OMBRIX_API int32_t MemoryBlockCompareOperator(MemoryBlockObject* a, MemoryBlockObject* b)
{
    if (a == b) return 0;
    if (!a || !b) {
        MemoryBlockObject* other = a ? a : b;
        // Nil equals a block without bytes, but not a wrapped block with a pointer, whose size of
        // 0 only means unknown.
        const bool empty = other->mSize == 0 && !(!other->mSizeKnown && other->mData);
        if (empty) return 0;
        return a ? 1 : -1;
    }
    // The same memory counts as equal whatever the sizes; this also covers two empty blocks, whose
    // pointers are both nil.
    if (a->mData == b->mData) return 0;
    if (a->mSize > 0 && b->mSize > 0) {
        const auto* x = static_cast<const unsigned char*>(a->mData);
        const auto* y = static_cast<const unsigned char*>(b->mData);
        const int32_t n = std::min(a->mSize, b->mSize);
        // Bytes compare as unsigned and the first difference decides: 0x80 against 0x7F gives 1.
        for (int32_t i = 0; i < n; ++i)
            if (x[i] != y[i]) return int32_t(x[i]) - int32_t(y[i]);
    }
    // With equal leading bytes the shorter block comes first: 01 02 sorts before 01 02 03.
    return a->mSize < b->mSize ? -1 : a->mSize > b->mSize ? 1 : 0;
}
