#include "values/StringElementOrder.h"

#include <cstdint>

namespace {

unsigned char FoldCase(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

} // namespace

int CompareStringElements(stringStorage* a, stringStorage* b)
{
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    const unsigned char* x = a->buffer + 1;
    const unsigned char* y = b->buffer + 1;
    const uint32_t n = a->length < b->length ? a->length : b->length;
    for (uint32_t i = 0; i < n; ++i) {
        const unsigned char cx = FoldCase(x[i]);
        const unsigned char cy = FoldCase(y[i]);
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    if (a->length == b->length) return 0;
    return a->length < b->length ? -1 : 1;
}
