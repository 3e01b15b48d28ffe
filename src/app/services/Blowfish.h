// The Blowfish block cipher behind the hidden class "_Blowfish": 64-bit
// blocks in two 32-bit halves, 16 rounds, subkeys and S-boxes expanded from
// the key. Each object keeps its own expansion, so keys can be used side by
// side.
#pragma once

#include <ombrix/objects.h>

#include <cstddef>
#include <cstdint>

#include "app/services/BlowfishTables.h"

struct BlowfishData {
    uint32_t S[4][256];
    uint32_t P[kBlowfishRounds + 2];
};

struct BlowfishObject {
    RuntimeObject header;
    BlowfishData data;
};

// The round function: ((S0[a] + S1[b]) ^ S2[c]) + S3[d] over the bytes of x, high first.
uint32_t BlowfishF(const BlowfishData* data, uint32_t x);

// Expands the key bytes (length > 0) into the subkeys and S-boxes. Only the
// first 72 bytes take part; shorter keys repeat.
void BlowfishExpandKey(BlowfishData* data, const uint8_t* key, size_t length);

// One block, in place.
void BlowfishEncipherBlock(const BlowfishData* data, uint32_t* xl, uint32_t* xr);
void BlowfishDecipherBlock(const BlowfishData* data, uint32_t* xl, uint32_t* xr);

// Every 8-byte group of the bytes in turn (electronic-codebook order), each
// half read and written in the given byte order. size must be a multiple of 8.
void BlowfishCipherBytes(const BlowfishData* data, uint8_t* bytes, size_t size, bool littleEndian, bool decipher);
