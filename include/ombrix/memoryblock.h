/* The MemoryBlock class: raw bytes read and written as typed values at offsets, in either byte order. */
#ifndef OMBRIX_MEMORYBLOCK_H
#define OMBRIX_MEMORYBLOCK_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/numbers.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* A block either owns its bytes (bounds checked, freed with it) or wraps a foreign pointer
   (no size known, nothing checked: the caller answers for the offsets it uses). */
typedef struct MemoryBlockObject {
    RuntimeObject header;
    int32_t mSize;         /* bytes of an owned block; 0 for a wrapped pointer */
    void* mData;           /* nil for an owned block of size 0 */
    uint8_t mSizeKnown;    /* 1: owned */
    uint8_t mLittleEndian; /* 1: multi-byte values least significant byte first */
} MemoryBlockObject;

/* Every accessor raises NilObjectException for a nil block, and OutOfBoundsException for an
   access of an owned block outside its bytes; nothing is read or written then. */

/* NewMemoryBlock: an owned block of n zero bytes; nil for a negative n or when memory runs out. */
OMBRIX_API MemoryBlockObject* newMemoryBlock(int32_t bytes);
/* A new block wrapping the pointer. */
OMBRIX_API MemoryBlockObject* PtrToMemoryBlock(void* pointer);
/* Initializer: takes the host's byte order. */
OMBRIX_API void MemoryBlockInitializer(RuntimeObject* block);
/* Finalizer: frees an owned block's bytes. */
OMBRIX_API void MemoryBlockFinalizer(RuntimeObject* block);
/* The constructor New MemoryBlock(bytes): negative counts as 0; OutOfMemoryException when memory runs out. */
OMBRIX_API void memoryBlockNewConstructor(MemoryBlockObject* block, int32_t bytes);

/* Size: -1 for a wrapped block. */
OMBRIX_API int32_t memoryBlockGetSize(MemoryBlockObject* block);
/* Size = n: keeps the first bytes and zero-fills the rest; a wrapped block becomes owned. */
OMBRIX_API void memoryBlockSetSize(MemoryBlockObject* block, int32_t n);
/* The Size property's setter, as compiled code calls it. */
OMBRIX_API void memoryBlockSizeSetter(MemoryBlockObject* block, intptr_t param, int32_t n);
/* The bytes' address. */
OMBRIX_API void* memoryBlockGetPtr(MemoryBlockObject* block);

