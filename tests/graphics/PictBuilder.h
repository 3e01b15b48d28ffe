// Hand-built QuickDraw picture data for the PICT tests: the header of
// version 1 or 2, then operations as big-endian words and bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "core/util/Rect.h"

// Builds picture data: big-endian words and bytes.
struct Pict {
    std::vector<uint8_t> b;
    int version;
    explicit Pict(int v, Rect frame = {0, 0, 100, 100}) : version(v)
    {
        W(0);
        Rect_(frame);
        if (v == 1) {
            B(0x11), B(0x01);
        } else {
            W(0x0011), W(0x02FF), W(0x0C00);
            W(0xFFFE), W(0), L(72 << 16), L(72 << 16), Rect_(frame), L(0);
        }
    }
    Pict& B(int v) { return b.push_back(uint8_t(v)), *this; }
    Pict& W(int v) { return B(v >> 8), B(v); }
    Pict& L(uint32_t v) { return W(int(v >> 16)), W(int(v & 0xFFFF)); }
    Pict& Rect_(Rect r) { return W(r.top), W(r.left), W(r.bottom), W(r.right); }
    Pict& Op(int op)
    {
        if (version == 2) {
            if (b.size() & 1) B(0);
            return W(op);
        }
        return B(op);
    }
    std::vector<uint8_t> End() { return Op(0xFF), b; }
};
