/* The language's reference-counted, encoding-labelled string and the entry points that move
   text between it and the foreign text forms of compiled code. */
#ifndef OMBRIX_STRINGS_H
#define OMBRIX_STRINGS_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <wchar.h>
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

/* A CoreFoundation string: reference counted, released with UnlockCFString. */
typedef const struct OXCFString* CFStringRef;

/* Text-encoding values: base in bits 0-15, variant in bits 16-25, format in bits 26-31.
   C++ sees them as constants; the library exports each as a read-only word of that name. */
#ifdef __cplusplus
OMBRIX_API inline constexpr uint32_t kEncodingMacRoman = 0x0;        /* Mac Roman */
OMBRIX_API inline constexpr uint32_t kEncodingUTF16 = 0x100;         /* UTF-16 in host order */
OMBRIX_API inline constexpr uint32_t kEncodingASCII = 0x600;         /* US ASCII, the label of literals */
OMBRIX_API inline constexpr uint32_t kEncodingUTF8 = 0x08000100;     /* UTF-8 */
OMBRIX_API inline constexpr uint32_t kEncodingUTF32 = 0x0C000100;    /* UTF-32 in host order */
OMBRIX_API inline constexpr uint32_t kEncodingUTF16BE = 0x10000100;  /* UTF-16 big-endian */
OMBRIX_API inline constexpr uint32_t kEncodingUTF16LE = 0x14000100;  /* UTF-16 little-endian */
OMBRIX_API inline constexpr uint32_t kEncodingUnknown = 0xFFFF;      /* no encoding known */
#else
OMBRIX_API extern const uint32_t kEncodingMacRoman;
OMBRIX_API extern const uint32_t kEncodingUTF16;
OMBRIX_API extern const uint32_t kEncodingASCII;
OMBRIX_API extern const uint32_t kEncodingUTF8;
OMBRIX_API extern const uint32_t kEncodingUTF32;
OMBRIX_API extern const uint32_t kEncodingUTF16BE;
OMBRIX_API extern const uint32_t kEncodingUTF16LE;
OMBRIX_API extern const uint32_t kEncodingUnknown;
#endif

/* The length-prefixed view of the empty string: a single zero length byte. */
OMBRIX_API extern const unsigned char kNullPString[1];
/* The wide view of the empty string: a single zero character. */
OMBRIX_API extern const wchar_t kNullWString[1];

/* Adds one reference (nil tolerated). */
OMBRIX_API void RuntimeLockString(stringStorage* s);
/* Removes one reference and frees the storage at 0 (nil tolerated). */
OMBRIX_API void RuntimeUnlockString(stringStorage* s);
/* String assignment: when the two differ, locks newValue, then unlocks oldValue. */
OMBRIX_API void RuntimeLockUnlockStrings(stringStorage* newValue, stringStorage* oldValue);
/* The concatenation of a and b, converting to a common encoding when their labels differ. */
OMBRIX_API stringStorage* RuntimeAddString(stringStorage* a, stringStorage* b);

/* The text as a zero-terminated string inside the storage; "" for nil. No conversion. */
OMBRIX_API const char* StringToCString(stringStorage* s);
/* The storage's buffer as a length-prefixed string; kNullPString for nil. No conversion. */
OMBRIX_API const unsigned char* StringToPString(stringStorage* s);
/* The first four bytes of the Mac Roman form as a four-character code ('????' when empty). */
OMBRIX_API uint32_t StringToOSType(stringStorage* s);
/* A new CFString of the text (the caller releases it). */
OMBRIX_API CFStringRef StringToCFString(stringStorage* s);
/* A new wide string of the UTF-16 units (surrogates kept), registered with a lock count of 1. */
OMBRIX_API wchar_t* StringToWString(stringStorage* s);

/* Copy of a zero-terminated string labelled ASCII; nil or "" gives nil. */
OMBRIX_API stringStorage* StringFromCString(const char* text);
/* Copy of a length-prefixed string labelled ASCII; nil or a zero length gives nil. */
OMBRIX_API stringStorage* StringFromPString(const unsigned char* text);
/* The four bytes of a code, most significant first, labelled Mac Roman. */
OMBRIX_API stringStorage* StringFromOSType(uint32_t code);
/* The characters of a CFString as UTF-8; nil gives nil. */
OMBRIX_API stringStorage* StringFromCFString(CFStringRef cf);
/* The characters up to the first 0 as UTF-16 (above U+FFFF as surrogate pairs); nil or empty gives nil. */
OMBRIX_API stringStorage* StringFromWString(const wchar_t* w);

/* Retain and release of a CFString (nil tolerated). */
OMBRIX_API void LockCFString(CFStringRef cf);
OMBRIX_API void UnlockCFString(CFStringRef cf);
/* CFString assignment: locks newValue, then unlocks oldValue. */
OMBRIX_API void SwapCFStringLocks(CFStringRef newValue, CFStringRef oldValue);
/* Lock count of a wide string made by StringToWString; other pointers are ignored. */
OMBRIX_API void LockWString(wchar_t* w);
/* Drops one lock; the wide string is freed when its count falls below 1. */
OMBRIX_API void UnlockWString(wchar_t* w);
/* Wide-string assignment: locks newValue, then unlocks oldValue. */
OMBRIX_API void SwapWStringLocks(wchar_t* newValue, wchar_t* oldValue);

/* The text of a fixed-width field of a structure, less its trailing zero bytes, labelled unknown. */
OMBRIX_API stringStorage* RuntimeGetStructureString(long offset, const void* structure, long width);
/* Writes the bytes of s into a fixed-width field, zero-padded (not terminated when it fills the field). */
OMBRIX_API void RuntimeSetStructureString(void* structure, long offset, long width, stringStorage* s);
/* Writes the UTF-16 form of s into a fixed-width field that always ends in a zero unit. */
OMBRIX_API void RuntimeSetStructureWString(void* structure, long offset, long width, stringStorage* s);
/* The size bytes at pointer as a string labelled unknown. */
OMBRIX_API stringStorage* RuntimeGetStructureContents(const void* pointer, long size);

/* Hexadecimal text of the bytes of s, with a space between pairs when spaces is set. */
OMBRIX_API stringStorage* RuntimeEncodeHex(stringStorage* s, bool spaces);
/* The bytes that hexadecimal text spells. */
OMBRIX_API stringStorage* RuntimeDecodeHex(stringStorage* s);

OMBRIX_END_DECLS

#endif
