// The plain form of the library's string for the references of the string
// rows: a reference-counted block with the same header words (count, buffer
// pointer, buffer size, length, encoding) followed by the length byte, the
// text and four zero bytes, made with malloc and memcpy and freed with free.
// A row whose result is a new string compares with making one of these, not
// with std::string, whose short strings need no allocation at all.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace plain {

struct String {
    int32_t refCount;
    unsigned char* buffer;
    uint32_t bufferSize;
    uint32_t length;
    uint32_t encoding;
};

inline String* NewString(const void* bytes, size_t n, uint32_t encoding)
{
    if (n == 0) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof(String) + n + 6));
    auto* s = reinterpret_cast<String*>(block);
    s->refCount = 1;
    s->buffer = block + sizeof(String);
    s->bufferSize = uint32_t(n + 5);
    s->length = uint32_t(n);
    s->encoding = encoding;
    s->buffer[0] = static_cast<unsigned char>(n > 255 ? 255 : n);
    std::memcpy(s->buffer + 1, bytes, n);
    std::memset(s->buffer + 1 + n, 0, 4);
    return s;
}

inline void Release(String* s)
{
    if (s && --s->refCount == 0) std::free(s);
}

} // namespace plain
