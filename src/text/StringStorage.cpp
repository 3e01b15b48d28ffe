#include "text/StringStorage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <malloc.h>

#include "core/exceptions/ExceptionClasses.h"
#include "core/util/BlockCache.h"

extern "C" {
const unsigned char kNullPString[1] = {0};
const wchar_t kNullWString[1] = {0};
}

namespace {

// The buffer's place in a block: after the header, shifted by one byte when
// needed so that the first character lies at an even address.
unsigned char* PlaceBuffer(unsigned char* block)
{
    unsigned char* buffer = block + sizeof(stringStorage);
    if ((reinterpret_cast<uintptr_t>(buffer) + 1) % 2 != 0) ++buffer;
    return buffer;
}

void SetLength(stringStorage* s, size_t n)
{
    unsigned char* const buffer = s->buffer;
    s->length = static_cast<uint32_t>(n);
    s->bufferSize = static_cast<uint32_t>(n + 5);
    buffer[0] = static_cast<unsigned char>(n > 255 ? 255 : n);
    std::memset(buffer + 1 + n, 0, 4);
}

// Copies n <= 16 bytes that do not overlap without calling memcpy: two
// words (or bytes) from each end, which overlap in the middle.
void CopyShort(unsigned char* to, const unsigned char* from, size_t n)
{
    if (n >= 8) {
        uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// The bytes a storage's block is known to hold, kept in the header's unused
// word after the reference count, so that a loop of appends asks the
// allocator only when the block may have to grow. Every block is made here.
static_assert(offsetof(stringStorage, refCount) == 0 && offsetof(stringStorage, buffer) == 8,
              "the header has a free word after the count");
constexpr size_t kKnownSizeOffset = 4;

size_t KnownBlockSize(const stringStorage* s)
{
    uint32_t size;
    std::memcpy(&size, reinterpret_cast<const unsigned char*>(s) + kKnownSizeOffset, 4);
    return size;
}

void SetKnownBlockSize(stringStorage* s, size_t size)
{
    const uint32_t value = size > UINT32_MAX ? UINT32_MAX : uint32_t(size);
    std::memcpy(reinterpret_cast<unsigned char*>(s) + kKnownSizeOffset, &value, 4);
}

// A string cannot be had: too long for an Integer length, or no memory
// left. Compiled code sees OutOfMemoryException; when the raise returns (no
// handler took it) the caller goes on without the text.
void RaiseOutOfMemory() { RaiseExceptionClass(OutOfMemoryExceptionClass()); }

} // namespace

namespace {

// Blocks of small storages (up to 18 text bytes: a character, a short word)
// are all of one size, and a freed one is kept on a list of its thread for
// the next, so that Mid(s, i, 1) in a loop and the like do not go through
// the general allocator for every result. Each block is still a block of
// malloc (AppendToUniqueStorage may realloc it).
constexpr size_t kSmallBlock = 56;
using SmallStorageBlocks = BlockCache<kSmallBlock, 16, 1, 256>;

// The block of a storage for n text bytes, with everything but the text in
// place; the buffer is handed back too, so that callers write through it
// without reading the header again.
stringStorage* MakeStorage(size_t n, uint32_t encoding, unsigned char*& buffer)
{
    if (n > kMaxStringLength) {
        RaiseOutOfMemory();
        return nullptr;
    }
    // Header and buffer share one block; the buffer's second byte (the first
    // character) sits at an even address so UTF-16 text can be read in place.
    const size_t needed = sizeof(stringStorage) + n + 6;
    const size_t size = needed <= kSmallBlock ? kSmallBlock : needed;
    auto* block = static_cast<unsigned char*>(size == kSmallBlock ? SmallStorageBlocks::Take(kSmallBlock) : std::malloc(size));
    if (!block) {
        RaiseOutOfMemory();
        return nullptr;
    }
    auto* s = reinterpret_cast<stringStorage*>(block);
    buffer = PlaceBuffer(block);
    s->refCount = 1;
    SetKnownBlockSize(s, size);
    s->buffer = buffer;
    s->encoding = encoding;
    s->length = static_cast<uint32_t>(n);
    s->bufferSize = static_cast<uint32_t>(n + 5);
    buffer[0] = static_cast<unsigned char>(n > 255 ? 255 : n);
    std::memset(buffer + 1 + n, 0, 4);
    return s;
}

} // namespace

stringStorage* AllocateStringStorage(size_t n)
{
    if (n == 0) return nullptr;
    unsigned char* buffer;
    return MakeStorage(n, kEncodingUnknown, buffer);
}

namespace {

// AppendToUniqueStorage when the block may be too small: asks the
// allocator what the block holds and grows it when it must.
[[gnu::noinline]] stringStorage* AppendGrowing(stringStorage* s, const void* bytes, size_t n)
{
    const size_t length = s->length;
    if (n > kMaxStringLength - length) {
        RaiseOutOfMemory();
        return s;
    }
    const size_t needed = length + n;
    auto* block = reinterpret_cast<unsigned char*>(s);
    const size_t offset = size_t(s->buffer - block);
    if (offset + 1 + needed + 4 > KnownBlockSize(s)) SetKnownBlockSize(s, malloc_usable_size(block));
    if (offset + 1 + needed + 4 > KnownBlockSize(s)) {
        size_t grown = needed + needed / 2 + 16;
        if (grown > kMaxStringLength) grown = needed;
        auto* moved = static_cast<unsigned char*>(std::realloc(block, sizeof(stringStorage) + grown + 6));
        if (!moved) {
            RaiseOutOfMemory();
            return s;
        }
        block = moved;
        s = reinterpret_cast<stringStorage*>(block);
        SetKnownBlockSize(s, sizeof(stringStorage) + grown + 6);
        unsigned char* buffer = PlaceBuffer(block);
        if (buffer != block + offset) std::memmove(buffer, block + offset, length + 1);
        s->buffer = buffer;
    }
    std::memcpy(s->buffer + 1 + length, bytes, n);
    SetLength(s, needed);
    return s;
}

} // namespace

stringStorage* AppendToUniqueStorage(stringStorage* s, const void* bytes, size_t n)
{
    if (n == 0) return s;
    // The common case of a loop of appends: the text fits in the block as
    // the header knows it, and a short piece is copied without a call.
    const size_t length = s->length;
    unsigned char* const buffer = s->buffer;
    const size_t used = size_t(buffer - reinterpret_cast<unsigned char*>(s)) + 1 + length;
    if (n > kMaxStringLength - length || used + n + 4 > KnownBlockSize(s)) return AppendGrowing(s, bytes, n);
    if (n <= 16)
        CopyShort(buffer + 1 + length, static_cast<const unsigned char*>(bytes), n);
    else
        std::memcpy(buffer + 1 + length, bytes, n);
    SetLength(s, length + n);
    return s;
}

stringStorage* NewStringStorage(const void* bytes, size_t n, uint32_t encoding)
{
    if (n == 0) return nullptr;
    unsigned char* buffer;
    stringStorage* s = MakeStorage(n, encoding, buffer);
    if (!s) return nullptr;
    if (bytes)
        std::memcpy(buffer + 1, bytes, n);
    else
        std::memset(buffer + 1, 0, n);
    return s;
}

void FreeStringStorage(stringStorage* s) noexcept
{
    // A block known to hold kSmallBlock bytes is one of the small ones, or
    // one grown by realloc to that size: either serves a small storage.
    if (KnownBlockSize(s) == kSmallBlock && SmallStorageBlocks::Keep(s, kSmallBlock)) return;
    std::free(s);
}

extern "C" OMBRIX_API void RuntimeLockString(stringStorage* s) { HoldStorage(s); }

extern "C" OMBRIX_API void RuntimeUnlockString(stringStorage* s) { LetGoStorage(s); }
