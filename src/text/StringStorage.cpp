#include "text/StringStorage.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

stringStorage* AllocateStringStorage(size_t n)
{
    if (n == 0) return nullptr;
    if (n > UINT32_MAX - 32) throw std::bad_alloc();
    // Header and buffer share one block; the buffer's second byte (the first
    // character) sits at an even address so UTF-16 text can be read in place.
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof(stringStorage) + n + 6));
    if (!block) throw std::bad_alloc();
    auto* s = reinterpret_cast<stringStorage*>(block);
    unsigned char* buffer = block + sizeof(stringStorage);
    if ((reinterpret_cast<uintptr_t>(buffer) + 1) % 2 != 0) ++buffer;
    s->refCount = 1;
    s->buffer = buffer;
    s->bufferSize = static_cast<uint32_t>(n + 5);
    s->length = static_cast<uint32_t>(n);
    s->encoding = kEncodingUnknown;
    buffer[0] = static_cast<unsigned char>(n > 255 ? 255 : n);
    std::memset(buffer + 1 + n, 0, 4);
    return s;
}

stringStorage* NewStringStorage(const void* bytes, size_t n, uint32_t encoding)
{
    stringStorage* s = AllocateStringStorage(n);
    if (!s) return nullptr;
    if (bytes) std::memcpy(s->buffer + 1, bytes, n);
    s->encoding = encoding;
    return s;
}

extern "C" OMBRIX_API void RuntimeLockString(stringStorage* s)
{
    if (s) ++s->refCount;
}

extern "C" OMBRIX_API void RuntimeUnlockString(stringStorage* s)
{
    if (s && --s->refCount == 0) std::free(s);
}

extern "C" OMBRIX_API stringStorage* StringFromCString(const char* text)
{
    if (!text) return nullptr;
    return NewStringStorage(text, std::strlen(text), kEncodingASCII);
}

extern "C" OMBRIX_API const char* StringToCString(stringStorage* s)
{
    return s ? reinterpret_cast<const char*>(s->buffer + 1) : "";
}
