/* The language stream classes: BinaryStream (typed binary values at any position of a byte
   store), TextInputStream and TextOutputStream (text line by line).

   No member raises for an I/O failure: reads give 0 or the empty string, writes do nothing,
   and the store's code stays in LastErrorCode. Only the constructors raise, for a nil
   MemoryBlock or a handle that gives no store. */
#ifndef OMBRIX_STREAMS_H
#define OMBRIX_STREAMS_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/numbers.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* The instance of BinaryStream: the owned store (nil after Close), the byte order of its
   typed values, the use-exceptions flag nothing consults, and the store's code kept at Close. */
typedef struct BinaryStreamObject {
    RuntimeObject header;
    void* mechanism;
    uint8_t littleEndian;
    uint8_t useExceptions;
    int32_t savedError;
} BinaryStreamObject;

/* The instance of TextInputStream: the owned store, the default encoding of text read (a
   TextEncoding object), the read-ahead buffer and its counters, the code kept at Close, and the
   use-exceptions flag nothing consults. */
typedef struct TextInputStreamObject {
    RuntimeObject header;
    void* mechanism;
    RuntimeObject* Encoding;
    int32_t bufferPos;
    int32_t bufferCount;
    uint8_t buffer[1024];
    int32_t savedError;
    uint8_t useExceptions;
} TextInputStreamObject;

/* The instance of TextOutputStream: the owned store, the line end (empty: the platform's), the
   code kept at Close, and the use-exceptions flag. */
typedef struct TextOutputStreamObject {
    RuntimeObject header;
    void* mechanism;
    stringStorage* Delimiter;
    int32_t savedError;
    uint8_t useExceptions;
} TextOutputStreamObject;

/* ---- BinaryStream ---- */

/* Clears the byte order and the saved error. */
OMBRIX_API void BinaryStreamInitializer(RuntimeObject* stream);
/* Closes the stream. */
OMBRIX_API void BinaryStreamDestructor(RuntimeObject* stream);
/* A read-only stream over the string's bytes; writes fail with error 100. */
OMBRIX_API void BinaryStringStringCtor(RuntimeObject* stream, stringStorage* text);
/* A stream over the block, growing it; takes over its byte order. Nil raises NilObjectException. */
OMBRIX_API void BinaryStringMemoryBlockCtor(RuntimeObject* stream, RuntimeObject* block);
/* A stream owning a platform handle; one giving no store raises UnsupportedFormatException. */
OMBRIX_API void BinaryStreamHandleCtor(RuntimeObject* stream, int32_t handle, int32_t type);
/* The store's platform handle of the type; 0 without a store, -1 when it holds none. */
OMBRIX_API int32_t BinaryStreamHandleGetter(RuntimeObject* stream, int32_t type);

/* Typed reads: 0 (False) without a store or when the value's bytes do not all arrive. */
OMBRIX_API int32_t BinaryStreamReadByte(RuntimeObject* stream);
OMBRIX_API int32_t BinaryStreamReadShort(RuntimeObject* stream);
OMBRIX_API int32_t BinaryStreamReadLong(RuntimeObject* stream);
OMBRIX_API int8_t BinaryStreamReadInt8(RuntimeObject* stream);
OMBRIX_API int16_t BinaryStreamReadInt16(RuntimeObject* stream);
OMBRIX_API int64_t BinaryStreamReadInt64(RuntimeObject* stream);
OMBRIX_API uint8_t BinaryStreamReadUInt8(RuntimeObject* stream);
OMBRIX_API uint16_t BinaryStreamReadUInt16(RuntimeObject* stream);
OMBRIX_API uint32_t BinaryStreamReadUInt32(RuntimeObject* stream);
OMBRIX_API uint64_t BinaryStreamReadUInt64(RuntimeObject* stream);
OMBRIX_API Currency BinaryStreamReadCurrency(RuntimeObject* stream);
OMBRIX_API double BinaryStreamReadFloat(RuntimeObject* stream);
OMBRIX_API double BinaryStreamReadDouble(RuntimeObject* stream);
OMBRIX_API bool BinaryStreamReadBoolean(RuntimeObject* stream);
/* A length byte and that many bytes (those that arrived), labelled with the encoding. */
OMBRIX_API stringStorage* BinaryStreamReadPString(RuntimeObject* stream, RuntimeObject* encoding);
/* Up to byteCount bytes, no further than the length, labelled with the encoding. */
OMBRIX_API stringStorage* BinaryStreamRead(RuntimeObject* stream, int32_t byteCount, RuntimeObject* encoding);

