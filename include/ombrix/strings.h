/* The language's reference-counted, encoding-labelled string. */
#ifndef OMBRIX_STRINGS_H
#define OMBRIX_STRINGS_H

#include <stdint.h>
#include <ombrix/export.h>

OMBRIX_BEGIN_DECLS

/* One allocation: these header words, then the buffer: a length byte
   (min(length, 255)), the text bytes, then four zero bytes. The empty string is nil. */
typedef struct stringStorage {
    int32_t refCount;
    unsigned char* buffer;
    uint32_t bufferSize; /* length + 5 */
    uint32_t length;     /* bytes of text */
    uint32_t encoding;   /* Mac OS text-encoding value, 0xFFFF when unknown */
} stringStorage;

/* Adds one reference (nil tolerated). */
OMBRIX_API void RuntimeLockString(stringStorage* s);
/* Removes one reference and frees the storage at 0 (nil tolerated). */
OMBRIX_API void RuntimeUnlockString(stringStorage* s);
/* Copy of a zero-terminated string labelled ASCII; nil or "" gives nil. */
OMBRIX_API stringStorage* StringFromCString(const char* text);
/* The text as a zero-terminated string inside the storage; "" for nil. */
OMBRIX_API const char* StringToCString(stringStorage* s);

OMBRIX_END_DECLS

#endif
