// Allocation and reference counting of string storages: one block holds the
// header words and the buffer (length byte, text, four zero bytes).
#pragma once

#include <ombrix/strings.h>

#include <cstddef>
#include <cstdint>

// The longest text a string holds: its length is an Integer to compiled code.
inline constexpr size_t kMaxStringLength = INT32_MAX;

// A fresh storage for n text bytes (text uninitialised), reference count 1,
// encoding unknown, length byte and trailing zeros in place; nil for n == 0.
// Past kMaxStringLength, or when memory runs out, raises OutOfMemoryException
// and answers nil when the raise returns.
stringStorage* AllocateStringStorage(size_t n);

// A storage holding a copy of the bytes (zero-filled when bytes is nil), with
// the given label; nil for n == 0 and when AllocateStringStorage fails.
stringStorage* NewStringStorage(const void* bytes, size_t n, uint32_t encoding);

// Frees a storage whose last reference went.
void FreeStringStorage(stringStorage* s) noexcept;

// One reference more or less (RuntimeLockString, RuntimeUnlockString); nil
// is tolerated, and the storage is freed with its last reference.
inline void HoldStorage(stringStorage* s) noexcept
{
    if (s) ++s->refCount;
}
inline void LetGoStorage(stringStorage* s) noexcept
{
    if (s && --s->refCount == 0) FreeStringStorage(s);
}

// The first text byte of a storage (buffer + 1).
inline unsigned char* StorageBytes(stringStorage* s) { return s->buffer + 1; }
inline const unsigned char* StorageBytes(const stringStorage* s) { return s->buffer + 1; }

// Appends n bytes to a storage held only by its caller (reference count 1),
// in place when the block has room, else by growing the block with spare room
// so that a loop of appends stays linear. Returns the storage, which may have
// moved. bytes must not point into the storage itself. When the text would
// pass kMaxStringLength or memory runs out, raises OutOfMemoryException and
// answers the storage unchanged when the raise returns.
stringStorage* AppendToUniqueStorage(stringStorage* s, const void* bytes, size_t n);