/* Typed writes, cut to the width and ordered as LittleEndian says; nothing without a store. */
OMBRIX_API void BinaryStreamWriteByte(RuntimeObject* stream, int32_t value);
OMBRIX_API void BinaryStreamWriteShort(RuntimeObject* stream, int32_t value);
OMBRIX_API void BinaryStreamWriteLong(RuntimeObject* stream, int32_t value);
OMBRIX_API void BinaryStreamWriteInt8(RuntimeObject* stream, int8_t value);
OMBRIX_API void BinaryStreamWriteInt16(RuntimeObject* stream, int16_t value);
OMBRIX_API void BinaryStreamWriteInt64(RuntimeObject* stream, int64_t value);
OMBRIX_API void BinaryStreamWriteUInt8(RuntimeObject* stream, uint8_t value);
OMBRIX_API void BinaryStreamWriteUInt16(RuntimeObject* stream, uint16_t value);
OMBRIX_API void BinaryStreamWriteUInt32(RuntimeObject* stream, uint32_t value);
OMBRIX_API void BinaryStreamWriteUInt64(RuntimeObject* stream, uint64_t value);
OMBRIX_API void BinaryStreamWriteCurrency(RuntimeObject* stream, Currency value);
OMBRIX_API void BinaryStreamWriteFloat(RuntimeObject* stream, double value);
OMBRIX_API void BinaryStreamWriteDouble(RuntimeObject* stream, double value);
OMBRIX_API void BinaryStreamWriteBoolean(RuntimeObject* stream, bool value);
/* A length byte (at most 255) and that many bytes; the empty string writes one 0 byte. */
OMBRIX_API void BinaryStreamWritePString(RuntimeObject* stream, stringStorage* text);
/* All bytes of the string. */
OMBRIX_API void BinaryStreamWrite(RuntimeObject* stream, stringStorage* text);

/* Closes the store, keeping its last code; later calls find no store. */
OMBRIX_API void BinaryStreamClose(RuntimeObject* stream);
/* Pushes the store's buffered bytes to the device. */
OMBRIX_API void BinaryStreamFlush(RuntimeObject* stream);
/* True at or past the end, and without a store. */
OMBRIX_API bool BinaryStreamEOF(RuntimeObject* stream);
/* The store's last code, or the one kept at Close. */
OMBRIX_API int32_t BinaryStreamLastErrorGetter(RuntimeObject* stream);
/* Length and Position; 0 without a store. */
OMBRIX_API uint64_t BinaryStreamGetLength(RuntimeObject* stream, intptr_t param);
OMBRIX_API void BinaryStreamSetLength(RuntimeObject* stream, intptr_t param, uint64_t length);
OMBRIX_API uint64_t BinaryStreamGetPosition(RuntimeObject* stream, intptr_t param);
OMBRIX_API void BinaryStreamSetPosition(RuntimeObject* stream, intptr_t param, uint64_t position);
/* The use-exceptions flag, stored and answered only. */
OMBRIX_API void BinaryStreamSetUseIOExceptions(RuntimeObject* stream, bool use);
OMBRIX_API bool BinaryStreamGetUseIOExceptions(RuntimeObject* stream);
/* Registers the BinaryStream class. */
OMBRIX_API void CreateBinaryStreamClass(void);

/* ---- TextInputStream ---- */

