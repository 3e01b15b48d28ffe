// The standard Blowfish initial tables, from which every key expansion starts.
#pragma once

#include <cstdint>

inline constexpr int kBlowfishRounds = 16;

extern const uint32_t Pinit[kBlowfishRounds + 2];
extern const uint32_t Sinit[4 * 256];
