/*
 * Expands and produces PackBits run-length data. Unpacking handles units of a given byte width and
 * stops once the presized output is full; packing works on single bytes and appends to its output.
 */
#include "graphics/pict/PackBits.h"

#include <cstring>

bool UnpackBits(const uint8_t* in, size_t inSize, std::vector<uint8_t>& out, int unit)
{
    size_t at = 0, filled = 0, total = out.size();
    const size_t u = size_t(unit);
    while (filled < total) {
        if (at >= inSize) return false;
        auto n = int8_t(in[at++]);
        if (n == -128) continue;
        if (n >= 0) {
            size_t bytes = (size_t(n) + 1) * u;
            // Both limits are checked by subtraction before copying, so neither sum can overflow;
            // a false return may leave the output partly filled.
            if (bytes > inSize - at || bytes > total - filled) return false;
            std::memcpy(out.data() + filled, in + at, bytes);
            at += bytes;
            filled += bytes;
        } else {
            // A header of -3 repeats the next unit 4 times.
            size_t count = size_t(1 - n);
            if (u > inSize - at || count * u > total - filled) return false;
            for (size_t i = 0; i < count; ++i, filled += u) std::memcpy(out.data() + filled, in + at, u);
            at += u;
        }
    }
    return true;
}

void PackBits(const uint8_t* in, size_t size, std::vector<uint8_t>& out)
{
    size_t i = 0;
    while (i < size) {
        // A run of three or more equal bytes is worth a repeat.
        size_t run = 1;
        while (i + run < size && run < 128 && in[i + run] == in[i]) ++run;
        if (run >= 3) {
            // Four equal bytes give the header -3; the cap of 128 gives -127, so the skipped value
            // -128 is never written.
            out.push_back(uint8_t(int8_t(1 - int(run))));
            out.push_back(in[i]);
            i += run;
            continue;
        }
        size_t start = i, literal = 0;
        while (i < size && literal < 128) {
            // Cannot break on the first pass, as the run test above failed there, so literal is at
            // least 1.
            if (i + 2 < size && in[i] == in[i + 1] && in[i] == in[i + 2]) break;
            ++i;
            ++literal;
        }
        out.push_back(uint8_t(literal - 1));
        out.insert(out.end(), in + start, in + start + literal);
    }
}
