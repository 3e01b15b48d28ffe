// PackBits run-length coding, as QuickDraw pictures pack their pixel rows:
// a count byte n, then n + 1 literal bytes (0 ≤ n ≤ 127) or one byte
// repeated 1 − n times (−127 ≤ n ≤ −1); −128 is skipped. Units may be
// bytes or 16-bit words (the 16-bit pixel rows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Unpacks into out, exactly out.size() bytes (unit: 1 or 2 bytes); false
// when the input ends early or a run would pass the end.
bool UnpackBits(const uint8_t* in, size_t inSize, std::vector<uint8_t>& out, int unit);
// Packs the bytes (unit 1) and appends them to out.
void PackBits(const uint8_t* in, size_t size, std::vector<uint8_t>& out);
