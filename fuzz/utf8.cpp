// UTF-8 decoding, stepping and case mapping on arbitrary bytes: every read
// stays inside the input and every result stays within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "text/CaseMapping.h"
#include "text/UTF8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input's size, so a read past it is caught.
    char* text = static_cast<char*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(text, data, size);
    const char* end = text + size;

    for (const char* p = text; p < end;) {
        const char* before = p;
        UTF8DecodeAndAdvance(&p, end);
        if (p <= before || p > end) std::abort();
    }
    // Stepping forward and back over the same characters meets the same places.
    long steps = 0;
    for (const char* q = text; q < end; ++steps) {
        const char* before = q;
        AdvanceUTF8(&q, end, 1);
        if (q <= before || q > end) std::abort();
    }
    const char* q = text;
    AdvanceUTF8(&q, end, steps + 3);
    if (q != end) std::abort();
    BackupUTF8(&q, text, steps);
    if (q != text) std::abort();
    for (const char* p = text; p < end; ++p) {
        uint32_t cp;
        int n;
        if (UTF8DecodeStrict(p, end, &cp, &n) && (n < 1 || n > end - p || cp > 0x10FFFF)) std::abort();
    }

    for (auto map : {UTF8ToUpper, UTF8ToLower, UTF8Capitalize}) {
        char* out = nullptr;
        long length = -1;
        map(text, long(size), &out, &length);
        if (!out || length < 0 || size_t(length) > size * 3) std::abort();
        if (UTF8StringCompare(out, length, text, long(size), true) != 0 && size_t(length) == size &&
            std::memcmp(out, text, size) == 0)
            std::abort();
        delete[] out;
    }
    if (UTF8StringCompare(text, long(size), text, long(size), true) != 0) std::abort();
    if (UTF8StringCompare(text, long(size), text, long(size), false) != 0) std::abort();
    UTF8IsCaseless(text, long(size));

    // The same bytes as UTF-16 units.
    const long unitBytes = long(size & ~size_t(1));
    auto* units = static_cast<uint16_t*>(std::malloc(size_t(unitBytes) + 2));
    std::memcpy(units, data, size_t(unitBytes));
    for (auto map : {UCS2ToUpper, UCS2ToLower, UCS2Capitalize}) delete[] map(units, unitBytes);
    if (UCS2StringCompare(units, unitBytes, units, unitBytes, true) != 0) std::abort();
    std::free(units);
    std::free(text);
    return 0;
}