/* Typed values at an offset, in the block's byte order. */
OMBRIX_API int32_t memoryGetLong(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetLong(MemoryBlockObject* block, int32_t offset, int32_t value);
OMBRIX_API uint32_t memoryGetUInt32(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetUInt32(MemoryBlockObject* block, int32_t offset, uint32_t value);
OMBRIX_API int32_t memoryGetShort(MemoryBlockObject* block, int32_t offset);
OMBRIX_API int32_t memoryGetInt16(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetShort(MemoryBlockObject* block, int32_t offset, int32_t value);
OMBRIX_API void memorySetInt16(MemoryBlockObject* block, int32_t offset, int32_t value);
OMBRIX_API int32_t memoryGetUShort(MemoryBlockObject* block, int32_t offset);
OMBRIX_API int32_t memoryGetUInt16(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetUInt16(MemoryBlockObject* block, int32_t offset, int32_t value);
OMBRIX_API int32_t memoryGetByte(MemoryBlockObject* block, int32_t offset);
OMBRIX_API int32_t memoryGetUInt8(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetByte(MemoryBlockObject* block, int32_t offset, int32_t value);
OMBRIX_API void memorySetUInt8(MemoryBlockObject* block, int32_t offset, int32_t value);
OMBRIX_API int32_t memoryGetInt8(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetInt8(MemoryBlockObject* block, int32_t offset, int32_t value);
OMBRIX_API int64_t memoryGetInt64(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetInt64(MemoryBlockObject* block, int32_t offset, int64_t value);
OMBRIX_API uint64_t memoryGetUInt64(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetUInt64(MemoryBlockObject* block, int32_t offset, uint64_t value);
OMBRIX_API Currency memoryGetCurrency(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetCurrency(MemoryBlockObject* block, int32_t offset, Currency value);
/* IEEE binary32, widened on read and rounded on write. */
OMBRIX_API double memoryGetSingle(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetSingle(MemoryBlockObject* block, int32_t offset, double value);
OMBRIX_API double memoryGetDouble(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetDouble(MemoryBlockObject* block, int32_t offset, double value);
/* One byte: True when not 0; written as 1 or 0. */
OMBRIX_API bool memoryGetBoolean(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetBoolean(MemoryBlockObject* block, int32_t offset, bool value);
/* A pointer-sized address: read gives a new block wrapping it (nil for 0); write stores a block's address. */
OMBRIX_API MemoryBlockObject* memoryGetPtr(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetPtr(MemoryBlockObject* block, int32_t offset, MemoryBlockObject* value);
/* A packed colour 0x00RRGGBB stored in 32, 24 or 16 bits. */
OMBRIX_API uint32_t memoryGetColor(MemoryBlockObject* block, int32_t offset, int32_t bits);
OMBRIX_API void memorySetColor(MemoryBlockObject* block, int32_t offset, int32_t bits, uint32_t colour);

/* Strings at an offset; results are new strings. */
/* A length byte and that many bytes. Writing a text of more than 255 bytes raises OutOfBoundsException. */
OMBRIX_API stringStorage* memoryGetPString(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetPString(MemoryBlockObject* block, int32_t offset, stringStorage* text);
/* Bytes up to a zero byte. */
OMBRIX_API stringStorage* memoryGetCString(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetCString(MemoryBlockObject* block, int32_t offset, stringStorage* text);
/* UTF-16 code units, each in a 32-bit unit, up to a zero unit. */
OMBRIX_API stringStorage* memoryGetWString(MemoryBlockObject* block, int32_t offset);
OMBRIX_API void memorySetWString(MemoryBlockObject* block, int32_t offset, stringStorage* text);
/* length bytes labelled with the TextEncoding (nil: unknown). */
OMBRIX_API stringStorage* memoryGetString(MemoryBlockObject* block, int32_t offset, int32_t length,
                                          RuntimeObject* encoding);
/* Exactly length bytes: the text's first bytes, zero-padded. */
OMBRIX_API void memorySetString(MemoryBlockObject* block, int32_t offset, int32_t length, stringStorage* text);

/* Conversions, pieces, joining and comparing. */
/* The owned bytes as a string of unknown encoding (empty for a wrapped block). */
OMBRIX_API stringStorage* MemoryBlockToStringOperator(MemoryBlockObject* block);
/* Makes self an owned block holding a copy of the text's bytes. */
OMBRIX_API void MemoryBlockFromStringOperator(MemoryBlockObject* self, stringStorage* text);
/* Makes self wrap the pointer. */
OMBRIX_API void ConvertPtrToMemoryBlock(MemoryBlockObject* self, void* pointer);
/* A new block of a's bytes followed by b's; nil when memory runs out. */
OMBRIX_API MemoryBlockObject* MemoryBlockAddOperator(MemoryBlockObject* a, MemoryBlockObject* b);
/* Negative, 0 or positive: by the first differing byte, then by size. */
OMBRIX_API int32_t MemoryBlockCompareOperator(MemoryBlockObject* a, MemoryBlockObject* b);
/* New owned blocks holding copies of a range; nil for an empty range or a wrapped block. */
OMBRIX_API MemoryBlockObject* MemoryBlockMidB3(MemoryBlockObject* block, int32_t start, int32_t length);
OMBRIX_API MemoryBlockObject* MemoryBlockMidB2(MemoryBlockObject* block, int32_t start);
OMBRIX_API MemoryBlockObject* MemoryBlockLeftB(MemoryBlockObject* block, int32_t bytes);
OMBRIX_API MemoryBlockObject* MemoryBlockRightB(MemoryBlockObject* block, int32_t bytes);

OMBRIX_END_DECLS

#endif