/* Sets Encoding to UTF-8 and clears the saved error. */
OMBRIX_API void TextInputStreamInitializer(RuntimeObject* stream);
/* Closes the stream and releases Encoding. */
OMBRIX_API void TextInputStreamDestructor(RuntimeObject* stream);
/* A stream owning a platform handle; one giving no store raises UnsupportedFormatException. */
OMBRIX_API void TextInputStreamHandleCtor(RuntimeObject* stream, int32_t handle, int32_t type);
/* The store's platform handle of the type; 0 without a store. */
OMBRIX_API int32_t TextInputStreamHandleGetter(RuntimeObject* stream, int32_t type);
/* Up to count bytes (those that arrive), labelled with the encoding or Encoding. */
OMBRIX_API stringStorage* TextInputStreamRead(RuntimeObject* stream, int32_t count, RuntimeObject* encoding);
/* The next line without its end (CR, LF or CR LF; UTF-16 units in the UTF-16 encodings). */
OMBRIX_API stringStorage* TextInputStreamReadLine(RuntimeObject* stream, RuntimeObject* encoding);
/* Everything from PositionB to the end. */
OMBRIX_API stringStorage* TextInputStreamReadAll(RuntimeObject* stream, RuntimeObject* encoding);
/* Closes the store, keeping its last code. */
OMBRIX_API void TextInputStreamClose(RuntimeObject* stream);
/* False while bytes wait; True at the store's end and after Close. */
OMBRIX_API bool TextInputStreamEOF(RuntimeObject* stream);
/* The store's last code, or the one kept at Close. */
OMBRIX_API int32_t TextInputStreamLastErrorGetter(RuntimeObject* stream);
/* PositionB: the position of the next byte the stream delivers; setting it seeks and refills. */
OMBRIX_API uint64_t TextInputStreamGetPosition(RuntimeObject* stream, intptr_t param);
OMBRIX_API void TextInputStreamSetPosition(RuntimeObject* stream, intptr_t param, uint64_t position);
/* The use-exceptions flag, stored and answered only. */
OMBRIX_API void TextInputStreamSetUseIOExceptions(RuntimeObject* stream, bool use);
OMBRIX_API bool TextInputStreamGetUseIOExceptions(RuntimeObject* stream);
/* Registers the TextInputStream class. */
OMBRIX_API void CreateTextInputStreamClass(void);

/* ---- TextOutputStream ---- */

/* Clears the saved error. */
OMBRIX_API void TextOutputStreamInitializer(RuntimeObject* stream);
/* Closes the stream and releases Delimiter. */
OMBRIX_API void TextOutputStreamDestructor(RuntimeObject* stream);
/* A stream owning a platform handle; one giving no store raises UnsupportedFormatException. */
OMBRIX_API void TextOutputStreamHandleCtor(RuntimeObject* stream, int32_t handle, int32_t type);
/* The store's platform handle of the type; 0 without a store. */
OMBRIX_API int32_t TextOutputStreamHandleGetter(RuntimeObject* stream, int32_t type);
/* The text's bytes as they are. */
OMBRIX_API void TextOutputStreamWrite(RuntimeObject* stream, stringStorage* text);
/* The text's bytes, then Delimiter (or the platform line end) in the text's encoding. */
OMBRIX_API void TextOutputStreamWriteLine(RuntimeObject* stream, stringStorage* text);
/* Closes the store, keeping its last code. */
OMBRIX_API void TextOutputStreamClose(RuntimeObject* stream);
/* Pushes the store's buffered bytes to the device. */
OMBRIX_API void TextOutputStreamFlush(RuntimeObject* stream);
/* The store's last code, or the one kept at Close. */
OMBRIX_API int32_t TextOutputStreamLastErrorGetter(RuntimeObject* stream);
/* The use-exceptions flag, stored and answered only. */
OMBRIX_API void TextOutputStreamSetUseIOExceptions(RuntimeObject* stream, bool use);
OMBRIX_API bool TextOutputStreamGetUseIOExceptions(RuntimeObject* stream);
/* Registers the TextOutputStream class. */
OMBRIX_API void CreateTextOutputStreamClass(void);

OMBRIX_END_DECLS

#endif
